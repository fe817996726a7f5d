/*
 * Checks a chosen file step by step, cheapest test first, and makes a square picture and an icon
 * from it. File size, header, pixel count and shorter side are all tested before the decoding,
 * which is the costly part. The decoded image is then flattened, cropped to its centre and scaled.
 * Each failed step leaves through `refuse` with its own message.
 */
#include "catalogue/photos/PictureImport.h"

#include "catalogue/config/MyPicturesConfig.h"
#include "catalogue/photos/JpegEnd.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

QString CannotOpen()
{
    return QStringLiteral("This file cannot be opened.");
}

QString NotAPicture()
{
    return QStringLiteral("This file is not a picture.");
}

QString Damaged()
{
    return QStringLiteral("This picture is damaged and cannot be read.");
}

QString TooLarge(const MyPicturesConfig& config)
{
    // The limit is kept in pixels and shown in millions: 50000000 reads as 50.
    return QStringLiteral("This picture is too large: it may have at most %1 megapixels.")
        .arg(double(config.maximumPixels) / 1e6);
}

// A picture with transparency is laid on white, as on paper; every other one
// becomes plain 8-bit RGB (16-bit, grey and indexed pictures included).
QImage Opaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it needs the white before anything is blended onto
    // it.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

namespace PictureImport {

std::optional<PreparedPicture> Prepare(const QString& path, const MyPicturesConfig& config, QString* refusal)
{
    // Writes through `refusal` unchecked, so the caller must pass a valid pointer. It is left
    // untouched on success.
    const auto refuse = [refusal](const QString& why) -> std::optional<PreparedPicture> {
        *refusal = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return refuse(CannotOpen());
    // Tested before readAll, which would otherwise load a file of any length into memory.
    if (info.size() > config.maximumFileBytes)
        return refuse(TooLarge(config));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(CannotOpen());
    QByteArray bytes = file.readAll();
    // A different length means that the read fell short or the file changed in between.
    if (bytes.size() != info.size())
        return refuse(CannotOpen());

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Makes read() apply the orientation stored in the file. size() still reports the stored,
    // unturned size, but the checks below use only the product and the shorter side, which a
    // quarter turn does not change.
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return refuse(NotAPicture());
    // The size comes from the header: a huge picture is refused before it is decoded.
    const QSize size = reader.size();
    if (!size.isValid())
        return refuse(Damaged());
    // Multiplied in 64 bits: 50000 by 50000 is 2500000000, more than a 32-bit int holds.
    if (qint64(size.width()) * qint64(size.height()) > config.maximumPixels)
        return refuse(TooLarge(config));
    if (std::min(size.width(), size.height()) < config.minimumSide)
        return refuse(QStringLiteral("This picture is too small: its shorter side needs at least %1 pixels.")
                          .arg(config.minimumSide));
    // The format is detected from the content, so the file's extension plays no part.
    if (reader.format() == "jpeg" && !JpegEnd::Reached(bytes))
        return refuse(Damaged());
    // An animated picture gives its first frame.
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return refuse(Damaged());

    const QImage opaque = Opaque(image);
    const int side = std::min(opaque.width(), opaque.height());
    // For 4000 by 3000 the side is 3000 and the square starts at x 500, y 0, cutting 500 from the
    // left and the right.
    const QRect square((opaque.width() - side) / 2, (opaque.height() - side) / 2, side, side);
    PreparedPicture prepared;
    // The crop is already square, so ignoring the aspect ratio distorts nothing. A crop smaller
    // than pictureSize is scaled up.
    prepared.picture = opaque.copy(square).scaled(
        config.pictureSize, config.pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    prepared.icon
        = prepared.picture.scaled(config.iconSize, config.iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return prepared;
}

} // namespace PictureImport
