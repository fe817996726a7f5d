#include "requests/TextureRequest.h"

#include "platform/log/Log.h"
#include "platform/sprite/Sprite.h"
#include "requests/AssetLocation.h"
#include "requests/FileRequest.h"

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

QImage TextureRequest::Decode(const QByteArray& bytes, QSize size)
{
    QImage decoded;
    if (decoded.loadFromData(bytes))
        return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The bytes were obtained, so the request still succeeds: with a blank
    // texture of the requested size.
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

std::shared_ptr<const QImage> TextureRequest::Texture() const
{
    const auto* texture = ResultAs<std::shared_ptr<const QImage>>();
    return texture ? *texture : nullptr;
}

std::shared_ptr<Sprite> TextureRequest::CreateSprite()
{
    if (sprite_)
        return sprite_;
    std::shared_ptr<const QImage> texture = Texture();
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
    QImage texture = Decode(*bytes, size_);
    Success(std::make_shared<const QImage>(std::move(texture)));
}
