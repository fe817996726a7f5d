#include "catalogue/photos/JpegEnd.h"

namespace {

constexpr char kMarker = char(0xFF);
constexpr char kStartOfImage = char(0xD8);
constexpr char kStartOfScan = char(0xDA);
constexpr char kEndOfImage = char(0xD9);

} // namespace

namespace JpegEnd {

bool Reached(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes[0] != kMarker || bytes[1] != kStartOfImage)
        return true;
    // The segments before the first scan carry their length, so an end marker
    // inside them (an embedded thumbnail's) is passed over.
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != kMarker)
            return false;
        const char type = bytes[at + 1];
        if (type == kMarker) {
            ++at;
            continue;
        }
        const qsizetype length = (qsizetype(quint8(bytes[at + 2])) << 8) | quint8(bytes[at + 3]);
        if (type == kStartOfScan) {
            // In the compressed data a 0xFF byte is always followed by 0x00 or
            // a marker, so the end marker cannot show up by chance.
            const qsizetype end = bytes.indexOf(QByteArray::fromRawData("\xFF\xD9", 2), at + 2 + length);
            return end >= 0;
        }
        if (type == kEndOfImage || length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

} // namespace JpegEnd
