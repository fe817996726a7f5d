#include "support/ConsentGiven.h"
#include "support/ContentServer.h"
#include "support/GameProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 180000;
const QString kDocument = QStringLiteral("remote-config.json");
const QString kAd = QStringLiteral("HouseAdView");
const QString kBar = QStringLiteral("NextActionView");

QString ServedFolder()
{
    return QDir::cleanPath(
        QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../content-server"));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A remote document replacing the shipped ad placements with the interval
// between two puzzles set to `interval`.
QByteArray MediationDocument(int interval)
{
    QJsonObject config
        = QJsonDocument::fromJson(ReadAll(QStringLiteral(":/assets/config/MediationConfig.json"))).object();
    config.remove(QStringLiteral("$type"));
    QJsonArray placements = config.value(u"placements").toArray();
    for (QJsonValueRef entry : placements) {
        QJsonObject placement = entry.toObject();
        if (placement.value(u"placement").toString() == u"between_puzzles")
            placement[QStringLiteral("interval")] = interval;
        entry = placement;
    }
    config[QStringLiteral("placements")] = placements;
    const QString value = QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact));
    return QJsonDocument(QJsonObject{{QStringLiteral("MediationConfig"), value}}).toJson(QJsonDocument::Compact);
}

// One view opening or closing, as analytics.jsonl tells it.
struct ViewEvent {
    bool added;
    QString name;
};

std::vector<ViewEvent> ViewEvents(const QString& dataDir)
{
    std::vector<ViewEvent> events;
    for (const QByteArray& line : ReadAll(QDir(dataDir).filePath(QStringLiteral("analytics.jsonl"))).split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        const QString kind = event.value(u"name").toString();
        if (kind != u"add_view" && kind != u"remove_view")
            continue;
        for (const QJsonValue& parameter : event.value(u"parameters").toArray())
            if (parameter.toObject().value(u"name").toString() == u"name")
                events.push_back({kind == u"add_view", parameter.toObject().value(u"value").toString()});
    }
    return events;
}

// What was open, in opening order, as each ad opened.
std::vector<QStringList> OpenAtEachAd(const std::vector<ViewEvent>& events)
{
    std::vector<QStringList> atAds;
    QStringList open;
    for (const ViewEvent& event : events) {
        if (event.added && event.name == kAd)
            atAds.push_back(open);
        if (event.added)
            open.append(event.name);
        else
            open.removeAt(open.lastIndexOf(event.name));
    }
    return atAds;
}

// The names of the views opened, in order.
QStringList Opened(const std::vector<ViewEvent>& events)
{
    QStringList opened;
    for (const ViewEvent& event : events)
        if (event.added)
            opened.append(event.name);
    return opened;
}

// The indexes of the log lines that start with `start`, in order.
std::vector<qsizetype> LinesStarting(const GameRun& run, const QString& start)
{
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].startsWith(start))
            at.push_back(i);
    return at;
}

// The real game, headless and unthrottled, in a fresh data folder, taking its
// content and house ads from the repository's content server and its remote
// configuration from a server of the test's own.
class TourAdsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid() && documents.isValid());
        ASSERT_TRUE(GiveConsent(dataDir.path()));
        ASSERT_TRUE(content.Start() && remote.Start());
    }

    void Serve(const QByteArray& document)
    {
        QFile file(QDir(documents.path()).filePath(kDocument));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(document), document.size());
    }

    GameRun Run(const QStringList& arguments)
    {
        return RunGameProcess(dataDir.path(),
            QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled"), QStringLiteral("--content-url"),
                content.BaseUrl(), QStringLiteral("--remote-config-url"), remote.BaseUrl() + u'/' + kDocument}
                + arguments,
            kRunTimeoutMs);
    }

    GameRun SolvingTour() { return Run({QStringLiteral("--autoplay"), QStringLiteral("--tour-solve")}); }

    // The ads were there to show: the listing was fetched and no request found them unready.
    void ExpectAdsReady(const GameRun& run) const
    {
        EXPECT_GE(content.Count(QStringLiteral("/Ads/HouseAds.json")), 1);
        EXPECT_FALSE(run.Log().contains(u"Ads not ready")) << run.Log().toStdString();
        EXPECT_FALSE(run.Log().contains(u"House ads could not load an ad")) << run.Log().toStdString();
    }

    QTemporaryDir dataDir;
    QTemporaryDir documents;
    ContentServer content{ServedFolder()};
    ContentServer remote{documents.path()};
};

// With the interval set to 0 remotely, each bar between two puzzles brings an
// ad. The tour waits for its close control and taps it, takes Next, solves the
// second puzzle and leaves its bar, past the second ad, for home. No ad opens
// anywhere but over a bar: not before the first one, not in a game, not over
// the result screen, and none is refused for lack of a bar to cover.
TEST_F(TourAdsTest, ARemoteIntervalOfZeroBringsAnAdOverEachBarWhichTheTourClosesByATap)
{
    Serve(MediationDocument(0));
    const GameRun run = SolvingTour();
    ExpectCleanExit(run);
    ASSERT_EQ(remote.Count(u'/' + kDocument), 1);
    ExpectAdsReady(run);

    const std::vector<qsizetype> solved = LinesStarting(run, QStringLiteral("Tour solves the puzzle"));
    const std::vector<qsizetype> closes = LinesStarting(run, QStringLiteral("Tour closes the ad"));
    const std::vector<qsizetype> taps = LinesStarting(run, QStringLiteral("Tour taps AdCloseButton"));
    const std::vector<qsizetype> next = LinesStarting(run, QStringLiteral("Tour taps NextButton"));
    const std::vector<qsizetype> home = LinesStarting(run, QStringLiteral("Tour is back home"));
    ASSERT_EQ(solved.size(), 2u) << run.Log().toStdString();
    ASSERT_EQ(closes.size(), 2u) << run.Log().toStdString();
    ASSERT_EQ(taps.size(), 2u) << run.Log().toStdString();
    ASSERT_EQ(next.size(), 1u) << run.Log().toStdString();
    ASSERT_FALSE(home.empty()) << run.Log().toStdString();
    EXPECT_LT(solved[0], closes[0]);
    EXPECT_LT(closes[0], taps[0]);
    EXPECT_LT(taps[0], next[0]) << "the ad is closed before Next";
    EXPECT_LT(next[0], solved[1]);
    EXPECT_LT(solved[1], closes[1]);
    EXPECT_LT(taps[1], home.back()) << "the ad is closed before Home";
    EXPECT_FALSE(run.Log().contains(u"An ad may not cover")) << run.Log().toStdString();

    const std::vector<ViewEvent> events = ViewEvents(dataDir.path());
    const std::vector<QStringList> openAtAds = OpenAtEachAd(events);
    ASSERT_EQ(openAtAds.size(), 2u) << Opened(events).join(u' ').toStdString();
    for (const QStringList& open : openAtAds) {
        SCOPED_TRACE(open.join(u' ').toStdString());
        ASSERT_FALSE(open.isEmpty());
        EXPECT_EQ(open.back(), kBar) << "the ad opens right over the bar";
        for (const char* name : {"ResultView", "CompleteDialog", "TapToContinue", "MenuInGame", "NewGameDialog"})
            EXPECT_FALSE(open.contains(QString::fromUtf8(name))) << name;
    }
    // Each ad closed by the tap before the bar's choice opened what comes next.
    const QStringList opened = Opened(events);
    const qsizetype firstAd = opened.indexOf(kAd);
    EXPECT_EQ(opened.mid(firstAd + 1, 2), (QStringList{QStringLiteral("NewGameDialog"), QStringLiteral("JigsawView")}));
    EXPECT_EQ(opened.mid(opened.lastIndexOf(kAd) + 1, 1), QStringList{QStringLiteral("CategoriesView")});
    QStringList open;
    for (const ViewEvent& event : events) {
        if (event.added && event.name != kAd) {
            EXPECT_FALSE(open.contains(kAd)) << event.name.toStdString() << " opened under an ad";
        }
        if (event.added)
            open.append(event.name);
        else
            open.removeAt(open.lastIndexOf(event.name));
    }
    EXPECT_FALSE(open.contains(kAd)) << "every ad closed";
}

// With the shipped interval of 3 the same two puzzles bring two requests and
// no ad, though the house ads were ready.
TEST_F(TourAdsTest, TheShippedIntervalShowsNoAdOverTheFirstTwoBars)
{
    Serve("{}");
    const GameRun run = SolvingTour();
    ExpectCleanExit(run);
    ExpectAdsReady(run);
    EXPECT_EQ(LinesStarting(run, QStringLiteral("Tour solves the puzzle")).size(), 2u) << run.Log().toStdString();
    EXPECT_EQ(LinesStarting(run, QStringLiteral("Tour taps NextButton")).size(), 1u) << run.Log().toStdString();
    EXPECT_FALSE(run.Log().contains(u"Tour closes the ad")) << run.Log().toStdString();
    const QStringList opened = Opened(ViewEvents(dataDir.path()));
    EXPECT_EQ(opened.count(kBar), 2) << opened.join(u' ').toStdString();
    EXPECT_FALSE(opened.contains(kAd)) << opened.join(u' ').toStdString();
}

// A scripted game left from its bar closes the ad over it first, then leaves by Home.
TEST_F(TourAdsTest, AScriptedGameClosesTheAdOverItsBarBeforeLeavingByHome)
{
    Serve(MediationDocument(0));
    const GameRun run = Run({QStringLiteral("--play"), QStringLiteral("Categories_flowers_01"),
        QStringLiteral("--pattern"), QStringLiteral("6_36"), QStringLiteral("--autoplay")});
    ExpectCleanExit(run);
    ExpectAdsReady(run);
    const std::vector<qsizetype> closes = LinesStarting(run, QStringLiteral("AutoPlayer closes the ad"));
    const std::vector<qsizetype> leaves = LinesStarting(run, QStringLiteral("AutoPlayer leaves the finished game"));
    ASSERT_EQ(closes.size(), 1u) << run.Log().toStdString();
    ASSERT_EQ(leaves.size(), 1u) << run.Log().toStdString();
    EXPECT_LT(closes[0], leaves[0]);
    const std::vector<ViewEvent> events = ViewEvents(dataDir.path());
    const std::vector<QStringList> openAtAds = OpenAtEachAd(events);
    ASSERT_EQ(openAtAds.size(), 1u) << Opened(events).join(u' ').toStdString();
    ASSERT_FALSE(openAtAds[0].isEmpty());
    EXPECT_EQ(openAtAds[0].back(), kBar);
    EXPECT_EQ(Opened(events).back(), QStringLiteral("CategoriesView")) << "Home reached past the closed ad";
}

} // namespace
