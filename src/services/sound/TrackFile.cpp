/*
 * Tests whether a track's bytes load as an asset bundle and removes a downloaded copy. Discard
 * finishes with ForgetReads, since a cached read would otherwise outlive the deleted file.
 */
#include "services/sound/TrackFile.h"

#include "framework/registry/Caching.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "requests/AssetLocation.h"
#include "requests/FileRequest.h"
#include "requests/LoadFileRequest.h"

namespace TrackFile {

bool Opens(const QByteArray& bytes)
{
    return AssetBundle::LoadFromMemory(bytes) != nullptr;
}

void ForgetReads(const QString& uri)
{
    // Two kinds of request cache under their own keys, so both entries have to go.
    Caching::Remove(LoadFileRequest::Key(uri));
    Caching::Remove(FileRequest::Key(uri));
}

void Discard(const QString& uri)
{
    const QString path = AssetLocation::GetDownloadedUri(uri);
    if (Files::Exists(path)) {
        Log::Warning(u"Music bundle {0} does not open: it is deleted and fetched again", path);
        if (!Files::Remove(path))
            Log::Error(u"Music bundle {0} cannot be deleted", path);
    }
    // Runs even when there was no file to delete or the deletion failed.
    ForgetReads(uri);
}

} // namespace TrackFile
