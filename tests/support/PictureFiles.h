#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// Picture files as a player's device holds them, made in the test: JPEGs with
// an EXIF orientation, CMYK JPEGs, animated GIFs, and a header that claims a
// huge picture without holding it.
namespace PictureFiles {

QByteArray Jpeg(const QImage& image, int quality = 90);
QByteArray Png(const QImage& image);
// `jpeg` with an EXIF segment that says `orientation` (1 to 8) right after its start.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation);
// A JPEG of one CMYK colour, as print software saves it (inverted, with the Adobe marker).
QByteArray CmykJpeg(int width, int height, int c, int m, int y, int k);
// A looping GIF of two frames of one colour each.
QByteArray AnimatedGif(int side, QColor first, QColor second);
// The header of a 24-bit BMP of that size, and none of its pixels.
QByteArray BmpHeaderOnly(int width, int height);
// A picture of `size` in `background` with `mark` over the rectangle `marked`.
QImage Marked(QSize size, QColor background, QColor mark, QRect marked);

} // namespace PictureFiles
