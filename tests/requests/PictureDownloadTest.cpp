#include "requests/RequestTest.h"

#include "requests/AssetLocation.h"
#include "requests/DownloadPictureRequest.h"

#include <QBuffer>
#include <QImage>

#include <string>

namespace {

const QString kUri = QStringLiteral("Categories/birds/01.jpg");

QByteArray Picture(const char* format)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

struct BodyCase {
    const char* name;
    QByteArray body;
    bool kept;
};

class PictureDownloadTest : public RequestTest, public testing::WithParamInterface<BodyCase> {};

// A picture download keeps what the server sent only if it decodes as a
// picture; anything else fails, leaves no file behind and leaves the cache.
TEST_P(PictureDownloadTest, KeepsOnlyBytesThatDecode)
{
    const BodyCase& test = GetParam();
    PutOnServer(kUri, test.body);

    const auto request = DownloadPictureRequest::Make(kUri);
    ASSERT_TRUE(WaitFinished(request));
    EXPECT_EQ(request->IsSuccess(), test.kept) << request->ErrorMessage().toStdString();
    EXPECT_EQ(AssetLocation::Downloaded(kUri), test.kept);
    if (test.kept) {
        EXPECT_EQ(ReadAll(AssetLocation::GetDownloadedUri(kUri)), test.body);
    } else {
        EXPECT_EQ(request->ErrorMessage(), QStringLiteral("Not a picture: ") + kUri);
        EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList());
        EXPECT_FALSE(Caching::Contains(DownloadPictureRequest::Key(kUri)));
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, PictureDownloadTest,
    testing::Values(BodyCase{"Jpeg", Picture("JPG"), true}, BodyCase{"Png", Picture("PNG"), true},
        BodyCase{"ErrorPage", "<html><body>Service unavailable</body></html>", false},
        BodyCase{"Empty", QByteArray(), false}, BodyCase{"CutShort", Picture("PNG").left(40), false}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

} // namespace
