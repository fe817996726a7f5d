/*
 * Checks when an image may drop its pixels: only with a reader that can supply them again, and
 * only a picture of the same size is accepted back.
 */
#include "platform/sprite/TextureImage.h"

#include <gtest/gtest.h>

namespace {

QImage Filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

TEST(TextureImageTest, PixelsGoOnlyWhenTheyCanBeReadAgainAndMustComeBackAtTheirSize)
{
    const TextureImage kept(Filled({8, 4}, Qt::red));
    kept.LetGo();
    EXPECT_TRUE(kept.HoldsPixels()) << "without a way to read them again the pixels stay";
    EXPECT_EQ(kept.Pixels().pixelColor(0, 0), QColor(Qt::red));

    int reads = 0;
    const TextureImage reread(Filled({8, 4}, Qt::red), [&reads] {
        ++reads;
        return Filled({8, 4}, Qt::red);
    });
    reread.LetGo();
    EXPECT_FALSE(reread.HoldsPixels());
    EXPECT_EQ(reread.size(), QSize(8, 4)) << "the size stays";
    // This call runs the reader; the next one gets the stored picture, so the count stays at 1.
    EXPECT_EQ(reread.Pixels().pixelColor(7, 3), QColor(Qt::red));
    EXPECT_EQ(reread.Pixels().size(), QSize(8, 4));
    EXPECT_EQ(reads, 1) << "read again once, then held";

    // The reader gives 4 x 4 for an 8 x 4 image, so the result is null and not a wrongly sized
    // picture.
    const TextureImage changed(Filled({8, 4}, Qt::red), [] { return Filled({4, 4}, Qt::red); });
    changed.LetGo();
    EXPECT_TRUE(changed.Pixels().isNull()) << "a file that now gives another picture gives nothing";
    const TextureImage gone(Filled({8, 4}, Qt::red), [] { return QImage(); });
    gone.LetGo();
    EXPECT_TRUE(gone.Pixels().isNull());
}
