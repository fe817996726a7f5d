#include "requests/TextureRequest.h"

#include "framework/registry/Caching.h"
#include "platform/log/Log.h"
#include "platform/sprite/Sprite.h"
#include "platform/storage/Files.h"
#include "requests/AssetLocation.h"
#include "requests/DownloadFileRequest.h"
#include "requests/FileRequest.h"
#include "requests/LoadFileRequest.h"

std::shared_ptr<TextureRequest> TextureRequest::Request(const QString& uri, QSize size, TextureFormat format)
{
    return Share<TextureRequest>(
        Key(uri, size, format), [&] { return std::make_shared<TextureRequest>(uri, size, format); });
}

QString TextureRequest::Key(const QString& uri, QSize size, TextureFormat format)
{
    // One multi-argument call: a "%1" inside the URI is not a placeholder.
    return QStringLiteral("texture_request_%1_%2_%3_%4")
        .arg(uri, QString::number(size.width()), QString::number(size.height()),
            QString::fromLatin1(TextureFormatName(format)));
}

QImage TextureRequest::Decode(const QByteArray& bytes)
{
    QImage decoded;
    if (!decoded.loadFromData(bytes))
        return QImage();
    // In place where the layout allows (an opaque JPEG): no second full-size copy.
    return std::move(decoded).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TextureRequest::ForgetBytes(const QByteArray& bytes) const
{
    // The file request and the location that served it keep the bytes cached.
    Caching::Remove(FileRequest::Key(uri_));
    Caching::Remove(LoadFileRequest::Key(uri_));
    Caching::Remove(DownloadFileRequest::Key(uri_));
    if (!AssetLocation::Downloaded(uri_))
        return;
    const QString downloaded = AssetLocation::GetDownloadedUri(uri_);
    if (Files::Read(downloaded) == bytes && !Files::Remove(downloaded))
        Log::Error(u"The downloaded file {0} is not a picture and cannot be removed", uri_);
}

std::shared_ptr<const TextureImage> TextureRequest::Texture() const
{
    const auto* texture = ResultAs<std::shared_ptr<const TextureImage>>();
    return texture ? *texture : nullptr;
}

std::shared_ptr<Sprite> TextureRequest::CreateSprite()
{
    if (sprite_)
        return sprite_;
    std::shared_ptr<const TextureImage> texture = Texture();
    if (!texture) {
        Log::Error(u"CreateSprite before the texture of {0} is loaded", uri_);
        return nullptr;
    }
    sprite_ = Sprite::Create(
        texture, QRectF(0, 0, texture->width(), texture->height()), QPointF(0.5, 0.5), Sprite::kDefaultPixelsPerUnit);
    return sprite_;
}

Routine TextureRequest::Run()
{
    if (const std::optional<QString> refusal = AssetLocation::Refusal(uri_)) {
        FailAndForget(*refusal);
        co_return;
    }
    file_ = FileRequest::Make(uri_);
    Routine loaded = file_->WaitFinish();
    co_await loaded;
    const std::optional<QByteArray> bytes = file_->Bytes();
    if (!bytes) {
        FailAndForget(QStringLiteral("File Not Found"));
        co_return;
    }
    // Decoded here, on the main thread, once per request.
    QImage texture = Decode(*bytes);
    if (texture.isNull()) {
        // A blank texture would give a game of empty pieces; the bytes are
        // dropped so that a later try reads or downloads them again.
        ForgetBytes(*bytes);
        FailAndForget(QStringLiteral("Decode Texture Fail"));
        co_return;
    }
    // The compressed bytes are a small fraction of the pixels, and shared with the file request.
    Success(std::make_shared<const TextureImage>(std::move(texture), [bytes = *bytes] { return Decode(bytes); }));
}
