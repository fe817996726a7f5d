/*
 * Checks that AssetBundleRequest turns a content file into an opened bundle, and that a request
 * which fails does not stay in the cache. The bytes come through a file request of their own, so
 * bytes that were read but are no bundle fail the bundle request alone. A bundle that loads is
 * shared: asking again gives the same request.
 */
#include "requests/RequestTest.h"

#include "framework/registry/Caching.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/storage/DataPaths.h"
#include "requests/AssetBundleRequest.h"
#include "requests/FileRequest.h"

#include <QFile>

class BundleRequestTest : public RequestTest {};

TEST_F(BundleRequestTest, FailuresLeaveTheCache)
{
    const QString broken = QStringLiteral("Music/broken.bundle");
    const QString missing = QStringLiteral("Music/missing.bundle");
    PutBuiltIn(broken, "these bytes are not a resource file");
    const auto notABundle = AssetBundleRequest::Request(broken);
    // This one was put nowhere, neither in a folder nor on the server, so it fails for want of
    // bytes, before there is a bundle to open.
    const auto absent = AssetBundleRequest::Request(missing);
    ASSERT_TRUE(WaitFor([&] { return notABundle->IsFinished() && absent->IsFinished(); }));

    EXPECT_EQ(notABundle->ErrorMessage(), QStringLiteral("Load AssetBundle Fail"));
    EXPECT_EQ(absent->ErrorMessage(), QStringLiteral("File Not Found"));
    EXPECT_FALSE(notABundle->Bundle());
    EXPECT_FALSE(Caching::Contains(AssetBundleRequest::Key(broken)));
    EXPECT_FALSE(Caching::Contains(AssetBundleRequest::Key(missing)));
    // The bytes themselves were fine: their file request stays.
    EXPECT_TRUE(FileRequest::Make(broken)->IsSuccess());
}

TEST_F(BundleRequestTest, AShippedBundleLoadsOnceAndListsItsAssets)
{
    // The game's own built-in content, beside the test executable.
    DataPaths::SetContentFolder(QString());
    const QString uri = QStringLiteral("Music/track_01.bundle");
    ASSERT_TRUE(QFile::exists(DataPaths::ContentFolder() + u'/' + uri));

    const auto request = AssetBundleRequest::Request(uri);
    ASSERT_TRUE(WaitFinished(request));
    ASSERT_TRUE(request->IsSuccess()) << request->ErrorMessage().toStdString();
    const std::shared_ptr<AssetBundle> bundle = request->Bundle();
    // Asserted, not expected, because first() below must not be called on an empty list.
    ASSERT_FALSE(bundle->AllAssetNames().isEmpty());
    QFile asset(bundle->AssetPath(bundle->AllAssetNames().first()));
    ASSERT_TRUE(asset.open(QIODevice::ReadOnly));
    EXPECT_GT(asset.size(), 0);
    EXPECT_EQ(AssetBundleRequest::Request(uri), request);
    // The bundle is built-in content, so the server is not asked at all.
    EXPECT_EQ(Server().TotalCount(), 0);
}
