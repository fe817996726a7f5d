/*
 * Checks a link's form and scheme first, then passes it to the replacement handler or the desktop,
 * and returns that one's answer.
 */
#include "platform/system/UrlOpener.h"

#include "platform/log/Log.h"

#include <QDesktopServices>

namespace {

UrlOpener::Handler& Replacement()
{
    static UrlOpener::Handler handler;
    return handler;
}

bool OpensScheme(const QString& scheme)
{
    // QUrl lower-cases the scheme while parsing, so "HTTPS:" matches here too; a link without a
    // scheme gives an empty one and is refused.
    return scheme == u"https" || scheme == u"mailto" || scheme == u"market";
}

} // namespace

bool UrlOpener::Open(const QString& url)
{
    const QUrl link(url, QUrl::StrictMode);
    if (!link.isValid() || !OpensScheme(link.scheme())) {
        Log::Warning(u"The link {0} is not opened: only https, mailto and market links are", url);
        return false;
    }
    const bool opened = Replacement() ? Replacement()(link) : QDesktopServices::openUrl(link);
    if (!opened)
        Log::Warning(u"The link {0} cannot be opened", url);
    return opened;
}

void UrlOpener::SetHandler(Handler handler)
{
    Replacement() = std::move(handler);
}
