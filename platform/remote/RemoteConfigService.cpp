/*
 * Keeps two states of the remote configuration, the last fetched and the activated one. FetchAsync
 * sends the request and hands the reply to Finish, which records status and times, replaces the
 * values only when the document parses, and writes the fetched file. Activate then copies the
 * fetched state over the activated one, from which Entries reads. Both files are loaded on first
 * use, and a generation number ties each pending callback to the state it started from, so that
 * Reset can cut it off.
 */
#include "platform/remote/RemoteConfigService.h"

#include "platform/log/Log.h"
#include "platform/net/HttpGet.h"
#include "platform/storage/DataPaths.h"
#include "platform/system/WallClock.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// A stored 0 means "never" and becomes an invalid QDateTime instead of 1 January 1970; 1500
// becomes 00:00:01.500 UTC of that day.
QDateTime TimeOf(std::int64_t milliseconds)
{
    return milliseconds > 0 ? QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC) : QDateTime();
}

// Wall-clock time, because throttledUntil is saved and compared again after a restart.
std::int64_t Now()
{
    return WallClock::Now().toMSecsSinceEpoch();
}

} // namespace

RemoteConfigService& RemoteConfigService::Instance()
{
    static RemoteConfigService service;
    return service;
}

QString RemoteConfigService::FetchedPath()
{
    return DataPaths::DataPath(QStringLiteral("RemoteConfig/Fetched.json"));
}

QString RemoteConfigService::ActivatedPath()
{
    return DataPaths::DataPath(QStringLiteral("RemoteConfig/Activated.json"));
}

// A file that is missing or not usable leaves a default state, and it is not tried again until
// Reset clears loaded_.
void RemoteConfigService::EnsureLoaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    fetched_ = RemoteConfigState::Load(FetchedPath()).value_or(RemoteConfigState{});
    activated_ = RemoteConfigState::Load(ActivatedPath()).value_or(RemoteConfigState{});
}

// The reference points into the activated state: Activate and Reset replace what it shows and
// invalidate iterators into it.
const RemoteConfigEntries& RemoteConfigService::Entries()
{
    EnsureLoaded();
    return activated_.values;
}

int RemoteConfigService::LastFetchStatus()
{
    EnsureLoaded();
    return fetched_.status;
}

QDateTime RemoteConfigService::FetchTime()
{
    EnsureLoaded();
    return TimeOf(fetched_.fetchTime);
}

QDateTime RemoteConfigService::ThrottledEndTime()
{
    EnsureLoaded();
    return fetched_.throttledUntil > Now() ? TimeOf(fetched_.throttledUntil) : QDateTime();
}

void RemoteConfigService::FetchAsync(Continuation continuation)
{
    EnsureLoaded();
    const int generation = generation_;
    if (fetched_.throttledUntil > Now()) {
        Log::Info(u"Remote configuration not fetched: throttled until {0}",
            TimeOf(fetched_.throttledUntil).toString(Qt::ISODateWithMs));
        // Set in memory only; the file keeps the outcome of the fetch that really ended, and the
        // fetched values stay as they are.
        fetched_.status = Throttled;
        // Queued rather than called here, so the caller sees FetchAsync return before its
        // continuation runs, as with a sent request.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, generation, continuation = std::move(continuation)] {
                if (generation == generation_ && continuation)
                    continuation();
            },
            Qt::QueuedConnection);
        return;
    }
    fetched_.status = Pending;
    HttpGet::SendLimited(settings_.url, settings_.timeoutSeconds, settings_.maximumDocumentBytes,
        [this, generation, continuation = std::move(continuation)](const HttpResponse& response) {
            // A request sent in generation 0 finds 1 here after a Reset and is dropped before it
            // can change the new state or write a file.
            if (generation != generation_)
                return;
            QString failure;
            // The size limit is tested first, so its message wins over the transfer's own error.
            // Leaving `failure` empty is what lets Finish parse the body.
            if (response.tooLarge)
                failure = QStringLiteral("the document is larger than %1 bytes").arg(settings_.maximumDocumentBytes);
            else if (!response.IsComplete())
                failure = response.error;
            else if (!response.IsSuccess())
                failure = QStringLiteral("%1 %2").arg(QString::number(response.status), response.statusMessage);
            Finish(response.body, failure, continuation);
        });
}

void RemoteConfigService::Finish(const QByteArray& body, const QString& failure, Continuation continuation)
{
    const std::int64_t now = Now();
    fetched_.fetchTime = now;
    // Counted from the end of the fetch, and after a failed one too. An interval of 0.5 adds 500
    // ms; 0 gives `now` itself, which the strict comparison in FetchAsync lets through at once.
    // The product is taken in double because a float holds whole numbers exactly only up to
    // 16,777,216, under five hours in milliseconds.
    fetched_.throttledUntil = now + std::int64_t(double(settings_.minimumFetchIntervalSeconds) * 1000.0);
    QString refusal = failure;
    std::optional<RemoteConfigEntries> entries;
    if (refusal.isEmpty())
        entries = RemoteConfigDocument::Parse(std::string_view(body.constData(), std::size_t(body.size())), &refusal);
    if (entries) {
        fetched_.status = Success;
        fetched_.values = std::move(*entries);
    } else {
        // The values of an earlier fetch stay, whether or not they were activated.
        fetched_.status = Failure;
        Log::Warning(u"Remote configuration from {0} refused whole: {1}", settings_.url.toDisplayString(), refusal);
    }
    // Written after a failure as well, so the throttle time outlives a restart. If writing fails,
    // the state in memory still serves this run.
    fetched_.Save(FetchedPath());
    if (continuation)
        continuation();
}

void RemoteConfigService::Activate()
{
    EnsureLoaded();
    // The whole state is copied, whatever the last status was: after a failed fetch the values are
    // those of the last successful one, and with nothing fetched yet the activated entries become
    // empty.
    activated_ = fetched_;
    activated_.Save(ActivatedPath());
}

void RemoteConfigService::Reset()
{
    // The files stay on disk; the next use reads them again from the data folder current by then.
    // The settings are cleared too, so Configure has to come before the next fetch.
    ++generation_;
    loaded_ = false;
    fetched_ = {};
    activated_ = {};
    settings_ = {};
}
