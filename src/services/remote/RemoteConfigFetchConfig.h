#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <cstdint>
#include <tuple>

// Where the remote configuration comes from and how often it is asked for.
// A master record kept out of the collection remote values may replace, so
// a fetched document can never point the game at another server.
class RemoteConfigFetchConfig : public AssetOf<RemoteConfigFetchConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "RemoteConfigFetchConfig"};
    static auto Fields()
    {
        return std::tuple{Field("url", &RemoteConfigFetchConfig::url),
            Field("minimumFetchIntervalSeconds", &RemoteConfigFetchConfig::minimumFetchIntervalSeconds),
            Field("timeoutSeconds", &RemoteConfigFetchConfig::timeoutSeconds),
            Field("maximumDocumentBytes", &RemoteConfigFetchConfig::maximumDocumentBytes)};
    }

    // The address of the document (http or https).
    QString url;
    // Real seconds after one fetch before the next is sent.
    float minimumFetchIntervalSeconds = 60;
    // Real seconds the transfer may receive nothing before it fails.
    float timeoutSeconds = 30;
    // A larger document is refused whole (1 MiB).
    std::int32_t maximumDocumentBytes = 1 << 20;

    // The address set by OverrideUrl, else `url` of the record in force; empty without either.
    static QString Url();
    // An address that wins over the record for the rest of the run (--remote-config-url); empty gives it back.
    static void OverrideUrl(const QString& url);
};
