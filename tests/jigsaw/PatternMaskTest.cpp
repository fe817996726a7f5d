/*
 * Tests how jigsaw cuts are generated and painted. A seed yields a layout of tabs and holes, which
 * is checked directly for fit, borders and tab spacing, then painted as a colour mask or outline
 * and checked texel by texel. The pictures named by the pattern configuration must also equal what
 * the painter draws again from one fixed seed. Helpers in the unnamed namespace build colours,
 * layouts and the configured pattern list, and the mask tests share one tiling check. The
 * parameterized tests at the end measure tab geometry as painter paths, independently of texels.
 */
#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/patterns/EdgeShapeExtension.h"
#include "jigsaw/patterns/PatternCreatorConfig.h"
#include "jigsaw/patterns/PatternItem.h"
#include "jigsaw/patterns/PatternMaskPainter.h"
#include "jigsaw/patterns/TabShape.h"
#include "platform/assets/AssetDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The configured masks and outlines are compared with layouts regenerated from this seed, so
// changing it without redrawing the pictures makes those comparisons fail.
constexpr unsigned kShippedSeed = 100;
// Side of the square pictures in texels. It need not divide evenly by the cell count: 1024 over 20
// cells gives 51.2 texels a side.
constexpr int kShippedSize = 1024;

struct PatternCase {
    const char* key;
    // Cells along one side of the square picture, so 6 means a cut of 36 pieces.
    int number;
};
constexpr std::array<PatternCase, 7> kPatterns{
    {{"6_36", 6}, {"8_64", 8}, {"9_81", 9}, {"10_100", 10}, {"12_144", 12}, {"15_225", 15}, {"20_400", 20}}};

// The shipped tints: distinct in red and green, blue 0, opaque.
ColorMaskConfig ShippedColors()
{
    ColorMaskConfig colors;
    // The first element names std::pair so that the type of the whole list can be deduced. The
    // channels become 51 and 204 in 8 bits, far enough apart for exact comparison of texels.
    for (const auto& [r, g] : {std::pair{0.2, 0.2}, {0.8, 0.2}, {0.2, 0.8}, {0.8, 0.8}})
        colors.colors.push_back(QColor::fromRgbF(float(r), float(g), 0.0f, 1.0f));
    return colors;
}

// Starts a fresh engine on each call, so two calls with the same arguments draw the same random
// sequence and do not depend on which tests ran before.
PatternCreatorConfig Generate(int number, unsigned seed)
{
    std::mt19937 random(seed);
    return PatternCreatorConfig::Generate(number, random);
}

// Compares only the four side shapes of each cell. Two layouts whose tabs differ just in form,
// such as lean or head size, count as the same here.
bool SameLayout(const PatternCreatorConfig& a, const PatternCreatorConfig& b)
{
    // The outer size of items is the number of columns. The loops use it for rows too, so both
    // layouts must be square.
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

// Where a tab across a shared side may reach, in side units: |t - 0.5| and u on either side; a
// texel's centre may lie up to half a texel beyond the drawn form.
constexpr double kZoneHalfWidth = TabShape::kMaxSpread + 0.015;
constexpr double kZoneDepth = TabShape::kMaxReach + 0.015;

// Checks a mask texel by texel: every texel has the colour of its own cell or of a neighbour
// whose tab can reach it, never any other; away from the tab zones, only its own; and across
// each inner side exactly one of the two cells reaches into the other (a tab against a hole),
// in the direction of layout when it is given.
void ExpectMaskTiles(
    const QImage& mask, int number, const ColorMaskConfig& colors, const PatternCreatorConfig* layout, const char* key)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so a caller's loop
    // still goes on to its next pattern.
    ASSERT_EQ(mask.width(), mask.height()) << key;
    const int size = mask.width();
    // Kept as a fraction because cells may not be a whole number of texels wide. The cell a texel
    // belongs to is found from the painter's whole edges instead.
    const double s = double(size) / number;
    // intrusions[x][y][side]: texels of the neighbour's colour inside cell (x, y) across that side.
    enum { Top, Bottom, Left, Right };
    std::vector<std::array<int, 4>> intrusions(std::size_t(number * number), {0, 0, 0, 0});
    // Both loops stop after ten unexplained texels, so a badly broken mask does not flood the log
    // with a message for each of its texels.
    int wrong = 0;
    for (int py = 0; py < size && wrong < 10; ++py) {
        // Reading a row as QRgb needs 32 bits per texel, so callers convert indexed masks to
        // Format_RGB32 first.
        const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(py));
        for (int px = 0; px < size && wrong < 10; ++px) {
            int cx = 0, cy = 0;
            // Asks the painter for its own cell edges, so that the test and the drawing agree on
            // the owner of a texel where an edge falls between two texels. The walk ends because
            // the last edge lies beyond the last texel.
            while (PatternMaskPainter::CellEdge(cx + 1, number, size) <= px)
                ++cx;
            while (PatternMaskPainter::CellEdge(cy + 1, number, size) <= py)
                ++cy;
            // Position of the texel's centre within its cell, in side units. With 128-texel cells,
            // px = 130 lies in cell 1 and gives 130.5 / 128 - 1 = 0.02. Where cell edges are
            // rounded, the value can fall slightly outside 0 to 1.
            const double fx = (px + 0.5) / s - cx;
            const double fy = (py + 0.5) / s - cy;
            const QRgb texel = row[px];
            // Exact equality means a blended texel on a tab's edge would match no colour and fail.
            // The check also relies on side neighbours having different colours, since a tab in
            // the cell's own colour would pass here uncounted.
            if (texel == colors.ColorAt(cx, cy).rgb())
                continue;
            // Not its own colour: it must be a neighbour's tab across the nearest side.
            struct Reach {
                int side, nx, ny;
                // t runs along the shared side from 0 to 1, and u is the distance from that side
                // into this cell.
                double t, u;
            };
            const std::array<Reach, 4> reaches{{{Top, cx, cy - 1, fx, fy}, {Bottom, cx, cy + 1, fx, 1 - fy},
                {Left, cx - 1, cy, fy, fx}, {Right, cx + 1, cy, fy, 1 - fx}}};
            bool explained = false;
            for (const Reach& r : reaches) {
                // Sides on the picture's border have no neighbour, so a foreign colour there is
                // never excused by them.
                if (r.nx < 0 || r.ny < 0 || r.nx >= number || r.ny >= number)
                    continue;
                if (std::abs(r.t - 0.5) > kZoneHalfWidth || r.u > kZoneDepth)
                    continue;
                if (texel == colors.ColorAt(r.nx, r.ny).rgb()) {
                    // The loop goes on after a match, because near a corner a texel can lie in the
                    // zones of two sides. It is counted for each side whose neighbour has its
                    // colour.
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
    // Stops before the sides are judged: the scan may have ended early, and partial counts would
    // only add misleading failures.
    ASSERT_EQ(wrong, 0) << key;

    // A tab covers well over a tenth of the zone; a stray texel or two is not a tab.
    const int tabTexels = int(0.05 * s * s * 0.5);
    auto into = [&](int x, int y, int side) { return intrusions[std::size_t(x + y * number)][std::size_t(side)]; };
    for (int y = 0; y < number; ++y) {
        for (int x = 0; x < number; ++x) {
            if (x + 1 < number) {
                // Named by whose colour goes where: these texels have the left cell's colour but
                // lie in the right cell, so they are found under the right cell's Left side.
                const int leftIntoRight = into(x + 1, y, Left);
                const int rightIntoLeft = into(x, y, Right);
                // Comparing the two truth values for inequality demands exactly one tab. It fails
                // both when neither cell reaches across and when both do.
                EXPECT_NE(leftIntoRight > tabTexels, rightIntoLeft > tabTexels)
                    << key << ": side between (" << x << ", " << y << ") and its right neighbour";
                // Stricter than the limit above: on the side opposite the tab not even a single
                // stray texel is allowed.
                EXPECT_TRUE(leftIntoRight == 0 || rightIntoLeft == 0) << key << ": both sides bulge at " << x;
                if (layout) {
                    // A convex right side means this cell's own tab bulges into its right
                    // neighbour, so its colour must appear there. A concave one means the reverse.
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

// A shipped pattern and the pictures its configuration names.
struct ShippedPattern {
    std::string key;
    int number = 0;
    QString mask, outline; // paths in the built-in content folder
};

// Needs a live QCoreApplication for the directory of the program. If the pattern list cannot be
// found the result is empty, and the callers' check on the count turns that into a failure.
std::vector<ShippedPattern> ShippedPatterns()
{
    // The asset database lives only as long as this call, so the paths and names are copied into
    // strings and no pointer to a config leaves the function.
    AssetDatabase assets;
    assets.LoadFolder(QStringLiteral(":/assets/config"));
    std::vector<ShippedPattern> shipped;
    const auto* patterns = assets.Find<PatternsConfig>(QStringLiteral("PatternsConfig"));
    if (!patterns)
        return shipped;
    const QString content = QCoreApplication::applicationDirPath() + "/content/";
    for (const PatternConfig* config : patterns->configs) {
        const auto* outline = assets.Find<MaterialConfig>(config->pictureMask);
        // A pattern without an outline material gets an empty path. Its image then loads as null
        // and fails the size check in the outline test.
        shipped.push_back({config->Name().toStdString(), config->number, content + config->textureMask,
            outline ? content + outline->mask : QString()});
    }
    return shipped;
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
    // The cases that are true have an even x + y. Two cells sharing a side always differ in that
    // parity, so exactly one of them belongs to the class.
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
    // The first argument of RandomValue is the highest cell index, not the count, so 5 stands for
    // a 6 by 6 grid. The cases are two opposite corners, an inner cell and the top right corner.
    for (const Case c : {Case{0, 0, false, true, false, true}, {5, 5, true, false, true, false},
             {2, 3, true, true, true, true}, {5, 0, false, true, true, false}}) {
        // Repeated so that an occasional flat result would show up. If a side came out flat one
        // time in three, the chance of missing it in 20 rounds would be about 0.0003.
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
    // This form takes no engine, so the shapes drawn are not fixed by the test. Only what holds
    // for any draw is checked.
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
        // With a highest index of 1, cell (0, 0) has neighbours on the right and below, so each
        // call gives exactly two shapes to count.
        item.RandomValue(1, random);
        holes += (item.right == EdgeShape::Concave) + (item.bottom == EdgeShape::Concave);
    }
    // Accepts 9900 to 10500 holes. For independent draws the share has a standard deviation of
    // about 0.0035, so the tolerance is roughly four of them.
    EXPECT_NEAR(double(holes) / kDraws, 0.51, 0.015);
}

TEST(PatternAuthoringTest, GeneratedNeighboursFitAndBorderIsFlat)
{
    // A single cell is both first and last in its row and column, so for 1 the conditions below
    // require all four sides to be flat.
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
                    // Comparing two truth values checks both directions at once: border sides must
                    // be flat, and inner sides must not be.
                    EXPECT_EQ(item.left == EdgeShape::Flat, x == 0) << number << " " << x << "," << y;
                    EXPECT_EQ(item.right == EdgeShape::Flat, x == max) << number << " " << x << "," << y;
                    EXPECT_EQ(item.top == EdgeShape::Flat, y == 0) << number << " " << x << "," << y;
                    EXPECT_EQ(item.bottom == EdgeShape::Flat, y == max) << number << " " << x << "," << y;
                    // Looking only to the right and below visits each inner side once and keeps
                    // ItemAt within the grid.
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
    // Only side shapes are compared, so a different seed must change where tabs and holes go, not
    // just their forms.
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
    // 333 / 7 is about 47.57 texels, so cells cannot all have the same width. This exercises the
    // rounded edges and the allowance in the zone limits.
    ExpectMaskTiles(PatternMaskPainter::DrawMask(odd, colors, 333).convertToFormat(QImage::Format_RGB32), 7, colors,
        &odd, "7 over 333");
}

TEST(PatternMaskTest, SameSeedSameMaskOtherSeedOtherMask)
{
    const ColorMaskConfig colors = ShippedColors();
    // The layout is generated again for each drawing, so equality covers the generator and the
    // painter together.
    const QImage a = PatternMaskPainter::DrawMask(Generate(8, 42), colors, 256);
    EXPECT_EQ(a, PatternMaskPainter::DrawMask(Generate(8, 42), colors, 256));
    EXPECT_NE(a, PatternMaskPainter::DrawMask(Generate(8, 43), colors, 256));
}

TEST(PatternMaskTest, ShippedMasksAreTheToolsOutputAndTile)
{
    const ColorMaskConfig colors = ShippedColors();
    const std::vector<ShippedPattern> patterns = ShippedPatterns();
    ASSERT_EQ(patterns.size(), kPatterns.size());
    for (const ShippedPattern& p : patterns) {
        const char* key = p.key.c_str();
        QImage shipped(p.mask);
        ASSERT_FALSE(shipped.isNull()) << p.mask.toStdString();
        ASSERT_EQ(shipped.size(), QSize(kShippedSize, kShippedSize)) << key;
        shipped = shipped.convertToFormat(QImage::Format_RGB32);
        // No layout is passed, so this judges the picture by itself: each inner side needs one
        // tab, whichever way it points. The comparison below then ties the directions to the seed.
        ExpectMaskTiles(shipped, p.number, colors, nullptr, key);
        // Regenerating with the default seed reproduces the committed picture.
        const PatternCreatorConfig pattern = Generate(p.number, kShippedSeed);
        // Both images are converted because QImage equality also takes the format into account; an
        // indexed mask would differ from an RGB32 one even with the same colours.
        EXPECT_EQ(
            shipped, PatternMaskPainter::DrawMask(pattern, colors, kShippedSize).convertToFormat(QImage::Format_RGB32))
            << key << ": run make_masks to refresh the pictures";
    }
}

TEST(PatternMaskTest, ShippedOutlinesDrawOnlyInnerCuts)
{
    const std::vector<ShippedPattern> patterns = ShippedPatterns();
    ASSERT_EQ(patterns.size(), kPatterns.size());
    for (const ShippedPattern& shipped : patterns) {
        // The key points into the string owned by the list, which outlives this loop.
        const PatternCase p{shipped.key.c_str(), shipped.number};
        // Converted so that the format matches the drawn outline in the comparison below, and so
        // that the alpha read there is meaningful.
        const QImage outline = QImage(shipped.outline).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(outline.size(), QSize(kShippedSize, kShippedSize)) << p.key;
        EXPECT_EQ(outline, PatternMaskPainter::DrawOutline(Generate(p.number, kShippedSeed), kShippedSize)) << p.key;
        const double s = double(kShippedSize) / p.number;
        // Here i is the column and j the row. Positions are truncated to texels: with 6 cells, the
        // cut left of column 1 lies at 170.67, and texel 170 is the one that contains it.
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
                    // Sampled a fifth of the way along the side, away from the middle where a tab
                    // would carry the line off the straight edge.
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
    // QImage shares its data until one copy is written to. Painting detaches the image, so this
    // copy keeps the state from before.
    const QImage before = image;
    QPainter painter(&image);
    PatternItem(PatternItemCreatorConfig::Make(0, 0), Qt::red)
        .RenderBorder(painter, QRectF(8, 8, 48, 48), QPen(Qt::black, 2));
    // Painting must be finished before the image is read for the comparison.
    painter.end();
    EXPECT_EQ(image, before);
}

namespace {

struct CutCase {
    int number;
    unsigned seed;
};

// GoogleTest finds this overload through the namespace of CutCase and uses it to describe the
// parameter in failure messages, instead of dumping its bytes.
void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.number << " x " << c.number << ", seed " << c.seed;
}

// Test names may hold only letters, digits and underscores and must be unique within the suite, so
// the text from PrintTo would not do. A 6 by 6 cut with seed 100 becomes Cut6Seed100.
std::string CutName(const testing::TestParamInfo<CutCase>& info)
{
    return "Cut" + std::to_string(info.param.number) + "Seed" + std::to_string(info.param.seed);
}

// The area of path grown by margin on every side.
QPainterPath Grown(const QPainterPath& path, double margin)
{
    QPainterPathStroker stroker;
    // The stroke is centred on the outline, so only half its width lies outside. A margin of 4
    // needs a width of 8; the inner half merges with the area when the two are united.
    stroker.setWidth(2 * margin);
    return path.united(stroker.createStroke(path));
}

// Cells of 100 units, so distances read as hundredths of a side.
class TabFormTest : public testing::TestWithParam<CutCase> {
protected:
    static constexpr double kSide = 100.0;
};

} // namespace

// Every tab stays inside the half cell its piece's picture holds beyond the cell, clear of the
// cell's corners, and no two tabs or holes meeting in one cell come near each other.
TEST_P(TabFormTest, TabsStayInTheirMarginsOffTheCornersAndApart)
{
    const CutCase c = GetParam();
    const PatternCreatorConfig pattern = Generate(c.number, c.seed);
    // Makes each cell 100 units wide, so a 6 by 6 cut is laid out on 600 units.
    const int size = int(kSide) * c.number;
    int holes = 0;
    for (int y = 0; y < c.number; ++y) {
        for (int x = 0; x < c.number; ++x) {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            const QRectF cell = PatternMaskPainter::CellRect(x, y, c.number, size);
            const auto& item = pattern.ItemAt(x, y);
            const PatternItem::SideTabs tabs = pattern.TabsOf(x, y);
            struct Side {
                EdgeShape shape;
                QPointF a, b, out;
            };
            // The order top, bottom, left, right must match that of SideTabs, since both are read
            // with the same index. Ends run left to right or top to bottom, so the two cells
            // sharing a side pass them in the same order. Outward is negative y at the top because
            // y grows downwards.
            const std::array<Side, 4> sides{{{item.top, cell.topLeft(), cell.topRight(), {0, -1}},
                {item.bottom, cell.bottomLeft(), cell.bottomRight(), {0, 1}},
                {item.left, cell.topLeft(), cell.bottomLeft(), {-1, 0}},
                {item.right, cell.topRight(), cell.bottomRight(), {1, 0}}}};
            // The piece's picture: the cell and half a side beyond each inner side.
            const QRectF picture = cell.adjusted(x > 0 ? -kSide / 2 : 0, y > 0 ? -kSide / 2 : 0,
                x < c.number - 1 ? kSide / 2 : 0, y < c.number - 1 ? kSide / 2 : 0);
            QPainterPath cellArea;
            cellArea.addRect(cell);
            std::vector<QPainterPath> inside; // the neighbours' tabs reaching into this cell
            for (std::size_t i = 0; i < sides.size(); ++i) {
                const Side& side = sides[i];
                if (side.shape == EdgeShape::Convex) {
                    // For cell (0, 0) the picture spans 0 to 150 both ways and shrinks to 5 to
                    // 145, so a tab on its right side may reach at most 45 units past the side.
                    const QRectF reach = tabs[i].Body(side.a, side.b, side.out).boundingRect();
                    // With room left for the cut line and the smoothing of the edge.
                    EXPECT_TRUE(picture.adjusted(5, 5, -5, -5).contains(reach)) << "tab " << i;
                }
                // A hole is the neighbour's tab, so the body is built on the same side but
                // pointing inwards, then cut to this cell to drop anything outside it.
                if (side.shape == EdgeShape::Concave)
                    inside.push_back(tabs[i].Body(side.a, side.b, -side.out).intersected(cellArea));
            }
            for (const QPointF& corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
                QPainterPath near;
                // No hole may come within 20 units of a corner, a fifth of the side.
                near.addEllipse(corner, 0.2 * kSide, 0.2 * kSide);
                for (const QPainterPath& hole : inside)
                    EXPECT_FALSE(hole.intersects(near)) << "a hole near corner " << corner.x() << "," << corner.y();
            }
            // Growing one of the two is enough to demand a gap of about 4 units between them.
            // Starting at i + 1 takes each pair once and never compares a hole with itself.
            for (std::size_t i = 0; i < inside.size(); ++i)
                for (std::size_t j = i + 1; j < inside.size(); ++j)
                    EXPECT_FALSE(Grown(inside[i], 0.04 * kSide).intersects(inside[j])) << "holes " << i << ", " << j;
            holes += int(inside.size());
        }
    }
    // Every inner side holds one tab, so one hole.
    EXPECT_EQ(holes, 2 * c.number * (c.number - 1));
}

// The pairs of number and seed must stay distinct, because the test names are built from them and
// GoogleTest rejects duplicates.
INSTANTIATE_TEST_SUITE_P(PatternMaskTest, TabFormTest,
    testing::Values(CutCase{6, 100}, CutCase{10, 100}, CutCase{12, 100}, CutCase{15, 100}, CutCase{20, 100},
        CutCase{20, 1}, CutCase{20, 2}, CutCase{20, 3}, CutCase{9, 77}, CutCase{3, 12345}),
    CutName);

// The forms vary from side to side, so the cut does not repeat one stamp.
TEST(PatternMaskTest, TabFormsVaryInPlaceSizeAndLean)
{
    const PatternCreatorConfig pattern = Generate(10, kShippedSeed);
    // Lows start high and highs start low, so the first tab replaces them and the differences
    // below come from real tabs.
    double lowCenter = 1, highCenter = 0, lowRadius = 1, highRadius = 0, lowLean = 1, highLean = -1;
    // The last column has no right neighbour, so the loop stops before it and looks at 9 * 10 = 90
    // tabs.
    for (int x = 0; x + 1 < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const TabShape& tab = pattern.rightTabs[std::size_t(x)][std::size_t(y)];
            lowCenter = std::min(lowCenter, tab.center);
            highCenter = std::max(highCenter, tab.center);
            lowRadius = std::min(lowRadius, tab.headRadius);
            highRadius = std::max(highRadius, tab.headRadius);
            lowLean = std::min(lowLean, tab.lean);
            highLean = std::max(highLean, tab.lean);
        }
    }
    EXPECT_GT(highCenter - lowCenter, 0.05);
    EXPECT_GT(highRadius - lowRadius, 0.01);
    // The lowest lean must be clearly negative and the highest clearly positive, so tabs have to
    // lean both ways and not merely by different amounts.
    EXPECT_LT(lowLean, -0.03);
    EXPECT_GT(highLean, 0.03);
}
