#include "requests/DownloadBodyTest.h"

#include "requests/DownloadPictureRequest.h"

#include <QBuffer>
#include <QImage>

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

class PictureDownloadTest : public DownloadBodyTest {};

// A picture download keeps what the server sent only if it decodes as a
// picture; anything else fails, leaves no file behind and leaves the cache.
TEST_P(PictureDownloadTest, KeepsOnlyBytesThatDecode)
{
    ExpectKeptOnlyAsTheCaseSays<DownloadPictureRequest>(kUri, QStringLiteral("Not a picture: "));
}

INSTANTIATE_TEST_SUITE_P(Bodies, PictureDownloadTest,
    testing::Values(BodyCase{"Jpeg", Picture("JPG"), true}, BodyCase{"Png", Picture("PNG"), true},
        BodyCase{"ErrorPage", "<html><body>Service unavailable</body></html>", false},
        BodyCase{"Empty", QByteArray(), false}, BodyCase{"CutShort", Picture("PNG").left(40), false}),
    DownloadBodyTest::CaseName);

} // namespace
