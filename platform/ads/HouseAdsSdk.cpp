/*
 * Loads house ads over HTTP in two steps, first the JSON listing and then one picture from it, and
 * gives the ad or an error text to the caller's callback. Successive loads move through the
 * listing by a shared counter. Showing an ad is passed to the presenter given at initialisation,
 * while raised events go to a separate thread.
 */
#include "platform/ads/HouseAdsSdk.h"

#include "platform/log/Log.h"
#include "platform/net/HttpGet.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Loads are short; a silent server should not hold an ad slot for long.
constexpr float kTimeoutSeconds = 10;

struct ListedAd {
    QString picture;
    QString text;
};

// The listing's ads that name a picture; nothing when the document is not a listing.
std::optional<std::vector<ListedAd>> ReadListing(const QByteArray& body)
{
    // Malformed JSON gives a null document, which fails the object test and returns nullopt. A
    // valid but empty list returns an empty vector instead, and LoadPicture reports the two
    // differently.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || !document.object().value(QStringLiteral("ads")).isArray())
        return std::nullopt;
    std::vector<ListedAd> ads;
    // An entry that is not an object reads as an empty one, so it has no picture and is skipped.
    for (const QJsonValue& entry : document.object().value(QStringLiteral("ads")).toArray()) {
        const QString picture = entry.toObject().value(QStringLiteral("picture")).toString();
        if (!picture.isEmpty())
            ads.push_back({picture, entry.toObject().value(QStringLiteral("text")).toString()});
    }
    return ads;
}

QString Failure(const HttpResponse& response)
{
    // A completed response is described by its status, such as "HTTP 404"; otherwise the
    // transport's own error is used.
    return response.IsComplete() ? QStringLiteral("HTTP %1").arg(response.status) : response.error;
}

} // namespace

HouseAdsSdk& HouseAdsSdk::Instance()
{
    static HouseAdsSdk sdk;
    return sdk;
}

HouseAdsSdk::HouseAdsSdk() = default;

void HouseAdsSdk::Initialize(const QUrl& listing, Presenter presenter, std::function<void()> completion)
{
    listing_ = listing;
    presenter_ = std::move(presenter);
    // Forgetting the last failure lets the same error be logged again after a new initialisation.
    lastFailure_.clear();
    Raise(std::move(completion));
}

void HouseAdsSdk::Load(const QString& adUnitId, Loaded loaded)
{
    // A default QUrl is invalid, so a load before Initialize ends here, with the callback run
    // before Load returns.
    if (adUnitId.isEmpty() || !listing_.isValid()) {
        const QString error = adUnitId.isEmpty() ? QStringLiteral("no ad unit") : QStringLiteral("not initialised");
        ReportFailure(error);
        loaded(std::nullopt, error);
        return;
    }
    // The copy keeps the picture's relative address tied to the listing that was requested, even
    // if Initialize changes listing_ meanwhile.
    const QUrl listing = listing_;
    HttpGet::Send(listing, kTimeoutSeconds, [this, listing, loaded](const HttpResponse& response) {
        if (!response.IsSuccess()) {
            ReportFailure(Failure(response));
            loaded(std::nullopt, Failure(response));
            return;
        }
        LoadPicture(listing, response.body, loaded);
    });
}

void HouseAdsSdk::LoadPicture(const QUrl& listing, const QByteArray& body, Loaded loaded)
{
    const std::optional<std::vector<ListedAd>> ads = ReadListing(body);
    if (!ads || ads->empty()) {
        const QString error = ads ? QStringLiteral("no fill") : QStringLiteral("the listing is not an ad list");
        ReportFailure(error);
        loaded(std::nullopt, error);
        return;
    }
    // With three ads and next_ at 4, index 1 is chosen and next_ becomes 5. The counter moves on
    // even if the picture then fails, so the next load tries the following entry.
    const ListedAd chosen = (*ads)[size_t(next_++ % int(ads->size()))];
    HttpGet::Send(listing.resolved(QUrl(chosen.picture)), kTimeoutSeconds,
        [this, chosen, loaded](const HttpResponse& response) {
            QString error = response.IsSuccess() ? QString() : Failure(response);
            // Decoding is only a check, which catches a successful response whose body is not an
            // image; the ad carries the undecoded bytes.
            if (error.isEmpty() && QImage::fromData(response.body).isNull())
                error = QStringLiteral("%1 is not a picture").arg(chosen.picture);
            if (!error.isEmpty()) {
                ReportFailure(error);
                loaded(std::nullopt, error);
                return;
            }
            lastFailure_.clear();
            loaded(HouseAd{chosen.text, response.body}, QString());
        });
}

bool HouseAdsSdk::Present(const HouseAd& ad, bool rewarded, std::function<void(bool)> finished) const
{
    // Without a presenter this returns false and `finished` is not called.
    return presenter_ && presenter_(ad, rewarded, std::move(finished));
}

void HouseAdsSdk::Raise(std::function<void()> event)
{
    if (event)
        events_.Post(std::move(event));
}

void HouseAdsSdk::WaitForEvents()
{
    events_.WaitForIdle();
}

void HouseAdsSdk::ReportFailure(const QString& error)
{
    if (error == lastFailure_)
        return;
    lastFailure_ = error;
    Log::Warning(u"House ads could not load an ad: {0}", error);
}
