#include "requests/RequestTest.h"

#include "requests/AssetLocation.h"
#include "requests/DownloadBundleRequest.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace {

const QString kUri = QStringLiteral("Music/track_03.bundle");

// The repository's served music bundle.
QByteArray ServedBundle()
{
    QFile file(QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
        + QStringLiteral("/../../content-server/Music/track_03.bundle")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct BodyCase {
    const char* name;
    QByteArray body;
    bool kept;
};

class BundleDownloadTest : public RequestTest, public testing::WithParamInterface<BodyCase> {};

// A bundle download keeps what the server sent only if it opens as a bundle;
// anything else fails, leaves no file behind and leaves the cache.
TEST_P(BundleDownloadTest, KeepsOnlyBytesThatOpenAsABundle)
{
    const BodyCase& test = GetParam();
    PutOnServer(kUri, test.body);

    const auto request = DownloadBundleRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(request));
    EXPECT_EQ(request->IsSuccess(), test.kept) << request->ErrorMessage().toStdString();
    EXPECT_EQ(AssetLocation::Downloaded(kUri), test.kept);
    if (test.kept) {
        EXPECT_EQ(ReadAll(AssetLocation::GetDownloadedUri(kUri)), test.body);
    } else {
        EXPECT_EQ(request->ErrorMessage(), QStringLiteral("Not an asset bundle: ") + kUri);
        EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList());
        EXPECT_FALSE(Caching::Contains(DownloadBundleRequest::Key(kUri)));
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, BundleDownloadTest,
    testing::Values(BodyCase{"Bundle", ServedBundle(), true},
        BodyCase{"ErrorPage", "<html><body>Service unavailable</body></html>", false},
        BodyCase{"Empty", QByteArray(), false}, BodyCase{"CutShort", ServedBundle().left(400), false}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

} // namespace
