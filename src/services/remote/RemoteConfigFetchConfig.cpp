/*
 * Resolves the address of the remote document, trying a static override before the database
 * record.
 */
#include "services/remote/RemoteConfigFetchConfig.h"

#include "database/records/Database.h"

namespace {

QString& UrlOverride()
{
    // Built on first use, so it is ready however early OverrideUrl is called.
    static QString url;
    return url;
}

} // namespace

QString RemoteConfigFetchConfig::Url()
{
    if (!UrlOverride().isEmpty())
        return UrlOverride();
    const auto* config = Database::Find<RemoteConfigFetchConfig>();
    return config ? config->url : QString();
}

void RemoteConfigFetchConfig::OverrideUrl(const QString& url)
{
    UrlOverride() = url;
}
