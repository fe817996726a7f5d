/*
 * Stores the state as JSON text and reads it back, turning a file or format error into a logged
 * warning and a plain result the caller can test.
 */
#include "platform/remote/RemoteConfigState.h"

#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

std::optional<RemoteConfigState> RemoteConfigState::Load(const QString& path)
{
    // A missing file is the normal first start, so it gives no warning.
    if (!Files::Exists(path))
        return std::nullopt;
    QString error;
    const std::optional<QByteArray> bytes = Files::Read(path, &error);
    RemoteConfigState state;
    // When the bytes could not be read, Json::Read is skipped and `error` keeps the file's
    // message. A state filled only in part is local and is discarded below.
    if (bytes && Json::Read(std::string_view(bytes->constData(), std::size_t(bytes->size())), state, &error))
        return state;
    Log::Warning(u"Remote configuration file {0} is not used: {1}", path, error);
    return std::nullopt;
}

bool RemoteConfigState::Save(const QString& path) const
{
    const std::string text = Json::Write(*this);
    QString error;
    if (Files::WriteAtomically(path, QByteArray::fromStdString(text), &error))
        return true;
    Log::Warning(u"Remote configuration file {0} is not written: {1}", path, error);
    return false;
}
