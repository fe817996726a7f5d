#include "support/ConsentGiven.h"
#include "support/ContentServer.h"
#include "support/GameProcess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 120000;
const QString kDocument = QStringLiteral("remote-config.json");
const QString kAddedPicture = QStringLiteral("Categories/flowers/added.jpg");
const QString kAddedPuzzle = QStringLiteral("Categories_flowers_added");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The shipped catalogue with its first category renamed and a puzzle put in
// front of it whose picture is on the content server.
QByteArray RenamedCatalogueText(const QString& name)
{
    QJsonObject catalogue
        = QJsonDocument::fromJson(ReadAll(QStringLiteral(":/assets/config/CategoriesConfig.json"))).object();
    catalogue.remove(QStringLiteral("$type"));
    QJsonArray categories = catalogue.value(u"Items").toArray();
    QJsonObject first = categories.first().toObject();
    first[QStringLiteral("name")] = name;
    QJsonArray puzzles = first.value(u"puzzles").toArray();
    QJsonObject added = puzzles.first().toObject();
    added[QStringLiteral("name")] = QStringLiteral("Added");
    added[QStringLiteral("image")] = kAddedPicture;
    added[QStringLiteral("locked")] = false;
    puzzles.prepend(added);
    first[QStringLiteral("puzzles")] = puzzles;
    categories[0] = first;
    catalogue[QStringLiteral("Items")] = categories;
    return QJsonDocument(catalogue).toJson(QJsonDocument::Compact);
}

QByteArray Jpeg()
{
    QImage picture(512, 512, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

QString NobodyListening()
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

// The index of the first log line that starts with `start` (ends with `end`); -1 if none does.
qsizetype LineStarting(const GameRun& run, const QString& start, const QString& end = QString())
{
    for (qsizetype i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].startsWith(start) && run.lines[i].endsWith(end))
            return i;
    return -1;
}

// The real game, headless and unthrottled, with its remote configuration and
// content on a server of the test's own. The data folder sits in a folder of
// its own, so that anything written beside it shows.
class RemoteConfigAppTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid() && served.isValid());
        dataDir = QDir(outside.path()).filePath(QStringLiteral("data"));
        // The runs without a scripted player would sit on the consent screen.
        ASSERT_TRUE(GiveConsent(dataDir));
        WriteAll(QDir(served.path()).filePath(kAddedPicture), Jpeg());
        server = std::make_unique<ContentServer>(served.path());
        ASSERT_TRUE(server->Start());
    }

    void Serve(const QByteArray& document) { WriteAll(QDir(served.path()).filePath(kDocument), document); }

    QString DocumentUrl() const { return server->BaseUrl() + u'/' + kDocument; }

    GameRun Run(const QString& serverUrl, const QStringList& arguments)
    {
        return RunGameProcess(dataDir,
            QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled"),
                QStringLiteral("--remote-config-url"), serverUrl + kDocument, QStringLiteral("--content-url"),
                serverUrl}
                + arguments,
            kRunTimeoutMs);
    }

    // Three seconds of game time on the given puzzle, cut 6 x 6 when new.
    GameRun Play(const QString& serverUrl, const QString& puzzle)
    {
        return Run(serverUrl,
            {QStringLiteral("--quit-after"), QStringLiteral("3"), QStringLiteral("--play"), puzzle,
                QStringLiteral("--pattern"), QStringLiteral("6_36")});
    }

    QString ServerUrl() const { return server->BaseUrl() + u'/'; }

    QTemporaryDir outside;
    QTemporaryDir served;
    QString dataDir;
    std::unique_ptr<ContentServer> server;
};

// Run 1 fetches a catalogue that renames a category and adds a puzzle: the
// tour, once on the categories screen, finds the category by its new name and
// plays the new puzzle. Run 2, with the server gone, starts on the cached
// catalogue before its first screen: the new puzzle can be played at once.
TEST_F(RemoteConfigAppTest, AFetchedCatalogueShowsOnLaterScreensAndTheNextRunStartsOnIt)
{
    Serve(QJsonDocument(QJsonObject{{QStringLiteral("CategoriesConfig"),
                            QString::fromUtf8(RenamedCatalogueText(QStringLiteral("Blossoms")))}})
              .toJson(QJsonDocument::Compact));
    const GameRun tour = Run(
        ServerUrl(), {QStringLiteral("--autoplay"), QStringLiteral("--tour-category"), QStringLiteral("Blossoms")});
    ExpectCleanExit(tour);
    EXPECT_EQ(server->Count(u'/' + kDocument), 1);
    EXPECT_TRUE(tour.Has(QStringLiteral("Tour visits the category Blossoms"))) << tour.Log().toStdString();
    EXPECT_TRUE(tour.HasStart(QStringLiteral("AutoPlayer plays %1: ").arg(kAddedPuzzle))) << tour.Log().toStdString();

    server.reset();
    const GameRun next = Play(NobodyListening(), kAddedPuzzle);
    ExpectCleanExit(next);
    EXPECT_TRUE(next.HasStart(QStringLiteral("--play %1: ").arg(kAddedPuzzle))) << next.Log().toStdString();
    const qsizetype applied = LineStarting(next, QStringLiteral("Info FetchTime "));
    ASSERT_GE(applied, 0) << next.Log().toStdString();
    const qsizetype finished
        = LineStarting(next, QStringLiteral("Frame "), QStringLiteral(" - Finish task RemoteConfigTask"));
    ASSERT_GE(finished, 0) << next.Log().toStdString();
    EXPECT_LT(applied, finished) << "applied inside the boot step";
}

// A 10 MB document is refused whole as it arrives: nothing is activated, the
// shipped catalogue stays (its first puzzle plays, the document's would not).
TEST_F(RemoteConfigAppTest, ATenMegabyteDocumentIsRefusedWhole)
{
    const QByteArray padding(10 << 20, 'a');
    Serve("{\"CategoriesConfig\":\"" + RenamedCatalogueText(QStringLiteral("Blossoms")).replace("\"", "\\\"")
        + "\",\"Padding\":\"" + padding + "\"}");
    const GameRun run = Play(ServerUrl(), QStringLiteral("Categories_flowers_01"));
    ExpectCleanExit(run);
    EXPECT_TRUE(run.Has(QStringLiteral("Remote configuration from %1 refused whole: the document is larger than "
                                       "1048576 bytes")
                            .arg(DocumentUrl())))
        << run.Log().toStdString();
    EXPECT_EQ(LineStarting(run, QStringLiteral("Info FetchTime ")), -1) << "nothing applied";
    EXPECT_FALSE(QFile::exists(QDir(dataDir).filePath(QStringLiteral("RemoteConfig/Activated.json"))));
    const QJsonObject fetched
        = QJsonDocument::fromJson(ReadAll(QDir(dataDir).filePath(QStringLiteral("RemoteConfig/Fetched.json"))))
              .object();
    EXPECT_EQ(fetched.value(u"status").toInt(-1), 1);
    EXPECT_TRUE(fetched.value(u"values").toArray().isEmpty());
}

// Good keys apply beside bad ones; each bad one is skipped with its line, and
// none makes the game read or write outside its folders or ask for anything
// but the document, the new picture and the house ads' listing.
TEST_F(RemoteConfigAppTest, BadKeysAreSkippedOneByOneAndNothingOutsideIsTouched)
{
    WriteAll(QDir(outside.path()).filePath(QStringLiteral("outside.bundle")), "not for the game");
    const QJsonObject document{
        {QStringLiteral("AssetsConfig"), QStringLiteral(R"({"remoteUrl":"file:///etc/"})")},
        {QStringLiteral("BGMConfig"),
            QStringLiteral(R"({"items":[{"id":"x","name":"X","uri":"../../outside.bundle"}]})")},
        {QStringLiteral("RateMeConfig"), QStringLiteral(R"({"titleEnjoying":"Hi","numberDays":"three"})")},
        {QStringLiteral("NoSuchConfig"), QStringLiteral("{}")},
        {QStringLiteral("CategoriesConfig"), QString::fromUtf8(RenamedCatalogueText(QStringLiteral("Blossoms")))},
    };
    Serve(QJsonDocument(document).toJson(QJsonDocument::Compact));
    const GameRun first = Play(ServerUrl(), QStringLiteral("Categories_flowers_01"));
    ExpectCleanExit(first);
    for (const QString& line :
        {QStringLiteral("Couldn't match data by type AssetsConfig"),
            QStringLiteral("Remote value of BGMConfig refused: items[0].uri: Refused content URI ../../outside.bundle"),
            QStringLiteral("Remote value of RateMeConfig refused: numberDays: expected an integer"),
            QStringLiteral("Couldn't match data by type NoSuchConfig")})
        EXPECT_TRUE(first.Has(line)) << line.toStdString() << "\n" << first.Log().toStdString();

    // The catalogue applied: the next run plays its new puzzle straight away.
    const GameRun next = Play(ServerUrl(), kAddedPuzzle);
    ExpectCleanExit(next);
    EXPECT_TRUE(next.HasStart(QStringLiteral("--play %1: ").arg(kAddedPuzzle))) << next.Log().toStdString();

    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList{QStringLiteral("data"), QStringLiteral("outside.bundle")}));
    EXPECT_EQ(ReadAll(QDir(outside.path()).filePath(QStringLiteral("outside.bundle"))), "not for the game");
    // Beside them only the house ads' listing, which the ads network asks this content server for.
    for (const QString& path : server->Paths())
        EXPECT_TRUE(path == u'/' + kDocument || path == u'/' + kAddedPicture || path == u"/Ads/HouseAds.json")
            << path.toStdString();
    EXPECT_EQ(server->Count(u'/' + kAddedPicture), 1);
}

TEST_F(RemoteConfigAppTest, AnAddressThatIsNoWebAddressIsAnErrorWithExitCodeTwo)
{
    for (const QString& url : {QStringLiteral("file:///etc/passwd"), QStringLiteral("127.0.0.1:8000/remote.json"),
             QStringLiteral("http://")}) {
        const GameRun run = RunGameProcess(dataDir,
            {QStringLiteral("--headless"), QStringLiteral("--remote-config-url"), url, QStringLiteral("--quit-after"),
                QStringLiteral("1")},
            kRunTimeoutMs);
        ASSERT_TRUE(run.finished) << url.toStdString();
        EXPECT_EQ(run.exitCode, 2) << url.toStdString() << "\n" << run.Log().toStdString();
        EXPECT_TRUE(run.Log().contains(QStringLiteral("--remote-config-url takes an http:// or https:// address")));
        EXPECT_EQ(QDir(QDir(dataDir).filePath(QStringLiteral("Data"))).entryList(QDir::Files),
            QStringList{QStringLiteral("Meridian_GDPRData.json")})
            << "nothing started: only the consent given before is there";
    }
}

} // namespace
