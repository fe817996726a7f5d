#include "requests/AssetsConfig.h"

#include "database/records/Database.h"

const AssetsConfig* AssetsConfig::Current()
{
    return Database::Find<AssetsConfig>();
}

QString AssetsConfig::RemoteUrl()
{
    const AssetsConfig* config = Current();
    return config ? config->remoteUrl : QString();
}

float AssetsConfig::TimeoutSeconds()
{
    const AssetsConfig* config = Current();
    return config ? config->timeoutSeconds : AssetsConfig().timeoutSeconds;
}
