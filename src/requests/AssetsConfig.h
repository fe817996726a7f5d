#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>

// Where the content server is and how long a transfer may stay silent.
class AssetsConfig : public AssetOf<AssetsConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Games", "AssetsConfig"};
    static auto Fields()
    {
        return std::tuple{
            Field("remoteUrl", &AssetsConfig::remoteUrl), Field("timeoutSeconds", &AssetsConfig::timeoutSeconds)};
    }

    // The base URL of the content server, with or without a trailing "/".
    QString remoteUrl;
    // Real seconds a download may receive nothing before it fails.
    float timeoutSeconds = 30;

    // The record in force; nothing when the database holds none.
    static const AssetsConfig* Current();
    // The address set by OverrideRemoteUrl, else `remoteUrl` of the record in force; empty without either.
    static QString RemoteUrl();
    // A content server that wins over every record, a remotely replaced one too, for the rest of the run;
    // empty gives the records back their say.
    static void OverrideRemoteUrl(const QString& url);
    // `timeoutSeconds` of the record in force; 30 without one.
    static float TimeoutSeconds();
};
