#pragma once

#include "platform/remote/RemoteConfigState.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

// The game's adapter to the remote configuration service: one document of
// keys and text values fetched with a GET from a configured address, kept on
// the device in two files of the data folder, "RemoteConfig/Fetched.json"
// (the last fetch) and "RemoteConfig/Activated.json" (the values in use),
// each replaced atomically. Fetched values are used only after Activate.
// Main thread only.
class RemoteConfigService {
public:
    // The last fetch's outcome.
    enum FetchStatus : int {
        Success = 0,
        Failure = 1, // no answer, a failing status, or a document refused
        Pending = 2, // a fetch is under way
        Throttled = 3, // asked again before the minimum interval had passed; not sent
    };

    struct Settings {
        QUrl url;
        // Real seconds after a fetch before the next one is sent.
        float minimumFetchIntervalSeconds = 0;
        // Real seconds the transfer may receive nothing.
        float timeoutSeconds = 30;
        // A document larger than this is refused whole, while it arrives.
        std::int64_t maximumDocumentBytes = 1 << 20;
    };

    using Continuation = std::function<void()>;

    static RemoteConfigService& Instance();

    void Configure(const Settings& settings) { settings_ = settings; }

    // The activated entries in document order (keys may repeat).
    const RemoteConfigEntries& Entries();
    int LastFetchStatus();
    // When the last fetch ended; invalid before any.
    QDateTime FetchTime();
    // Until when a new fetch is not sent; invalid when it may be sent at once.
    QDateTime ThrottledEndTime();

    // Asks the server for the document and returns at once; `continuation`
    // runs once on the main thread, through its event loop, when the fetch
    // has ended (also when it was throttled), after the fetched file is written.
    void FetchAsync(Continuation continuation);
    // The last fetched values become the activated ones, on the device too.
    void Activate();

    static QString FetchedPath();
    static QString ActivatedPath();

    // Forgets what was read from the data folder and drops the continuations
    // of fetches under way (between tests).
    void Reset();

private:
    RemoteConfigService() = default;
    // Reads the two files of the current data folder on first use.
    void EnsureLoaded();
    void Finish(const QByteArray& body, const QString& failure, Continuation continuation);

    Settings settings_;
    bool loaded_ = false;
    RemoteConfigState fetched_;
    RemoteConfigState activated_;
    // Bumped by Reset; a fetch of an older generation is dropped.
    int generation_ = 0;
};
