#pragma once

#include "platform/ads/EventThread.h"
#include "platform/ads/HouseAd.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The advertising SDK of the house-ads network. Its ads are pictures with a
// short text listed in a small JSON document on the content server
// ({"ads": [{"picture": "Ads/a.png", "text": "..."}]}, pictures relative to it).
// As a vendor's SDK does, it raises its ads' events on a thread of its own;
// showing an ad is left to the game through the presenter.
class HouseAdsSdk {
public:
    // Shows `ad` and returns true, or refuses and returns false; calls
    // `finished(watchedToEnd)` once, on the main thread, when the ad has closed.
    using Presenter = std::function<bool(const HouseAd& ad, bool rewarded, std::function<void(bool)> finished)>;
    using Loaded = std::function<void(std::optional<HouseAd> ad, const QString& error)>;

    static HouseAdsSdk& Instance();

    // Whether the app pauses while an ad is shown; there is no such platform here, so it is only kept.
    void SetAppPauseOnAd(bool pause) { pauseOnAd_ = pause; }
    bool AppPauseOnAd() const { return pauseOnAd_; }

    // Main thread. Takes the listing's address and who shows the ads; `completion` runs on the SDK's thread.
    void Initialize(const QUrl& listing, Presenter presenter, std::function<void()> completion);

    // Main thread. Fetches the listing and the next ad's picture; `loaded` runs on the main thread.
    void Load(const QString& adUnitId, Loaded loaded);
    // Main thread. Hands the ad to the presenter; false when it refused or there is none.
    bool Present(const HouseAd& ad, bool rewarded, std::function<void(bool)> finished) const;
    // Any thread. Runs `event` on the SDK's event thread, events in the order raised.
    void Raise(std::function<void()> event);
    // Blocks until every raised event has run (shutdown and tests).
    void WaitForEvents();

private:
    HouseAdsSdk();
    void LoadPicture(const QUrl& listing, const QByteArray& body, Loaded loaded);
    // Logs a failure only when it differs from the last one logged, so a
    // network that is offline and retrying does not fill the log.
    void ReportFailure(const QString& error);

    EventThread events_;
    QUrl listing_;
    Presenter presenter_;
    bool pauseOnAd_ = false;
    int next_ = 0;
    QString lastFailure_;
};
