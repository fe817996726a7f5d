/*
 * Checks how a texture request turns a picture file into a decoded texture and a sprite, and what
 * it leaves in the cache and on disk when that fails. Tests put bytes in the built-in content or
 * on the server, make a request, wait for it to finish and then look at the result, the cache
 * keys, the server's count or the downloaded files. The failure tests then ask a second time, to
 * see that a failed request is not handed out again.
 */
#include "requests/RequestTest.h"

#include "framework/registry/Caching.h"
#include "platform/sprite/Sprite.h"
#include "requests/FileRequest.h"
#include "requests/TextureRequest.h"

#include <QBuffer>
#include <QImage>

namespace {

const QString kUri = QStringLiteral("Categories/Animals/01.png");
const QString kPath = QStringLiteral("/Categories/Animals/01.png");

// A picture of `size` whose left half is red and right half blue, encoded as `format`.
QByteArray Picture(QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // At 300 wide, columns 0 to 149 turn red and 150 to 299 stay blue, so a mirrored decode shows.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TextureRequestTest : public RequestTest {};

// The size is part of the cache key, 128 for Small and 512 for Full, so the two requests differ,
// while asking for Small again gives back the cached one. Both read through the same file request,
// which is why the server sees one download and not two.
TEST_F(TextureRequestTest, TwoSizesAreTwoRequestsOverOneFileRequest)
{
    PutOnServer(kUri, Picture({300, 200}, "PNG"));
    const auto small = TextureRequest::Request(kUri, TextureSize::Small);
    const auto full = TextureRequest::Request(kUri, TextureSize::Full);
    EXPECT_NE(small, full);
    EXPECT_EQ(TextureRequest::Request(kUri, TextureSize::Small), small);
    EXPECT_TRUE(Caching::Contains(QStringLiteral("texture_request_") + kUri + QStringLiteral("_128_128_ARGB32")));
    EXPECT_TRUE(Caching::Contains(QStringLiteral("texture_request_") + kUri + QStringLiteral("_512_512_ARGB32")));

    ASSERT_TRUE(WaitFor([&] { return small->IsFinished() && full->IsFinished(); }));
    ASSERT_TRUE(small->File());
    EXPECT_EQ(small->File(), full->File());
    EXPECT_EQ(Server().Count(kPath), 1);
    EXPECT_NE(small->Texture(), full->Texture());
}

// Decoding keeps the picture's own size.
struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QSize expected;
    bool picture;
};

class TextureDecodeTest : public TextureRequestTest, public testing::WithParamInterface<DecodeCase> {};

TEST_P(TextureDecodeTest, DecodesToArgb32AtThePicturesOwnSize)
{
    const DecodeCase& c = GetParam();
    PutBuiltIn(kUri, c.bytes);
    const auto request = TextureRequest::Request(kUri, TextureSize::Mid);
    ASSERT_TRUE(WaitFinished(request));
    ASSERT_TRUE(request->IsSuccess()) << request->ErrorMessage().toStdString();
    ASSERT_TRUE(request->Texture());
    EXPECT_EQ(request->Texture()->size(), c.expected);
    const QImage texture = request->Texture()->Pixels();
    EXPECT_EQ(texture.format(), QImage::Format_ARGB32_Premultiplied);
    if (c.picture) {
        // Sampling ten pixels in from each edge stays clear of the colour border, and the loose
        // limits leave room for JPEG, which does not keep exact values. In the 640 wide case the
        // columns are 10 and 630.
        const QColor left = texture.pixelColor(10, 10);
        const QColor right = texture.pixelColor(texture.width() - 10, 10);
        EXPECT_GT(left.red(), 200);
        EXPECT_LT(left.blue(), 60);
        EXPECT_GT(right.blue(), 200);
        EXPECT_LT(right.red(), 60);
    } else {
        EXPECT_EQ(texture.pixelColor(0, 0).alpha(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, TextureDecodeTest,
    testing::Values(DecodeCase{"Png", Picture({300, 200}, "PNG"), {300, 200}, true},
        DecodeCase{"Jpeg", Picture({640, 96}, "JPG"), {640, 96}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Before the request finishes there is no texture to cut from, so the sprite is null; afterwards
// the first sprite is stored and handed out again. At 100 pixels per unit, 300 by 200 pixels make
// 3 by 2 world units.
TEST_F(TextureRequestTest, CreateSpriteMakesOneSpriteOverTheWholeTexture)
{
    PutBuiltIn(kUri, Picture({300, 200}, "PNG"));
    const auto request = TextureRequest::Request(kUri, TextureSize::Full);
    EXPECT_EQ(request->CreateSprite(), nullptr);
    ASSERT_TRUE(WaitFinished(request));

    const std::shared_ptr<Sprite> sprite = request->CreateSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(request->CreateSprite(), sprite);
    EXPECT_EQ(request->StoredSprite(), sprite);
    EXPECT_EQ(sprite->Texture(), request->Texture());
    EXPECT_EQ(sprite->Rect(), QRectF(0, 0, 300, 200));
    EXPECT_EQ(sprite->Pivot(), QPointF(0.5, 0.5));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->WorldSize(), QSizeF(3, 2));
}

// The sprite rectangle counts y upwards from the bottom, image rows count down from the top. A
// lower edge at 20 plus a height of 40 puts the top edge at 60, and 200 - 60 gives row 140; x and
// the size stay the same.
TEST(SpriteRect, TexelRectangleFromTheBottomLeftMapsToImageRows)
{
    auto texture = std::make_shared<const TextureImage>(QImage(300, 200, QImage::Format_ARGB32_Premultiplied));
    const auto sprite = Sprite::Create(texture, QRectF(10, 20, 30, 40));
    EXPECT_EQ(sprite->ImageRect(), QRectF(10, 140, 30, 40));
}

// No folder holds the uri, so the request goes on to the server and fails there, giving a count of
// 1. The failed request must leave the cache, or the retry would get the same finished failure
// back even though the picture now exists.
TEST_F(TextureRequestTest, AMissingPictureFailsAndTheNextRequestTriesAgain)
{
    const auto missing = TextureRequest::Request(kUri, TextureSize::Mid);
    ASSERT_TRUE(WaitFinished(missing));
    EXPECT_EQ(missing->ErrorMessage(), QStringLiteral("File Not Found"));
    EXPECT_FALSE(missing->Texture());
    EXPECT_FALSE(Caching::Contains(TextureRequest::Key(kUri, TextureSize::Mid, TextureFormat::ARGB32)));
    EXPECT_EQ(Server().Count(kPath), 1);

    PutOnServer(kUri, Picture({64, 64}, "PNG"));
    const auto retry = TextureRequest::Request(kUri, TextureSize::Mid);
    EXPECT_NE(retry, missing);
    ASSERT_TRUE(WaitFinished(retry));
    EXPECT_EQ(retry->Texture()->size(), QSize(64, 64));
    EXPECT_EQ(Server().Count(kPath), 2);
}

// Bytes that are no picture fail the request, so no game is cut from a blank:
// the request and its file request leave the cache, and the next try reads the
// file again.
struct NotAPictureCase {
    const char* name;
    QByteArray bytes;
};

class NotAPictureTest : public TextureRequestTest, public testing::WithParamInterface<NotAPictureCase> {};

TEST_P(NotAPictureTest, FailsAndTheNextRequestReadsTheFileAgain)
{
    PutBuiltIn(kUri, GetParam().bytes);
    const auto request = TextureRequest::Request(kUri, TextureSize::Full);
    ASSERT_TRUE(WaitFinished(request));
    EXPECT_FALSE(request->IsSuccess());
    EXPECT_EQ(request->ErrorMessage(), QStringLiteral("Decode Texture Fail"));
    EXPECT_FALSE(request->Texture());
    EXPECT_FALSE(Caching::Contains(TextureRequest::Key(kUri, TextureSize::Full, TextureFormat::ARGB32)));
    EXPECT_FALSE(Caching::Contains(FileRequest::Key(kUri)));

    PutBuiltIn(kUri, Picture({64, 32}, "PNG"));
    const auto retry = TextureRequest::Request(kUri, TextureSize::Full);
    ASSERT_TRUE(WaitFinished(retry));
    ASSERT_TRUE(retry->IsSuccess()) << retry->ErrorMessage().toStdString();
    EXPECT_EQ(retry->Texture()->size(), QSize(64, 32));
}

// Forty bytes hold a PNG's signature and header chunk, 33 bytes together, but no pixel data, so
// the size is readable and the picture is not.
INSTANTIATE_TEST_SUITE_P(Bytes, NotAPictureTest,
    testing::Values(NotAPictureCase{"PlainText", "plain text"}, NotAPictureCase{"Empty", ""},
        NotAPictureCase{"HalfAPng", Picture({300, 200}, "PNG").left(40)}),
    [](const auto& info) { return std::string(info.param.name); });

// What a content server may send for a picture that is not one: the picture
// fails and nothing is kept in the downloaded content, so the next try asks
// the server again.
struct BadDownloadCase {
    const char* name;
    QByteArray served;
    ContentServer::Behaviour behaviour;
    QString error;
};

class BadDownloadTest : public TextureRequestTest, public testing::WithParamInterface<BadDownloadCase> {};

TEST_P(BadDownloadTest, FailsKeepsNoFileAndIsAskedForAgain)
{
    const BadDownloadCase& c = GetParam();
    PutOnServer(kUri, c.served);
    Server().SetBehaviour(kPath, c.behaviour);
    const auto request = TextureRequest::Request(kUri, TextureSize::Full);
    ASSERT_TRUE(WaitFinished(request));
    EXPECT_EQ(request->ErrorMessage(), c.error);
    EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList());

    const auto retry = TextureRequest::Request(kUri, TextureSize::Full);
    ASSERT_TRUE(WaitFinished(retry));
    EXPECT_FALSE(retry->IsSuccess());
    EXPECT_EQ(Server().Count(kPath), 2);
    EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList());
}

// The first case puts a valid picture on the server, so only the response can make it fail, and it
// ends as a missing file. The other two arrive as normal downloads and fail later, at decoding,
// hence the different error.
INSTANTIATE_TEST_SUITE_P(Responses, BadDownloadTest,
    testing::Values(BadDownloadCase{"ServerError", Picture({64, 64}, "PNG"), ContentServer::Behaviour::ServerError,
                        QStringLiteral("File Not Found")},
        BadDownloadCase{"EmptyBody", "", ContentServer::Behaviour::Serve, QStringLiteral("Decode Texture Fail")},
        BadDownloadCase{"GarbageBytes", "\x89PNG\r\n\x1a\n garbage after a picture's signature",
            ContentServer::Behaviour::Serve, QStringLiteral("Decode Texture Fail")}),
    [](const auto& info) { return std::string(info.param.name); });
