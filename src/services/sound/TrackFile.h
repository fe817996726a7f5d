#pragma once

#include <QByteArray>
#include <QString>

// The bundle file of a music track on the device, as the music list sees it.
namespace TrackFile {

// The bytes open as an asset bundle.
bool Opens(const QByteArray& bytes);

// Drops the cached device reads of `uri`, so the next one looks at the
// device again (after a download has put the file there).
void ForgetReads(const QString& uri);

// Deletes the downloaded copy of `uri` (built-in content is never touched)
// and forgets the reads that found it, so the track is fetched afresh.
void Discard(const QString& uri);

} // namespace TrackFile
