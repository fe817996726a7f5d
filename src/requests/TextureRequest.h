#pragma once

#include "requests/BaseRequest.h"
#include "requests/TextureSize.h"

#include "platform/sprite/TextureImage.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class FileRequest;
class Sprite;

// A picture file (JPEG or PNG) decoded once into a texture, with one sprite
// over the whole texture made on demand and shared by every view showing it.
// Main thread only. A failed one leaves the cache, so the next request tries again.
class TextureRequest : public BaseRequest {
public:
    TextureRequest(QString uri, QSize size, TextureFormat format)
        : uri_(std::move(uri))
        , size_(size)
        , format_(format)
    {}

    // The shared request for the picture at `size` (cache key
    // "texture_request_{uri}_{width}_{height}_ARGB32"), started if new.
    static std::shared_ptr<TextureRequest> Request(
        const QString& uri, QSize size, TextureFormat format = TextureFormat::ARGB32);
    static QString Key(const QString& uri, QSize size, TextureFormat format);
    // JPEG or PNG bytes as a texture (QImage::Format_ARGB32_Premultiplied) of
    // the picture's own size, not scaled; a null image when the bytes are not a picture.
    static QImage Decode(const QByteArray& bytes);

    const QString& Uri() const { return uri_; }
    QSize Size() const { return size_; }
    TextureFormat Format() const { return format_; }

    // The decoded texture (QImage::Format_ARGB32_Premultiplied, no mipmaps) of
    // the picture's own dimensions; its pixels are decoded again from the bytes
    // after a texture has let them go. Nothing while there is no result; bytes
    // that do not decode fail the request with "Decode Texture Fail".
    std::shared_ptr<const TextureImage> Texture() const;
    // The file request the bytes come from; nothing before the routine asked for it.
    const std::shared_ptr<FileRequest>& File() const { return file_; }

    // After success: the sprite over the whole texture (pivot at the centre,
    // 100 texels per world unit), made on the first call and returned by every
    // later one. Nothing (and an error line) before the request has succeeded.
    std::shared_ptr<Sprite> CreateSprite();
    // The sprite made by CreateSprite; nothing before.
    const std::shared_ptr<Sprite>& StoredSprite() const { return sprite_; }

protected:
    Routine Run() override;

private:
    // Bytes that are not a picture: the file requests holding them leave the cache, and a
    // downloaded copy holding them is deleted.
    void ForgetBytes(const QByteArray& bytes) const;

    QString uri_;
    QSize size_;
    TextureFormat format_;
    std::shared_ptr<FileRequest> file_;
    std::shared_ptr<Sprite> sprite_;
};
