/*
 * Produces encoded picture files as byte arrays, without touching the disk. Plain JPEG and PNG go
 * through Qt's writers and CMYK through libjpeg, while the EXIF segment, the GIF and the BMP
 * header are put together byte by byte. The hand-built formats share the small helpers at the top,
 * where byte order matters: the EXIF block is big-endian, GIF and BMP are little-endian.
 */
#include "support/PictureFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

// 0x0112 becomes 01 12 when big-endian and 12 01 otherwise; bits above the low 16 are dropped.
void Append16(QByteArray& bytes, int value, bool bigEndian)
{
    const char high = char((value >> 8) & 0xFF);
    const char low = char(value & 0xFF);
    bytes.append(bigEndian ? high : low);
    bytes.append(bigEndian ? low : high);
}

void AppendLittle32(QByteArray& bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// Codes packed least significant bit first, as GIF's LZW data is.
class BitWriter {
public:
    // Codes run across byte borders. Writing 256 in 9 bits fills one byte with zeros and sets bit
    // 0 of the next; a following code 1 sets bit 1 there, making it 0x03.
    void Write(int code, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            if ((code >> i) & 1)
                current_ |= char(1 << filled_);
            if (++filled_ == 8)
                Flush();
        }
    }
    // Pads the last partial byte with zero bits.
    QByteArray Finish()
    {
        if (filled_ > 0)
            Flush();
        return bytes_;
    }

private:
    void Flush()
    {
        bytes_.append(current_);
        current_ = 0;
        filled_ = 0;
    }
    QByteArray bytes_;
    char current_ = 0;
    int filled_ = 0;
};

// One frame's pixels, all of palette entry `index`, as 9-bit literal codes:
// a clear code now and then keeps the decoder's table, and so the code size, from growing.
QByteArray LzwFrame(int pixels, int index)
{
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    // The decoder adds a table entry for each literal after the first since a clear, starting at
    // 258. After 250 literals the last entry is 506, still below 512, where codes would widen to
    // 10 bits.
    constexpr int kLiteralsPerClear = 250;
    BitWriter writer;
    for (int written = 0; written < pixels; ++written) {
        if (written % kLiteralsPerClear == 0)
            writer.Write(kClear, 9);
        writer.Write(index, 9);
    }
    writer.Write(kEnd, 9);
    const QByteArray data = writer.Finish();
    QByteArray blocks;
    // The minimum code size: 8 puts the clear code at 256, the end code at 257 and starts codes at
    // 9 bits.
    blocks.append(char(8));
    // Each block's length must fit in one byte. For 256 pixels there are 2 clears, 256 literals
    // and an end code: 259 codes of 9 bits, or 292 bytes, split into blocks of 255 and 37.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        blocks.append(char(block.size()));
        blocks.append(block);
    }
    // A block of length zero ends the image data.
    blocks.append(char(0));
    return blocks;
}

} // namespace

namespace PictureFiles {

QByteArray Jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation)
{
    // "MM" declares big-endian order. The explicit length is needed because the literal holds a
    // zero byte, where a plain string would stop.
    QByteArray tiff("MM\0*", 4);
    tiff.append(QByteArray("\0\0\0\x08", 4)); // the first directory follows the header
    Append16(tiff, 1, true); // one entry
    Append16(tiff, 0x0112, true); // Orientation
    Append16(tiff, 3, true); // SHORT
    tiff.append(QByteArray("\0\0\0\x01", 4)); // one value
    Append16(tiff, orientation, true);
    // A SHORT fills only the first half of the entry's four-byte value field, so two bytes of
    // padding follow.
    Append16(tiff, 0, true);
    tiff.append(QByteArray("\0\0\0\0", 4)); // no next directory
    QByteArray segment("\xFF\xE1", 2);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker: 6 for the "Exif" prefix, 26 of TIFF
    // data and 2 make 34.
    Append16(segment, int(payload.size()) + 2, true);
    segment.append(payload);
    // The segment goes between the two-byte start-of-image marker and the rest, so `jpeg` must
    // begin with that marker.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray CmykJpeg(int width, int height, int c, int m, int y, int k)
{
    jpeg_compress_struct compress;
    jpeg_error_mgr errors;
    // Must be set before the compressor is created, which may already report errors. This standard
    // handler exits the process on a fatal error.
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &out, &size);
    compress.image_width = JDIMENSION(width);
    compress.image_height = JDIMENSION(height);
    compress.input_components = 4;
    compress.in_color_space = JCS_CMYK;
    // Derives the stored colour space from in_color_space, so that must be set first; for CMYK it
    // also turns on the Adobe marker.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 90, TRUE);
    jpeg_start_compress(&compress, TRUE);
    // Stored inverted, as Adobe's CMYK JPEGs are.
    std::vector<JSAMPLE> row(std::size_t(width) * 4);
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 4 + 0] = JSAMPLE(255 - c);
        row[std::size_t(x) * 4 + 1] = JSAMPLE(255 - m);
        row[std::size_t(x) * 4 + 2] = JSAMPLE(255 - y);
        row[std::size_t(x) * 4 + 3] = JSAMPLE(255 - k);
    }
    while (compress.next_scanline < compress.image_height) {
        // Every scanline reuses the same row; the library advances next_scanline.
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&compress, &line, 1);
    }
    jpeg_finish_compress(&compress);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    // The memory destination leaves its buffer to the caller, and destroying the compressor does
    // not free it.
    std::free(out);
    jpeg_destroy_compress(&compress);
    return bytes;
}

QByteArray AnimatedGif(int side, QColor first, QColor second)
{
    QByteArray gif("GIF89a");
    Append16(gif, side, false);
    Append16(gif, side, false);
    gif.append(char(0xF7)); // a global palette of 256 entries
    gif.append(char(0));
    gif.append(char(0));
    // The palette size is declared above, so all 256 entries must be present although the frames
    // use only 0 and 1.
    for (int entry = 0; entry < 256; ++entry) {
        const QColor colour = entry == 0 ? first : entry == 1 ? second : QColor(Qt::black);
        gif.append(char(colour.red()));
        gif.append(char(colour.green()));
        gif.append(char(colour.blue()));
    }
    gif.append(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19)); // loop for ever
    for (int frame = 0; frame < 2; ++frame) {
        gif.append(QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8)); // a tenth of a second each
        gif.append(char(0x2C));
        Append16(gif, 0, false);
        Append16(gif, 0, false);
        Append16(gif, side, false);
        Append16(gif, side, false);
        // No local palette, so the frame's pixels index the global one.
        gif.append(char(0));
        // The frame number doubles as the palette entry: frame 0 shows `first`, frame 1 `second`.
        gif.append(LzwFrame(side * side, frame));
    }
    gif.append(char(0x3B));
    return gif;
}

QByteArray BmpHeaderOnly(int width, int height)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    const quint32 rowBytes = quint32((width * 3 + 3) / 4 * 4);
    const quint32 pixelBytes = rowBytes * quint32(height);
    QByteArray bmp("BM");
    // The claimed file size includes the pixels, though only the 54 header bytes (14 + 40) are
    // written.
    AppendLittle32(bmp, 54 + pixelBytes);
    AppendLittle32(bmp, 0);
    AppendLittle32(bmp, 54);
    AppendLittle32(bmp, 40);
    AppendLittle32(bmp, quint32(width));
    AppendLittle32(bmp, quint32(height));
    Append16(bmp, 1, false);
    Append16(bmp, 24, false);
    AppendLittle32(bmp, 0);
    AppendLittle32(bmp, pixelBytes);
    AppendLittle32(bmp, 2835);
    AppendLittle32(bmp, 2835);
    AppendLittle32(bmp, 0);
    AppendLittle32(bmp, 0);
    return bmp;
}

QImage Marked(QSize size, QColor background, QColor mark, QRect marked)
{
    // This format has no alpha, so the picture is opaque.
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.fillRect(marked, mark);
    return image;
}

} // namespace PictureFiles
