#include "requests/DownloadBodyTest.h"

#include "requests/DownloadBundleRequest.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kUri = QStringLiteral("Music/track_03.bundle");

// The repository's served music bundle.
QByteArray ServedBundle()
{
    QFile file(QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
        + QStringLiteral("/../../content-server/Music/track_03.bundle")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BundleDownloadTest : public DownloadBodyTest {};

// A bundle download keeps what the server sent only if it opens as a bundle;
// anything else fails, leaves no file behind and leaves the cache.
TEST_P(BundleDownloadTest, KeepsOnlyBytesThatOpenAsABundle)
{
    ExpectKeptOnlyAsTheCaseSays<DownloadBundleRequest>(kUri, QStringLiteral("Not an asset bundle: "));
}

INSTANTIATE_TEST_SUITE_P(Bodies, BundleDownloadTest,
    testing::Values(BodyCase{"Bundle", ServedBundle(), true},
        BodyCase{"ErrorPage", "<html><body>Service unavailable</body></html>", false},
        BodyCase{"Empty", QByteArray(), false}, BodyCase{"CutShort", ServedBundle().left(400), false}),
    DownloadBodyTest::CaseName);

} // namespace
