#pragma once

#include "platform/remote/RemoteConfigDocument.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <tuple>

// What the remote configuration keeps on the device, once for the values last
// fetched and once for the values activated: the entries, and the status and
// times of the fetch they come from. Times are milliseconds since the epoch
// (UTC), 0 for never.
struct RemoteConfigState {
    std::int32_t status = 0;
    std::int64_t fetchTime = 0;
    std::int64_t throttledUntil = 0;
    RemoteConfigEntries values;

    static auto Fields()
    {
        return std::tuple{Field("status", &RemoteConfigState::status),
            Field("fetchTime", &RemoteConfigState::fetchTime),
            Field("throttledUntil", &RemoteConfigState::throttledUntil), Field("values", &RemoteConfigState::values)};
    }

    // The state stored at `path`; nothing when there is no file. A file that
    // cannot be read or does not read whole is logged and taken as none: it is
    // a cache the next fetch rebuilds.
    static std::optional<RemoteConfigState> Load(const QString& path);
    // Replaces the file at `path` atomically; false (logged) when it cannot be written.
    bool Save(const QString& path) const;
};
