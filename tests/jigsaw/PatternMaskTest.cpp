#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/patterns/EdgeShapeExtension.h"
#include "jigsaw/patterns/PatternCreatorConfig.h"
#include "jigsaw/patterns/PatternItem.h"
#include "jigsaw/patterns/PatternMaskPainter.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

constexpr unsigned kShippedSeed = 100;
constexpr int kShippedSize = 1024;

struct PatternCase {
    const char* key;
    int number;
};
constexpr std::array<PatternCase, 4> kPatterns{{{"6_36", 6}, {"8_64", 8}, {"9_81", 9}, {"10_100", 10}}};

// The shipped tints: distinct in red and green, blue 0, opaque.
ColorMaskConfig ShippedColors()
{
    ColorMaskConfig colors;
    for (const auto& [r, g] : {std::pair{0.2, 0.2}, {0.8, 0.2}, {0.2, 0.8}, {0.8, 0.8}})
        colors.colors.push_back(QColor::fromRgbF(float(r), float(g), 0.0f, 1.0f));
    return colors;
}

PatternCreatorConfig Generate(int number, unsigned seed)
{
    std::mt19937 random(seed);
    return PatternCreatorConfig::Generate(number, random);
}

bool SameLayout(const PatternCreatorConfig& a, const PatternCreatorConfig& b)
{
    const int number = int(a.items.size());
    if (int(b.items.size()) != number)
        return false;
    for (int x = 0; x < number; ++x)
        for (int y = 0; y < number; ++y) {
            const auto& p = a.ItemAt(x, y);
            const auto& q = b.ItemAt(x, y);
            if (p.top != q.top || p.bottom != q.bottom || p.left != q.left || p.right != q.right)
                return false;
        }
    return true;
}

// Where a tab across a shared side may reach, in side units: |t - 0.5| and u on either side.
constexpr double kZoneHalfWidth = 0.16;
constexpr double kZoneDepth = 0.41;

// Checks a mask texel by texel: every texel has the colour of its own cell or of a neighbour
// whose tab can reach it, never any other; away from the tab zones, only its own; and across
// each inner side exactly one of the two cells reaches into the other (a tab against a hole),
// in the direction of layout when it is given.
void ExpectMaskTiles(
    const QImage& mask, int number, const ColorMaskConfig& colors, const PatternCreatorConfig* layout, const char* key)
{
    ASSERT_EQ(mask.width(), mask.height()) << key;
    const int size = mask.width();
    const double s = double(size) / number;
    // intrusions[x][y][side]: texels of the neighbour's colour inside cell (x, y) across that side.
    enum { Top, Bottom, Left, Right };
    std::vector<std::array<int, 4>> intrusions(std::size_t(number * number), {0, 0, 0, 0});
    int wrong = 0;
    for (int py = 0; py < size && wrong < 10; ++py) {
        const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(py));
        for (int px = 0; px < size && wrong < 10; ++px) {
            int cx = 0, cy = 0;
            while (PatternMaskPainter::CellEdge(cx + 1, number, size) <= px)
                ++cx;
            while (PatternMaskPainter::CellEdge(cy + 1, number, size) <= py)
                ++cy;
            const double fx = (px + 0.5) / s - cx;
            const double fy = (py + 0.5) / s - cy;
            const QRgb texel = row[px];
            if (texel == colors.ColorAt(cx, cy).rgb())
                continue;
            // Not its own colour: it must be a neighbour's tab across the nearest side.
            struct Reach {
                int side, nx, ny;
                double t, u;
            };
            const std::array<Reach, 4> reaches{{{Top, cx, cy - 1, fx, fy}, {Bottom, cx, cy + 1, fx, 1 - fy},
                {Left, cx - 1, cy, fy, fx}, {Right, cx + 1, cy, fy, 1 - fx}}};
            bool explained = false;
            for (const Reach& r : reaches) {
                if (r.nx < 0 || r.ny < 0 || r.nx >= number || r.ny >= number)
                    continue;
                if (std::abs(r.t - 0.5) > kZoneHalfWidth || r.u > kZoneDepth)
                    continue;
                if (texel == colors.ColorAt(r.nx, r.ny).rgb()) {
                    ++intrusions[std::size_t(cx + cy * number)][std::size_t(r.side)];
                    explained = true;
                }
            }
            if (!explained) {
                ++wrong;
                ADD_FAILURE() << key << ": texel (" << px << ", " << py << ") of cell (" << cx << ", " << cy
                              << ") has colour " << std::hex << texel << " no body can reach";
            }
        }
    }
    ASSERT_EQ(wrong, 0) << key;

    // A tab covers well over a tenth of the zone; a stray texel or two is not a tab.
    const int tabTexels = int(0.05 * s * s * 0.5);
    auto into = [&](int x, int y, int side) { return intrusions[std::size_t(x + y * number)][std::size_t(side)]; };
    for (int y = 0; y < number; ++y) {
        for (int x = 0; x < number; ++x) {
            if (x + 1 < number) {
                const int leftIntoRight = into(x + 1, y, Left);
                const int rightIntoLeft = into(x, y, Right);
                EXPECT_NE(leftIntoRight > tabTexels, rightIntoLeft > tabTexels)
                    << key << ": side between (" << x << ", " << y << ") and its right neighbour";
                EXPECT_TRUE(leftIntoRight == 0 || rightIntoLeft == 0) << key << ": both sides bulge at " << x;
                if (layout) {
                    EXPECT_EQ(leftIntoRight > 0, layout->ItemAt(x, y).right == EdgeShape::Convex) << key;
                }
            }
            if (y + 1 < number) {
                const int topIntoBottom = into(x, y + 1, Top);
                const int bottomIntoTop = into(x, y, Bottom);
                EXPECT_NE(topIntoBottom > tabTexels, bottomIntoTop > tabTexels)
                    << key << ": side between (" << x << ", " << y << ") and the cell below";
                EXPECT_TRUE(topIntoBottom == 0 || bottomIntoTop == 0) << key << ": both sides bulge at " << y;
                if (layout) {
                    EXPECT_EQ(topIntoBottom > 0, layout->ItemAt(x, y).bottom == EdgeShape::Convex) << key;
                }
            }
        }
    }
}

QString ShippedPicture(const char* key, const char* file)
{
    return QCoreApplication::applicationDirPath() + "/content/Patterns/" + key + "/" + file;
}

} // namespace

TEST(PatternAuthoringTest, InvertSwapsTabAndHoleAndKeepsFlat)
{
    EXPECT_EQ(EdgeShapeExtension::Invert(EdgeShape::Flat), EdgeShape::Flat);
    EXPECT_EQ(EdgeShapeExtension::Invert(EdgeShape::Convex), EdgeShape::Concave);
    EXPECT_EQ(EdgeShapeExtension::Invert(EdgeShape::Concave), EdgeShape::Convex);
}

TEST(PatternAuthoringTest, IsCanChangeOnEvenCheckerboardClass)
{
    struct Case {
        int x, y;
        bool can;
    };
    for (const Case c : {Case{0, 0, true}, {1, 1, true}, {1, 0, false}, {0, 1, false}, {4, 2, true}})
        EXPECT_EQ(PatternItemCreatorConfig::Make(c.x, c.y).IsCanChange(), c.can) << c.x << "," << c.y;
}

TEST(PatternAuthoringTest, RandomValueShapesOnlySidesWithANeighbour)
{
    // A random shape is never flat, so a side left flat is a side left alone.
    struct Case {
        int x, y;
        bool top, bottom, left, right;
    };
    std::mt19937 random(7);
    for (const Case c : {Case{0, 0, false, true, false, true}, {5, 5, true, false, true, false},
             {2, 3, true, true, true, true}, {5, 0, false, true, true, false}}) {
        for (int round = 0; round < 20; ++round) {
            PatternItemCreatorConfig item = PatternItemCreatorConfig::Make(c.x, c.y);
            item.RandomValue(5, random);
            EXPECT_EQ(item.top != EdgeShape::Flat, c.top) << c.x << "," << c.y;
            EXPECT_EQ(item.bottom != EdgeShape::Flat, c.bottom) << c.x << "," << c.y;
            EXPECT_EQ(item.left != EdgeShape::Flat, c.left) << c.x << "," << c.y;
            EXPECT_EQ(item.right != EdgeShape::Flat, c.right) << c.x << "," << c.y;
        }
    }
    // The shared generator serves the one-argument form the same way.
    PatternItemCreatorConfig corner = PatternItemCreatorConfig::Make(0, 0);
    corner.RandomValue(5);
    EXPECT_EQ(corner.left, EdgeShape::Flat);
    EXPECT_EQ(corner.top, EdgeShape::Flat);
    EXPECT_NE(corner.right, EdgeShape::Flat);
}

TEST(PatternAuthoringTest, RandomEdgeIsAHoleSlightlyMoreOftenThanATab)
{
    std::mt19937 random(11);
    int holes = 0;
    constexpr int kDraws = 20000; // 10000 items, right and bottom each
    for (int i = 0; i < kDraws / 2; ++i) {
        PatternItemCreatorConfig item = PatternItemCreatorConfig::Make(0, 0);
        item.RandomValue(1, random);
        holes += (item.right == EdgeShape::Concave) + (item.bottom == EdgeShape::Concave);
    }
    EXPECT_NEAR(double(holes) / kDraws, 0.51, 0.015);
}

TEST(PatternAuthoringTest, GeneratedNeighboursFitAndBorderIsFlat)
{
    for (const int number : {1, 2, 6, 10}) {
        for (const unsigned seed : {1u, 100u, 12345u}) {
            const PatternCreatorConfig pattern = Generate(number, seed);
            ASSERT_EQ(int(pattern.items.size()), number);
            const int max = number - 1;
            for (int x = 0; x < number; ++x) {
                for (int y = 0; y < number; ++y) {
                    const auto& item = pattern.ItemAt(x, y);
                    EXPECT_EQ(item.x, x);
                    EXPECT_EQ(item.y, y);
                    EXPECT_EQ(item.left == EdgeShape::Flat, x == 0) << number << " " << x << "," << y;
                    EXPECT_EQ(item.right == EdgeShape::Flat, x == max) << number << " " << x << "," << y;
                    EXPECT_EQ(item.top == EdgeShape::Flat, y == 0) << number << " " << x << "," << y;
                    EXPECT_EQ(item.bottom == EdgeShape::Flat, y == max) << number << " " << x << "," << y;
                    if (x < max) {
                        EXPECT_EQ(pattern.ItemAt(x + 1, y).left, EdgeShapeExtension::Invert(item.right));
                    }
                    if (y < max) {
                        EXPECT_EQ(pattern.ItemAt(x, y + 1).top, EdgeShapeExtension::Invert(item.bottom));
                    }
                }
            }
        }
    }
}

TEST(PatternAuthoringTest, SeedDecidesTheCut)
{
    EXPECT_TRUE(SameLayout(Generate(10, 100), Generate(10, 100)));
    EXPECT_FALSE(SameLayout(Generate(10, 100), Generate(10, 101)));
    EXPECT_FALSE(SameLayout(Generate(6, 1), Generate(6, 2)));
}

TEST(PatternMaskTest, DrawnMasksTileWithOneBodyPerTexel)
{
    const ColorMaskConfig colors = ShippedColors();
    for (const PatternCase& p : kPatterns) {
        const PatternCreatorConfig pattern = Generate(p.number, 3);
        const QImage mask = PatternMaskPainter::DrawMask(pattern, colors, kShippedSize);
        EXPECT_EQ(mask.format(), QImage::Format_Indexed8) << p.key;
        ExpectMaskTiles(mask.convertToFormat(QImage::Format_RGB32), p.number, colors, &pattern, p.key);
    }
    // A size that does not divide into whole cells still tiles.
    const PatternCreatorConfig odd = Generate(7, 5);
    ExpectMaskTiles(PatternMaskPainter::DrawMask(odd, colors, 333).convertToFormat(QImage::Format_RGB32), 7, colors,
        &odd, "7 over 333");
}

TEST(PatternMaskTest, SameSeedSameMaskOtherSeedOtherMask)
{
    const ColorMaskConfig colors = ShippedColors();
    const QImage a = PatternMaskPainter::DrawMask(Generate(8, 42), colors, 256);
    EXPECT_EQ(a, PatternMaskPainter::DrawMask(Generate(8, 42), colors, 256));
    EXPECT_NE(a, PatternMaskPainter::DrawMask(Generate(8, 43), colors, 256));
}

TEST(PatternMaskTest, ShippedMasksAreTheToolsOutputAndTile)
{
    const ColorMaskConfig colors = ShippedColors();
    for (const PatternCase& p : kPatterns) {
        QImage shipped(ShippedPicture(p.key, "mask.png"));
        ASSERT_FALSE(shipped.isNull()) << ShippedPicture(p.key, "mask.png").toStdString();
        ASSERT_EQ(shipped.size(), QSize(kShippedSize, kShippedSize)) << p.key;
        shipped = shipped.convertToFormat(QImage::Format_RGB32);
        ExpectMaskTiles(shipped, p.number, colors, nullptr, p.key);
        // Regenerating with the default seed reproduces the committed picture.
        const PatternCreatorConfig pattern = Generate(p.number, kShippedSeed);
        EXPECT_EQ(
            shipped, PatternMaskPainter::DrawMask(pattern, colors, kShippedSize).convertToFormat(QImage::Format_RGB32))
            << p.key << ": run make_masks to refresh the pictures";
    }
}

TEST(PatternMaskTest, ShippedOutlinesDrawOnlyInnerCuts)
{
    for (const PatternCase& p : kPatterns) {
        const QImage outline = QImage(ShippedPicture(p.key, "outline.png")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(outline.size(), QSize(kShippedSize, kShippedSize)) << p.key;
        EXPECT_EQ(outline, PatternMaskPainter::DrawOutline(Generate(p.number, kShippedSeed), kShippedSize)) << p.key;
        const double s = double(kShippedSize) / p.number;
        for (int i = 0; i < p.number; ++i) {
            for (int j = 0; j < p.number; ++j) {
                const auto alphaAt
                    = [&](double fx, double fy) { return qAlpha(outline.pixel(int((i + fx) * s), int((j + fy) * s))); };
                // Cell cores and the picture's own border stay clear.
                EXPECT_EQ(alphaAt(0.5, 0.5), 0) << p.key << " " << i << "," << j;
                if (i == 0) {
                    EXPECT_EQ(qAlpha(outline.pixel(0, int((j + 0.2) * s))), 0) << p.key;
                }
                // A straight stretch of each inner cut is drawn.
                if (i > 0) {
                    EXPECT_GT(alphaAt(0.0, 0.2), 0) << p.key << " " << i << "," << j;
                }
                if (j > 0) {
                    EXPECT_GT(alphaAt(0.2, 0.0), 0) << p.key << " " << i << "," << j;
                }
            }
        }
    }
}

TEST(PatternMaskTest, BorderOfAllFlatItemDrawsNothing)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QImage before = image;
    QPainter painter(&image);
    PatternItem(PatternItemCreatorConfig::Make(0, 0), Qt::red)
        .RenderBorder(painter, QRectF(8, 8, 48, 48), QPen(Qt::black, 2));
    painter.end();
    EXPECT_EQ(image, before);
}
