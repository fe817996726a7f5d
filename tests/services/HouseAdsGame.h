#pragma once

#include "support/ContentServer.h"
#include "support/ShippedGame.h"

#include "catalogue/result/NextActionView.h"
#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "framework/registry/Ref.h"
#include "jigsaw/result/NextActionArgument.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/log/Log.h"
#include "platform/net/HttpGet.h"
#include "requests/AssetsConfig.h"
#include "services/ads/AdSdkNetwork.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/Mediation.h"
#include "services/ads/MediationConfig.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// The shipped game with its ads booted against a real content server on
// 127.0.0.1 that lists one house ad, a plain magenta picture. The between-puzzles
// placement shows at every request unless a test sets its interval.
class HouseAdsGameTest : public ShippedGameTest {
protected:
    static inline const QString kListing = QStringLiteral("/Ads/HouseAds.json");
    static inline const QString kInterstitialUnit = QStringLiteral("test-interstitial");
    static inline const QColor kAdColour = QColor(255, 0, 255);
    static inline const QString kAdText = QStringLiteral("Play the new puzzles");
    static inline const QString kPuzzle = QStringLiteral("Categories_flowers_01");

    void SetUp() override
    {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(served.isValid());
        WriteAll(QDir(served.path()).filePath(QStringLiteral("Ads/HouseAds.json")),
            QStringLiteral(R"({"ads": [{"picture": "magenta.png", "text": "%1"}]})").arg(kAdText).toUtf8());
        WriteAll(QDir(served.path()).filePath(QStringLiteral("Ads/magenta.png")), Picture(kAdColour));
        server = std::make_unique<ContentServer>(served.path());
        ASSERT_TRUE(server->Start());
        assetsConfig.remoteUrl = server->BaseUrl() + u'/';
        mediationConfig.placements = {{QStringLiteral("between_puzzles"), true, 0}};
        mediationConfig.adSdkConfig = {QStringLiteral("test-rewarded"), kInterstitialUnit};
    }

    void TearDown() override
    {
        HouseAdsSdk::Instance().WaitForEvents();
        ShippedGameTest::TearDown();
        server.reset();
    }

    // The records with the test's server and placements, then the boot step that makes the ads.
    void Boot()
    {
        LoadRecords();
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{
                {mediationConfig.Type().id, &mediationConfig}, {assetsConfig.Type().id, &assetsConfig}},
            DatabaseSource::HIGH_PRIORITY));
        RunBootTask(QStringLiteral("CreateAds"));
        Step();
        mediation = Ref::Find<Mediation>();
        ASSERT_TRUE(mediation);
        network = mediation->findChild<AdSdkNetwork*>();
        ASSERT_TRUE(network);
    }

    bool WaitForInterstitial()
    {
        return WaitFor([this] { return network->InterstitialReady(); });
    }

    // Opens the bar and steps until it has slid in.
    NextActionView* OpenBar()
    {
        const ViewBuilderPtr builder = Views::AddView<NextActionView>(NextActionArgument::Make(kPuzzle));
        const bool open = StepUntil([&builder] { return builder->view && !builder->adding.IsRunning(); });
        return open ? qobject_cast<NextActionView*>(builder->view.data()) : nullptr;
    }

    HouseAdView* Ad() const { return FindOpenView<HouseAdView>(QString::fromUtf8(HouseAdView::kViewName)); }
    HouseAdView* WaitForAd()
    {
        StepUntil([this] {
            const ViewBuilderPtr builder = Views::FindBuilder(QString::fromUtf8(HouseAdView::kViewName));
            return builder && builder->view && !builder->adding.IsRunning();
        });
        return Ad();
    }

    // Zero-time frames, with real time for the sockets, until `done`: the
    // game clock stands still while answers and the SDK's events come in.
    bool WaitStill(const std::function<bool()>& done)
    {
        for (int i = 0; i < 2000 && !done(); ++i) {
            QEventLoop pause;
            QTimer::singleShot(1, &pause, &QEventLoop::quit);
            pause.exec();
            Step(0.0f);
        }
        return done();
    }

    // Everything the SDK raised so far has been queued, then one frame runs the queue.
    void DrainEvents()
    {
        HouseAdsSdk::Instance().WaitForEvents();
        Step(0.0f);
    }

    // Taps the ad's close control, lets the ad go and runs what its closing
    // raised, without game time passing.
    void CloseAd()
    {
        const QPointer<HouseAdView> ad = Ad();
        ASSERT_TRUE(ad);
        finger->Click(CentreOf(ad, "AdCloseButton"));
        // Unloaded only once it has told the SDK that it closed.
        ASSERT_TRUE(WaitStill([&ad] { return !ad; }));
        DrainEvents();
    }

    static QByteArray Picture(QColor colour)
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QTemporaryDir served;
    std::unique_ptr<ContentServer> server;
    AssetsConfig assetsConfig;
    MediationConfig mediationConfig;
    Mediation* mediation = nullptr;
    AdSdkNetwork* network = nullptr;
};
