/*
 * Decides whether the rate-me prompt is due and records starts and appearances. Stamp writes the
 * start time in the same format that ShouldAppear reads back, so a start must be stamped before
 * days can be counted. Appear writes the version that Appeared later compares with the running
 * one.
 */
#include "services/rateme/RateMeData.h"

#include "platform/log/Log.h"
#include "platform/system/AppVersion.h"
#include "platform/system/WallClock.h"

#include <QRegularExpression>
#include <QVersionNumber>

#include <optional>

namespace {

// A dotted version of two to four numbers ("1.2", "1.2.5"); nothing otherwise.
std::optional<QVersionNumber> ReadVersion(const QString& text)
{
    // At most nine digits to a number, so the largest, 999999999, still fits an int.
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){1,3}$"));
    if (!dotted.match(text).hasMatch())
        return std::nullopt;
    return QVersionNumber::fromString(text);
}

} // namespace

void RateMeData::Stamp()
{
    version = AppVersion::Text();
    startVersionTime = WallClock::Now().toString(QString::fromLatin1(DATE_FORMAT));
    Save();
}

bool RateMeData::Appeared() const
{
    // Empty means no appearance was recorded, which is kept apart from the unreadable version
    // below.
    if (lastAppearVersion.isEmpty())
        return false;
    const QString running = AppVersion::Text();
    const std::optional<QVersionNumber> last = ReadVersion(lastAppearVersion);
    const std::optional<QVersionNumber> current = ReadVersion(running);
    if (!last || !current) {
        Log::Warning(
            u"Rate me cannot compare the versions {0} and {1}: the prompt stays hidden", lastAppearVersion, running);
        return true;
    }
    // Later numbers are ignored: after an appearance at 1.2.0, version 1.2.5 counts as the same
    // and 1.3.0 does not.
    return last->majorVersion() == current->majorVersion() && last->minorVersion() == current->minorVersion();
}

bool RateMeData::ShouldAppear(std::int32_t numberDays) const
{
    if (Appeared())
        return false;
    const QDateTime start = QDateTime::fromString(startVersionTime, QString::fromLatin1(DATE_FORMAT));
    if (!start.isValid()) {
        Log::Warning(u"Rate me cannot read the start time {0}: the prompt stays hidden", startVersionTime);
        return false;
    }
    // Integer division drops the unfinished day: 2 days and 23 hours give 2, short of a limit of
    // 3. A clock set back before the start gives zero or less.
    const qint64 days = start.secsTo(WallClock::Now()) / (24 * 60 * 60);
    return days >= numberDays;
}

void RateMeData::Appear()
{
    lastAppearVersion = AppVersion::Text();
    Save();
}
