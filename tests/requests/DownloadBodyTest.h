#pragma once

#include "requests/RequestTest.h"

#include "framework/registry/Caching.h"
#include "requests/AssetLocation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

// One body the server answers a download with, and whether the download keeps it.
struct BodyCase {
    const char* name;
    QByteArray body;
    bool kept;
};

// A download of what the server holds, one body of a table at a time.
class DownloadBodyTest : public RequestTest, public testing::WithParamInterface<BodyCase> {
public:
    static std::string CaseName(const testing::TestParamInfo<BodyCase>& info) { return info.param.name; }

protected:
    // Downloads `uri` with `Download` after the server took the case's body.
    // A kept body is the downloaded file; anything else fails with `refusal`
    // and the uri, leaves no file behind and leaves the cache.
    template <class Download>
    void ExpectKeptOnlyAsTheCaseSays(const QString& uri, const QString& refusal)
    {
        const BodyCase& test = GetParam();
        PutOnServer(uri, test.body);

        const auto request = Download::Make(uri);
        ASSERT_TRUE(WaitFinished(request));
        EXPECT_EQ(request->IsSuccess(), test.kept) << request->ErrorMessage().toStdString();
        EXPECT_EQ(AssetLocation::Downloaded(uri), test.kept);
        if (test.kept) {
            EXPECT_EQ(ReadAll(AssetLocation::GetDownloadedUri(uri)), test.body);
        } else {
            EXPECT_EQ(request->ErrorMessage(), refusal + uri);
            EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList());
            EXPECT_FALSE(Caching::Contains(Download::Key(uri)));
        }
    }
};
