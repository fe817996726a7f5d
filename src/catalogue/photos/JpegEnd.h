#pragma once

#include <QByteArray>

// Whether a JPEG file's bytes reach the end of its picture. A JPEG cut short
// still decodes, its missing part filled in grey; its compressed data then
// never reaches the end-of-image marker.
namespace JpegEnd {

// True for bytes that are no JPEG at all: only a JPEG can be cut short this way.
bool Reached(const QByteArray& bytes);

} // namespace JpegEnd
