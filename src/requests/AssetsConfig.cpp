/*
 * Looks the record up on each call instead of keeping it, and lets a non-empty override win over
 * the record's URL.
 */
#include "requests/AssetsConfig.h"

#include "database/records/Database.h"

namespace {

QString& RemoteUrlOverride()
{
    static QString url;
    return url;
}

} // namespace

const AssetsConfig* AssetsConfig::Current()
{
    return Database::Find<AssetsConfig>();
}

QString AssetsConfig::RemoteUrl()
{
    if (!RemoteUrlOverride().isEmpty())
        return RemoteUrlOverride();
    const AssetsConfig* config = Current();
    return config ? config->remoteUrl : QString();
}

float AssetsConfig::TimeoutSeconds()
{
    const AssetsConfig* config = Current();
    // A default-constructed record supplies the fallback, so the 30 is written only in the class
    // definition.
    return config ? config->timeoutSeconds : AssetsConfig().timeoutSeconds;
}

void AssetsConfig::OverrideRemoteUrl(const QString& url)
{
    RemoteUrlOverride() = url;
}
