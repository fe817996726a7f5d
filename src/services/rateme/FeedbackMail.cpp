/*
 * Builds a mailto link from the configured recipient, subject and body, or returns an empty string
 * when the recipient cannot be used.
 */
#include "services/rateme/FeedbackMail.h"

#include "platform/log/Log.h"
#include "services/rateme/RateMeConfig.h"

#include <QUrl>

namespace {

QString QueryComponent(const QString& text)
{
    // Percent-encoding yields ASCII only, so Latin-1 loses nothing: "a b&c" becomes "a%20b%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString FeedbackMail::Link(const RateMeConfig& config)
{
    // The recipient is joined in unescaped, so it is checked here instead.
    for (const char16_t refused : {u'?', u'&', u'%', u'\n', u'\r'})
        if (config.emailFeedback.contains(QChar(refused))) {
            Log::Warning(u"The feedback address {0} is not used: it would change the mail link", config.emailFeedback);
            return {};
        }
    return QStringLiteral("mailto:") + config.emailFeedback + QStringLiteral("?subject=")
        + QueryComponent(config.subjectEmailFeedback) + QStringLiteral("&body=")
        + QueryComponent(config.bodyEmailFeedback);
}
