/*
 * Checks where the bytes of a content URI come from: the built-in folder, then the downloaded
 * content, then one transfer from the server, which is stored as a downloaded file. FileRequest
 * draws on a LoadFileRequest for the two local places and a DownloadFileRequest for the transfer.
 * Requests are shared through Caching by a key made from the URI: failed downloads and file
 * requests leave it so that a later Make tries again, while a failed local load stays. Tests place
 * files and server answers first, then make requests, run frames until they finish and compare
 * bytes, messages, cache entries and transfer counts.
 */
#include "requests/RequestTest.h"

#include "database/records/Database.h"
#include "framework/registry/Caching.h"
#include "platform/storage/DataPaths.h"
#include "requests/AssetLocation.h"
#include "requests/AssetsConfig.h"
#include "requests/DownloadFileRequest.h"
#include "requests/FileRequest.h"
#include "requests/LoadFileRequest.h"
#include "requests/TextureRequest.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

namespace {

// The server counts and sets behaviour by path, which is the URI with a leading slash, so these
// two must change together.
const QString kUri = QStringLiteral("Categories/Animals/01.jpg");
const QString kPath = QStringLiteral("/Categories/Animals/01.jpg");

} // namespace

class FileRequestTest : public RequestTest {};

TEST_F(FileRequestTest, TwoRequestsForOneUriShareOneTransferAndStoreTheFile)
{
    PutOnServer(kUri, "from the server");
    const auto first = FileRequest::Make(kUri);
    const auto second = FileRequest::Make(kUri);
    EXPECT_EQ(first, second);
    // Still open, so the second Make joined a request under way and was not merely handed a
    // finished result.
    EXPECT_FALSE(first->IsFinished());

    ASSERT_TRUE(WaitFinished(first));
    EXPECT_EQ(first->Bytes(), QByteArray("from the server"));
    EXPECT_EQ(Server().Count(kPath), 1);
    EXPECT_EQ(ReadAll(AssetLocation::GetDownloadedUri(kUri)), QByteArray("from the server"));
    // A succeeded request keeps answering for the run: no second transfer.
    EXPECT_EQ(FileRequest::Make(kUri), first);
    // The download underneath is still cached too. Without that, a new one would find the file on
    // disk and fail with "Already download".
    EXPECT_EQ(DownloadFileRequest::Make(kUri)->Bytes(), QByteArray("from the server"));
    // A few frames give an unwanted second transfer time to reach the server before the count is
    // read again.
    RunFrames(3);
    EXPECT_EQ(Server().Count(kPath), 1);
}

// Where the bytes of one URI come from, given where the file is.
struct SourceCase {
    // The three flags say where the file is put; each place gets different bytes, so the bytes
    // that come back name their source.
    const char* name;
    bool builtIn;
    bool downloaded;
    bool onServer;
    QByteArray expected; // empty: the request fails
    // Counts what reaches the server, answered with a file or not: the "Nowhere" case expects 1,
    // because the server is asked before the request gives up.
    int transfers;
};

class FileRequestSourceTest : public FileRequestTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(FileRequestSourceTest, TakesBuiltInThenDownloadedThenServer)
{
    const SourceCase& c = GetParam();
    if (c.builtIn)
        PutBuiltIn(kUri, "built-in");
    if (c.downloaded)
        PutDownloaded(kUri, "downloaded");
    if (c.onServer)
        PutOnServer(kUri, "server");

    const auto request = FileRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(request));
    EXPECT_EQ(Server().Count(kPath), c.transfers);
    if (c.expected.isEmpty()) {
        EXPECT_EQ(request->ErrorMessage(), QStringLiteral("File Not Found"));
        EXPECT_FALSE(request->Bytes());
        EXPECT_FALSE(Caching::Contains(FileRequest::Key(kUri)));
    } else {
        EXPECT_EQ(request->Bytes(), c.expected);
        EXPECT_TRUE(request->ErrorMessage().isEmpty());
        EXPECT_TRUE(Caching::Contains(FileRequest::Key(kUri)));
    }
}

// The cases take the sources away one by one from the front, so each place is seen to win over the
// ones after it.
INSTANTIATE_TEST_SUITE_P(Sources, FileRequestSourceTest,
    testing::Values(SourceCase{"Everywhere", true, true, true, "built-in", 0},
        SourceCase{"DownloadedAndServer", false, true, true, "downloaded", 0},
        SourceCase{"ServerOnly", false, false, true, "server", 1}, SourceCase{"Nowhere", false, false, false, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRequestTest, AlreadyDownloadedFailsAtOnceWithoutContactingTheServer)
{
    PutDownloaded(kUri, "downloaded");
    PutOnServer(kUri, "server");
    // No frame is run before the checks: the download has to fail inside Make itself.
    const auto download = DownloadFileRequest::Make(kUri);
    EXPECT_EQ(download->ErrorMessage(), QStringLiteral("Already download"));
    EXPECT_FALSE(Caching::Contains(DownloadFileRequest::Key(kUri)));
    // `download` is still held here, so the new request cannot get the same address by chance and
    // the comparison is meaningful.
    EXPECT_NE(DownloadFileRequest::Make(kUri), download);

    const auto file = FileRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(file));
    EXPECT_EQ(file->Bytes(), QByteArray("downloaded"));
    EXPECT_EQ(Server().TotalCount(), 0);
}

TEST_F(FileRequestTest, AFailedResponseLetsTheNextRequestTryAgain)
{
    PutOnServer(kUri, "server");
    Server().SetBehaviour(kPath, ContentServer::Behaviour::NotFound);
    // Made before the file request so that the test holds the very download the file request then
    // uses; the count of 1 below shows that they share it.
    const auto download = DownloadFileRequest::Make(kUri);
    const auto file = FileRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(file));
    EXPECT_EQ(download->ErrorMessage(), QStringLiteral("Not Found"));
    EXPECT_EQ(file->ErrorMessage(), QStringLiteral("File Not Found"));
    EXPECT_FALSE(Caching::Contains(DownloadFileRequest::Key(kUri)));
    EXPECT_FALSE(Caching::Contains(FileRequest::Key(kUri)));
    // The failed local load stays, yet it does not block the retry: the next file request takes
    // its failure as given and goes on to a new download.
    EXPECT_TRUE(Caching::Contains(LoadFileRequest::Key(kUri)));
    EXPECT_EQ(Server().Count(kPath), 1);

    Server().SetBehaviour(kPath, ContentServer::Behaviour::Serve);
    const auto retry = FileRequest::Make(kUri);
    EXPECT_NE(retry, file);
    ASSERT_TRUE(WaitFinished(retry));
    EXPECT_EQ(retry->Bytes(), QByteArray("server"));
    // One transfer for the refused attempt and one for the retry.
    EXPECT_EQ(Server().Count(kPath), 2);
}

TEST_F(FileRequestTest, AFailedLocalLoadStaysCachedWithItsPath)
{
    const auto load = LoadFileRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(load));
    // The message names the downloaded path, the last of the two local places tried, not the
    // built-in one.
    const QString downloaded = DataFolder() + QStringLiteral("/DownloadContent/") + kUri;
    EXPECT_EQ(load->ErrorMessage(), QStringLiteral("File not found in ") + downloaded);

    // It keeps its answer even once the file is there.
    PutDownloaded(kUri, "late");
    // The cached failure is returned without looking at the disk again, so a file that appears
    // later is not seen through this request.
    EXPECT_EQ(LoadFileRequest::Make(kUri), load);
    EXPECT_FALSE(load->IsSuccess());
}

TEST_F(FileRequestTest, PlatformTokenIsResolvedInAllThreeLocations)
{
    const QString uri = QStringLiteral("Music/{platform}/track.bundle");
    EXPECT_EQ(AssetLocation::GetBuiltInUri(uri), ContentFolder() + QStringLiteral("/Music/Android/track.bundle"));
    EXPECT_EQ(AssetLocation::GetDownloadedUri(uri),
        DataFolder() + QStringLiteral("/DownloadContent/Music/Android/track.bundle"));
    EXPECT_EQ(AssetLocation::GetRemoteUrl(uri), Server().BaseUrl() + QStringLiteral("/Music/Android/track.bundle"));

    // One file for each of the three locations, stored under the resolved folder name, while the
    // requests below use the token.
    PutBuiltIn(QStringLiteral("A/Android/a.bin"), "a");
    PutDownloaded(QStringLiteral("B/Android/b.bin"), "b");
    PutOnServer(QStringLiteral("C/Android/c.bin"), "c");
    const auto a = FileRequest::Make(QStringLiteral("A/{platform}/a.bin"));
    const auto b = FileRequest::Make(QStringLiteral("B/{platform}/b.bin"));
    const auto c = FileRequest::Make(QStringLiteral("C/{platform}/c.bin"));
    ASSERT_TRUE(WaitFor([&] { return a->IsFinished() && b->IsFinished() && c->IsFinished(); }));
    EXPECT_EQ(a->Bytes(), QByteArray("a"));
    EXPECT_EQ(b->Bytes(), QByteArray("b"));
    EXPECT_EQ(c->Bytes(), QByteArray("c"));
    EXPECT_EQ(Server().Count(QStringLiteral("/C/Android/c.bin")), 1);
    EXPECT_TRUE(AssetLocation::Downloaded(QStringLiteral("C/{platform}/c.bin")));
}

// The address given on the command line wins over the shipped record and a
// remotely replaced one alike; clearing it gives the records their say again.
TEST_F(FileRequestTest, OverriddenContentServerWinsOverEveryRecord)
{
    // The override is set through a static call and would outlive the test. The destructor clears
    // it even when an ASSERT returns early, which is why the guard comes before the first of them.
    struct ClearOverride {
        ~ClearOverride() { AssetsConfig::OverrideRemoteUrl(QString()); }
    } clearOverride;
    // Listening on port 0 picks a free port. The listener lives to the end of the test and never
    // answers, so a transfer sent to this address by mistake cannot succeed.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    Config().remoteUrl = nowhere;
    AssetsConfig replaced;
    replaced.remoteUrl = nowhere;
    // The second record comes from a source of high priority, so the override is measured against
    // the shipped record and one that replaces it.
    Database::AddSource(std::make_shared<DatabaseSource>(
        DatabaseSource::Records{{replaced.Type().id, &replaced}}, DatabaseSource::HIGH_PRIORITY));
    PutOnServer(kUri, "server");

    AssetsConfig::OverrideRemoteUrl(Server().BaseUrl());
    EXPECT_EQ(AssetLocation::GetRemoteUrl(kUri), Server().BaseUrl() + kPath);
    const auto download = DownloadFileRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(download));
    EXPECT_EQ(download->Bytes(), QByteArray("server"));
    EXPECT_EQ(Server().Count(kPath), 1);

    AssetsConfig::OverrideRemoteUrl(QString());
    // `nowhere` ends in a slash already, so the leading slash of kPath is dropped to keep a single
    // one between them.
    EXPECT_EQ(AssetLocation::GetRemoteUrl(kUri), nowhere + kPath.mid(1));
}

TEST_F(FileRequestTest, BaseUrlWithAndWithoutTrailingSlashGiveOneUrl)
{
    PutOnServer(kUri, "server");
    for (const QString& base : {Server().BaseUrl(), Server().BaseUrl() + u'/'}) {
        Config().remoteUrl = base;
        EXPECT_EQ(AssetLocation::GetRemoteUrl(kUri), Server().BaseUrl() + kPath);
        const auto download = DownloadFileRequest::Make(kUri);
        ASSERT_TRUE(WaitFinished(download));
        EXPECT_EQ(download->Bytes(), QByteArray("server")) << base.toStdString();
        // Both traces of the first pass have to go. With the file left, a new download fails as
        // already downloaded; with the cache entry left, Make hands back the old request and the
        // count stays at 1.
        QFile::remove(AssetLocation::GetDownloadedUri(kUri));
        Caching::Remove(DownloadFileRequest::Key(kUri));
    }
    EXPECT_EQ(Server().Count(kPath), 2);
}

TEST(AssetLocationJoin, FollowsPathJoinRules)
{
    // An empty base adds no slash, a base that ends in one gets no second, and a second part that
    // starts with a slash replaces the base altogether.
    EXPECT_EQ(AssetLocation::Join(QString(), "a/b"), QStringLiteral("a/b"));
    EXPECT_EQ(AssetLocation::Join("base", "a/b"), QStringLiteral("base/a/b"));
    EXPECT_EQ(AssetLocation::Join("base/", "a/b"), QStringLiteral("base/a/b"));
    EXPECT_EQ(AssetLocation::Join("base", "/a/b"), QStringLiteral("/a/b"));
}

// Transfers that end without a usable response: each fails, leaves the cache
// and leaves nothing in the downloaded content.
struct TransferCase {
    const char* name;
    ContentServer::Behaviour behaviour;
    // Where the configuration points: at the test server, at a port nobody listens on, or at
    // nothing.
    enum class Base { Server, ClosedPort, Empty } base;
    // Compared as a prefix, since the rest of a message may vary from run to run, as the port
    // does.
    const char* messageStart;
};

class TransferFailureTest : public FileRequestTest, public testing::WithParamInterface<TransferCase> {};

TEST_P(TransferFailureTest, FailsLeavesTheCacheAndWritesNothing)
{
    const TransferCase& c = GetParam();
    // A body of 64 KiB leaves something to cut off midway, so a partly received file would show up
    // in the checks on the folder.
    PutOnServer(kUri, QByteArray(64 * 1024, 'x'));
    Server().SetBehaviour(kPath, c.behaviour);
    if (c.base == TransferCase::Base::ClosedPort) {
        // The listener closes at the end of this block, leaving a port number that was free a
        // moment ago and now refuses connections.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        Config().remoteUrl = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    } else if (c.base == TransferCase::Base::Empty) {
        Config().remoteUrl.clear();
    }

    const auto download = DownloadFileRequest::Make(kUri);
    const auto file = FileRequest::Make(kUri);
    // Waiting for the file request is enough: it ends only after the download it depends on has
    // ended.
    ASSERT_TRUE(WaitFinished(file));
    EXPECT_TRUE(download->ErrorMessage().startsWith(QString::fromUtf8(c.messageStart)))
        << download->ErrorMessage().toStdString();
    EXPECT_EQ(file->ErrorMessage(), QStringLiteral("File Not Found"));
    EXPECT_FALSE(Caching::Contains(DownloadFileRequest::Key(kUri)));
    EXPECT_FALSE(Caching::Contains(FileRequest::Key(kUri)));
    // The whole folder is listed, not just the final path, so a partial file under another name
    // would be found as well.
    EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList());
    EXPECT_FALSE(AssetLocation::Downloaded(kUri));
}

// Each case fails at a different stage: an error answer, no answer, an answer cut off, no
// connection and no address to connect to. The time-out text carries the configured 0.5 s and has
// to follow that setting.
INSTANTIATE_TEST_SUITE_P(Transfers, TransferFailureTest,
    testing::Values(
        TransferCase{"NotFound", ContentServer::Behaviour::NotFound, TransferCase::Base::Server, "Not Found"},
        TransferCase{"ServerNeverAnswers", ContentServer::Behaviour::Hang, TransferCase::Base::Server,
            "Transfer timed out after 0.5 s"},
        TransferCase{"CutHalfWay", ContentServer::Behaviour::HalfBody, TransferCase::Base::Server, "Transfer cut off"},
        TransferCase{
            "NoConnection", ContentServer::Behaviour::Serve, TransferCase::Base::ClosedPort, "No response from"},
        TransferCase{"NoServerConfigured", ContentServer::Behaviour::Serve, TransferCase::Base::Empty,
            "No content server configured"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRequestTest, AFileThatCannotBeWrittenFailsTheDownload)
{
    PutOnServer(kUri, "server");
    // A plain file where the download's folder has to go.
    PutDownloaded(QStringLiteral("Categories"), "in the way");
    const auto download = DownloadFileRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(download));
    EXPECT_TRUE(
        download->ErrorMessage().startsWith(QStringLiteral("Cannot save ") + AssetLocation::GetDownloadedUri(kUri)))
        << download->ErrorMessage().toStdString();
    EXPECT_FALSE(Caching::Contains(DownloadFileRequest::Key(kUri)));
    // The transfer itself went through; it is the saving that failed.
    EXPECT_EQ(Server().Count(kPath), 1);
    // The file in the way is neither replaced nor removed, and no partly written file is left
    // beside it.
    EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList{QStringLiteral("Categories")});
}

TEST_F(FileRequestTest, RefusedUrisFailAtOnceAndTouchNothing)
{
    // Files a refused URI could reach if it were followed.
    QFile secret(DataFolder() + QStringLiteral("/secret.jpg"));
    // The file lies in the data folder, one level above DownloadContent, which is just where
    // "../secret.jpg" would lead.
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    PutOnServer(QStringLiteral("secret.jpg"), "secret");

    // The list covers steps to the parent, plain and behind a folder or the token, absolute paths,
    // backslashes, a drive letter, full URLs and the empty URI. In "Categories/../../secret.jpg"
    // the first ".." only cancels "Categories"; the second one leaves the folder.
    const QString refused[] = {
        QStringLiteral("../secret.jpg"),
        QStringLiteral("Categories/../../secret.jpg"),
        QStringLiteral("{platform}/../../secret.jpg"),
        QStringLiteral(".."),
        QStringLiteral("/etc/hostname"),
        QStringLiteral("Categories\\..\\..\\secret.jpg"),
        QStringLiteral("C:/secret.jpg"),
        QStringLiteral("http://127.0.0.1:%1/secret.jpg").arg(Server().Port()),
        QStringLiteral("file:///etc/hostname"),
        QString(),
    };
    for (const QString& uri : refused) {
        SCOPED_TRACE(uri.toStdString());
        // The message ends with the URI exactly as given, the token unresolved, and is the same
        // for each kind of request.
        const QString message = QStringLiteral("Refused content URI ") + uri;
        EXPECT_EQ(AssetLocation::Refusal(uri), message);
        EXPECT_TRUE(AssetLocation::GetBuiltInUri(uri).isEmpty());
        EXPECT_TRUE(AssetLocation::GetDownloadedUri(uri).isEmpty());
        EXPECT_TRUE(AssetLocation::GetRemoteUrl(uri).isEmpty());
        EXPECT_FALSE(AssetLocation::Downloaded(uri));
        // Failed before any frame, so no read or transfer was ever started.
        EXPECT_EQ(LoadFileRequest::Make(uri)->ErrorMessage(), message);
        EXPECT_EQ(DownloadFileRequest::Make(uri)->ErrorMessage(), message);
        EXPECT_EQ(FileRequest::Make(uri)->ErrorMessage(), message);
        EXPECT_EQ(TextureRequest::Request(uri, TextureSize::Small)->ErrorMessage(), message);
    }
    // A transfer started in spite of the refusal would need frames to show, so some are run before
    // the server and the folder are checked.
    RunFrames(5);
    EXPECT_EQ(Server().TotalCount(), 0);
    // Not even the folder for downloads is created for a refused URI.
    EXPECT_FALSE(QDir(DownloadFolder()).exists());

    // Dots inside a name are not a ".." segment.
    EXPECT_FALSE(AssetLocation::Refusal(QStringLiteral("Categories/a..b/..jpg")));
}

TEST_F(FileRequestTest, PackagedBuiltInPathThatCannotBeOpenedFallsThroughToDownloaded)
{
    // The packaged form of the built-in folder; the desktop client cannot open it.
    DataPaths::SetContentFolder(QStringLiteral("jar:file:///nowhere/game.apk!/assets"));
    PutDownloaded(kUri, "downloaded");
    const auto load = LoadFileRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(load));
    // The load does not stop at the first place that fails to open; it reports the bytes of the
    // second as a plain success.
    EXPECT_EQ(load->Bytes(), QByteArray("downloaded"));
}

// Content file names are outside text: every character is taken literally on
// its way to the server, into the downloaded content and into cache keys.
struct LiteralUriCase {
    const char* name;
    const char* uri;
    // Percent-encoded, unlike `uri`: the server decodes it, so its count below is looked up by the
    // literal name.
    const char* remotePath; // as sent on the wire, after the base URL
};

class LiteralUriTest : public FileRequestTest, public testing::WithParamInterface<LiteralUriCase> {};

TEST_P(LiteralUriTest, ReachesTheServerAndTheDiskUnchanged)
{
    const LiteralUriCase& c = GetParam();
    const QString uri = QString::fromUtf8(c.uri);
    PutOnServer(uri, "literal");
    EXPECT_EQ(AssetLocation::GetRemoteUrl(uri), Server().BaseUrl() + QString::fromUtf8(c.remotePath));

    const auto file = FileRequest::Make(uri);
    ASSERT_TRUE(WaitFinished(file));
    EXPECT_EQ(file->Bytes(), QByteArray("literal")) << file->ErrorMessage().toStdString();
    EXPECT_EQ(Server().Count(u'/' + uri), 1);
    // The path on disk is the raw URI, with none of the encoding used on the wire.
    EXPECT_EQ(ReadAll(DownloadFolder() + u'/' + uri), QByteArray("literal"));
    EXPECT_EQ(FileRequest::Key(uri), QStringLiteral("file_") + uri);
    // The texture key adds the size and the format to the URI: for "Categories/Animals/01.jpg" at
    // 2 x 3 it is "texture_request_Categories/Animals/01.jpg_2_3_ARGB32".
    EXPECT_EQ(TextureRequest::Key(uri, {2, 3}, TextureFormat::ARGB32),
        QStringLiteral("texture_request_") + uri + QStringLiteral("_2_3_ARGB32"));
}

// Each name holds something a URL or a text template would treat specially: "%1" and "%2" look
// like QString::arg places, "#" starts a fragment, "?" starts a query, and "%20" would turn into a
// space if it were not sent as "%2520".
INSTANTIATE_TEST_SUITE_P(Names, LiteralUriTest,
    testing::Values(
        LiteralUriCase{"PercentAndDigit", "Categories/50%1 off/01%2.jpg", "/Categories/50%251%20off/01%252.jpg"},
        LiteralUriCase{"Hash", "Categories/No#1/01.jpg", "/Categories/No%231/01.jpg"},
        LiteralUriCase{"QuestionMark", "Categories/Why?/01.jpg", "/Categories/Why%3F/01.jpg"},
        LiteralUriCase{"EncodedSpace", "Categories/a%20b/01.jpg", "/Categories/a%2520b/01.jpg"},
        LiteralUriCase{"PlainName", "Categories/Animals/01.jpg", "/Categories/Animals/01.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

// The client opens at most six connections to one server; the rest wait for a
// free one. A healthy but slow server answers each within the time-out, so
// waiting for a connection must not count against a transfer.
TEST_F(FileRequestTest, MoreParallelDownloadsThanConnectionsAllFinishFromASlowServer)
{
    constexpr int kDownloads = 10;
    // Each answer takes 0.6 of the time-out, so the last four wait in the queue
    // for longer than a whole time-out; a second of time-out leaves a loaded
    // machine room for the rest.
    Config().timeoutSeconds = 1;
    // Six answers arrive after about 0.6 s and the other four after about 1.2 s, past the time-out
    // of 1 s if it were counted from the moment of the request.
    Server().SetSlowDelay(600);
    std::vector<std::shared_ptr<DownloadFileRequest>> downloads;
    for (int i = 0; i < kDownloads; ++i) {
        const QString uri = QStringLiteral("Categories/Slow/%1.jpg").arg(i, 2, 10, QChar(u'0'));
        // Each file has its own name, "00.jpg" to "09.jpg", and its own URI as its body, so no two
        // requests are shared and swapped answers would be noticed.
        PutOnServer(uri, uri.toUtf8());
        Server().SetBehaviour(u'/' + uri, ContentServer::Behaviour::Slow);
        downloads.push_back(DownloadFileRequest::Make(uri));
    }
    ASSERT_TRUE(WaitFor([&] {
        return std::all_of(downloads.begin(), downloads.end(), [](const auto& d) { return d->IsFinished(); });
    }));
    for (const auto& download : downloads) {
        SCOPED_TRACE(download->Uri().toStdString());
        EXPECT_EQ(download->Bytes(), download->Uri().toUtf8()) << download->ErrorMessage().toStdString();
    }
    // Exactly one transfer for each download: none was given up and sent again.
    EXPECT_EQ(Server().TotalCount(), kDownloads);
}
