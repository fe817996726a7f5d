/*
 * Loads mask images and hands out one shared copy per URI. Read looks in the table first and loads
 * on a miss; a mask loaded on a worker enters through Share, so Load itself must not touch the
 * table.
 */
#include "jigsaw/config/MaskPictures.h"

#include "platform/storage/Files.h"
#include "requests/AssetLocation.h"

#include <QHash>

namespace {

QImage Decode(const QByteArray& bytes)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull() || image.format() == QImage::Format_Indexed8)
        return image;
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QHash<QString, std::weak_ptr<const TextureImage>>& Held()
{
    // Weak entries keep no mask alive; an expired one stays until overwritten.
    static QHash<QString, std::weak_ptr<const TextureImage>> held;
    return held;
}

} // namespace

std::shared_ptr<const TextureImage> MaskPictures::Read(const QString& uri)
{
    if (auto shared = Held().value(uri).lock())
        return shared;
    auto read = Load(PathOf(uri));
    if (read)
        Held().insert(uri, read);
    return read;
}

bool MaskPictures::Holds(const QString& uri)
{
    return !Held().value(uri).expired();
}

void MaskPictures::Share(const QString& uri, std::shared_ptr<const TextureImage> mask)
{
    // The first mask held wins, so materials already using it keep sharing.
    if (mask && !Holds(uri))
        Held().insert(uri, mask);
}

QString MaskPictures::PathOf(const QString& uri)
{
    return AssetLocation::GetBuiltInUri(uri);
}

std::shared_ptr<const TextureImage> MaskPictures::Load(const QString& path)
{
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : Files::Read(path);
    QImage image = bytes ? Decode(*bytes) : QImage();
    if (image.isNull())
        return nullptr;
    // A non-null image proves `bytes` has a value; the closure keeps the encoded bytes for
    // decoding again.
    return std::make_shared<const TextureImage>(std::move(image), [bytes = *bytes] { return Decode(bytes); });
}
