#include "jigsaw/config/MaskPictures.h"

#include "requests/AssetLocation.h"

#include <QHash>

namespace {

QHash<QString, std::weak_ptr<const QImage>>& Held()
{
    static QHash<QString, std::weak_ptr<const QImage>> held;
    return held;
}

} // namespace

std::shared_ptr<const QImage> MaskPictures::Read(const QString& uri)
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

void MaskPictures::Share(const QString& uri, std::shared_ptr<const QImage> mask)
{
    if (mask && !Holds(uri))
        Held().insert(uri, mask);
}

QString MaskPictures::PathOf(const QString& uri)
{
    return AssetLocation::GetBuiltInUri(uri);
}

std::shared_ptr<const QImage> MaskPictures::Load(const QString& path)
{
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (image.isNull())
        return nullptr;
    return std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
