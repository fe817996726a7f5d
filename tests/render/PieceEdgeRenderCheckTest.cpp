#include "render/ShippedConfigOnTheDisplay.h"

#include "database/records/Database.h"
#include "jigsaw/creator/PieceViewCreator.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "platform/assets/Assets.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "platform/sprite/Sprite.h"
#include "requests/AssetLocation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kNumber = 6;

// The picture's flat colour of each tint entry (2 x row parity + column parity).
const std::array<QColor, 4> kColours
    = {QColor(235, 70, 50), QColor(60, 215, 80), QColor(245, 225, 60), QColor(70, 130, 240)};

// The tint entry of a mask texel: red and green are 0.2 or 0.8.
int EntryOf(QRgb texel)
{
    return (qRed(texel) > 127 ? 1 : 0) + (qGreen(texel) > 127 ? 2 : 0);
}

int EntryOf(Vector2Int cell)
{
    return 2 * ((kNumber - 1 - cell.y) % 2) + cell.x % 2;
}

// Flat colours that follow the pieces: every texel takes its piece's colour,
// and around `dilated` its colour goes on for `margin` texels past the
// outline, as a real picture goes on across a cut.
QImage PieceColouredPicture(const QImage& mask, Vector2Int dilated, int margin)
{
    QImage picture(mask.size(), QImage::Format_ARGB32);
    const int own = EntryOf(dilated);
    const double cell = mask.width() / double(kNumber);
    const QRect near(
        int((dilated.x - 0.6) * cell), int((kNumber - 1 - dilated.y - 0.6) * cell), int(2.2 * cell), int(2.2 * cell));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            picture.setPixelColor(x, y, kColours[std::size_t(EntryOf(mask.pixel(x, y)))]);
    // The dilated piece's own texels: its tint inside its cell and the reach of its tabs.
    const QRect cellRect(int(dilated.x * cell), int((kNumber - 1 - dilated.y) * cell), int(cell), int(cell));
    const auto isOwn = [&](int x, int y) {
        if (!near.contains(x, y) || EntryOf(mask.pixel(x, y)) != own)
            return false;
        // The diagonal cells share the tint; only texels near the cell belong to the piece.
        const int dx = x < cellRect.left() ? cellRect.left() - x : std::max(0, x - cellRect.right());
        const int dy = y < cellRect.top() ? cellRect.top() - y : std::max(0, y - cellRect.bottom());
        return dx == 0 || dy == 0;
    };
    for (int y = near.top(); y <= near.bottom(); ++y)
        for (int x = near.left(); x <= near.right(); ++x) {
            if (!picture.rect().contains(x, y))
                continue;
            bool close = false;
            for (int dy = -margin; dy <= margin && !close; dy += 2)
                for (int dx = -margin; dx <= margin && !close; dx += 2)
                    close = mask.rect().contains(x + dx, y + dy) && isOwn(x + dx, y + dy);
            if (close)
                picture.setPixelColor(x, y, kColours[std::size_t(own)]);
        }
    return picture;
}

// How far `colour` is from the segment between `from` and `to` (largest
// channel), and where along it it lies (0 at `from`, 1 at `to`).
struct OnSegment {
    double along;
    int off;
};

OnSegment Project(QColor colour, QColor from, QColor to)
{
    const double d[3]
        = {double(to.red() - from.red()), double(to.green() - from.green()), double(to.blue() - from.blue())};
    const double p[3] = {
        double(colour.red() - from.red()), double(colour.green() - from.green()), double(colour.blue() - from.blue())};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double along = length > 0 ? (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length : 0;
    const double t = std::clamp(along, 0.0, 1.0);
    int off = 0;
    for (int i = 0; i < 3; ++i)
        off = std::max(off, int(std::lround(std::abs(p[i] - t * d[i]))));
    return {along, off};
}

struct WindowCase {
    const char* name;
    int width;
    int height;
    // The lone piece's scale: above 1 it is drawn larger than its mask.
    float zoom;
};

} // namespace

// A 6 x 6 game on the play screen, cut through the shipped pattern from a
// picture of flat colours that follow the pieces, drawn by the GPU in a real
// window at a phone's size and at a large one.
class RenderCheckEdges : public ShippedConfigOnTheDisplay, public testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override
    {
        ShippedConfigOnTheDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mask_ = QImage(AssetLocation::GetBuiltInUri(QStringLiteral("Patterns/6_36/mask.png")))
                    .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(mask_.isNull());
    }

    // The play screen with every piece cut from `picture`, all hidden.
    void Cut(const QImage& picture)
    {
        view_ = NewFlowerPlayScreen(QStringLiteral("6_36"), kNumber);
        ASSERT_TRUE(view_);
        auto load = TemplateLoad::Start(QStringLiteral("Pieces/Piece"));
        while (!load->IsDone())
            Step();
        ASSERT_TRUE(load->IsReady()) << load->Error().toStdString();
        auto creator = PieceViewCreator::Make(view_, load);
        creator->SetTexture(std::make_shared<const TextureImage>(picture));
        creator->SetupBoardZone();
        for (PieceView* piece : creator->CreatePieceViews()) {
            view_->AddPieceView(piece);
            SetActive(piece, false);
        }
    }

    PieceView* Piece(Vector2Int cell) const { return view_->FindPieceView(cell); }

    // Shows the window at the case's size, the canvas scaled to fit, and grabs a frame.
    QImage Shoot()
    {
        const int width = GetParam().width;
        const int height = GetParam().height;
        QuickWindow()->resize(width, height);
        QuickWindow()->show();
        EXPECT_TRUE(WaitFor([&] {
            return QuickWindow()->isExposed() && QuickWindow()->width() == width && QuickWindow()->height() == height;
        }));
        Root()->setTransformOrigin(QQuickItem::TopLeft);
        Root()->setScale(std::min(width / 720.0, height / 1280.0));
        Step();
        return QuickWindow()->grabWindow();
    }

    // Where the middle of mask texel `texel` (top-left image coordinates) of the piece's sprite is on the shot.
    static QPointF OnScreen(const PieceView* piece, QPointF texel, qreal ratio)
    {
        const SpriteImage* image = piece->MainImage();
        const QRectF source = image->GetSprite()->ImageRect();
        const QPointF local((texel.x() - source.x()) / source.width() * image->width(),
            (texel.y() - source.y()) / source.height() * image->height());
        return image->mapToScene(local) * ratio;
    }

    // Mask texel under the shot's point `at` in the piece's sprite (mask and picture are one size).
    static QPointF OnMask(const PieceView* piece, QPointF at, qreal ratio)
    {
        const SpriteImage* image = piece->MainImage();
        const QRectF source = image->GetSprite()->ImageRect();
        const QPointF local = image->mapFromScene(at / ratio);
        return {source.x() + local.x() / image->width() * source.width(),
            source.y() + local.y() / image->height() * source.height()};
    }

    int EntryAt(QPointF texel) const
    {
        const QPoint at(int(std::floor(texel.x())), int(std::floor(texel.y())));
        return mask_.rect().contains(at) ? EntryOf(mask_.pixel(at)) : -1;
    }

    QImage mask_;
    JigsawView* view_ = nullptr;
};

// A lone piece in the free area: the pixels its outline crosses blend the
// piece's colour into what lies behind it (shadow included), and none shows a
// neighbour's colour.
TEST_P(RenderCheckEdges, AnOutlineBlendsThePieceIntoWhatLiesBehindIt)
{
    const Vector2Int cell{2, 3};
    const QColor own = kColours[std::size_t(EntryOf(cell))];
    ASSERT_NO_FATAL_FAILURE(Cut(PieceColouredPicture(mask_, cell, 8)));
    PieceView* piece = Piece(cell);
    SetActive(piece, true);
    view_->GetFreeAreaZone()->AddView(piece);
    RunFor(1.0f);
    piece->setScale(GetParam().zoom);
    SetWorldPosition(piece, {0, 0});

    const QImage shot = Shoot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("edges_outline_%1.png").arg(QString::fromUtf8(GetParam().name))));
    SetActive(piece->MainImage(), false);
    Step();
    const QImage behind = QuickWindow()->grabWindow();
    SetActive(piece->MainImage(), true);
    const qreal ratio = shot.devicePixelRatio();

    // A pixel is on the outline where the mask texels under it are partly the piece's.
    const QRect drawn = OnShot(shot, piece->MainRender());
    const double cellTexels = mask_.width() / double(kNumber);
    const QRectF reach(
        (cell.x - 0.5) * cellTexels, (kNumber - 1 - cell.y - 0.5) * cellTexels, 2 * cellTexels, 2 * cellTexels);
    int outline = 0;
    int between = 0;
    int neighbourLike = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            int inside = 0;
            int samples = 0;
            for (double sy = 0.125; sy < 1; sy += 0.25)
                for (double sx = 0.125; sx < 1; sx += 0.25) {
                    const QPointF texel = OnMask(piece, QPointF(x + sx, y + sy), ratio);
                    ++samples;
                    // Only the piece's own tint near its cell is the piece (the diagonal cells share it).
                    inside += reach.contains(texel) && EntryAt(texel) == EntryOf(cell);
                }
            if (inside == 0 || inside == samples)
                continue;
            ++outline;
            const QColor pixel = shot.pixelColor(x, y);
            const OnSegment blend = Project(pixel, behind.pixelColor(x, y), own);
            between += blend.off <= 24 && blend.along > 0.04 && blend.along < 0.96;
            for (std::size_t entry = 0; entry < kColours.size(); ++entry)
                neighbourLike += int(entry) != EntryOf(cell) && Distance(pixel, kColours[entry]) <= 40;
        }
    ASSERT_GT(outline, 100);
    EXPECT_GT(between, outline * 6 / 10) << between << " of " << outline << " outline pixels are blends";
    EXPECT_EQ(neighbourLike, 0) << "of " << outline << " outline pixels";
}

// Pieces joined in a group in the free area, and pieces placed side by side on
// the board: across each shared edge the pixels are the picture's own, with no
// background, board or shadow showing through the seam.
TEST_P(RenderCheckEdges, JoinedPiecesShowThePictureAcrossTheirSharedEdges)
{
    ASSERT_NO_FATAL_FAILURE(Cut(PieceColouredPicture(mask_, {2, 3}, 0)));
    // An L of three in the free area and an L of three on the board.
    const std::vector<Vector2Int> group = {{3, 1}, {4, 1}, {3, 2}};
    const std::vector<Vector2Int> placed = {{0, 5}, {1, 5}, {0, 4}};
    for (const std::vector<Vector2Int>* cells : {&group, &placed})
        for (Vector2Int cell : *cells)
            SetActive(Piece(cell), true);
    PieceView* root = Piece(group[0]);
    view_->GetFreeAreaZone()->AddView(root);
    SetWorldPosition(root, {0, -200});
    for (std::size_t i = 1; i < group.size(); ++i) {
        view_->GetFreeAreaZone()->AddView(Piece(group[i]));
        root->AddChild(Piece(group[i]));
    }
    for (Vector2Int cell : placed)
        view_->GetBoardZone()->AddPiece(Piece(cell));
    RunFor(1.0f);
    root->setScale(GetParam().zoom);

    const QImage shot = Shoot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("edges_joined_%1.png").arg(QString::fromUtf8(GetParam().name))));
    const qreal ratio = shot.devicePixelRatio();
    const double cellTexels = mask_.width() / double(kNumber);

    // Along each shared edge, where the mask turns from one piece's tint to the
    // other's with nothing else close by, the shot shows a blend of the two colours.
    const auto checkSeam = [&](Vector2Int a, Vector2Int b) {
        const bool across = a.y == b.y; // side by side: the seam runs up and down
        const int entryA = EntryOf(a);
        const int entryB = EntryOf(b);
        const QPointF seamMiddle(across ? std::max(a.x, b.x) * cellTexels : (a.x + 0.5) * cellTexels,
            across ? (kNumber - 1 - a.y + 0.5) * cellTexels : (kNumber - std::max(a.y, b.y)) * cellTexels);
        const QPointF perTexel
            = OnScreen(Piece(a), seamMiddle + QPointF(1, 1), ratio) - OnScreen(Piece(a), seamMiddle, ratio);
        const int clear = int(std::ceil(1.5 / std::abs(perTexel.x()))) + 1;
        int checked = 0;
        int seeping = 0;
        for (int along = int(-0.4 * cellTexels); along <= int(0.4 * cellTexels); along += 3) {
            for (int step = int(-0.45 * cellTexels); step < int(0.45 * cellTexels); ++step) {
                const QPoint t = across ? QPoint(int(seamMiddle.x()) + step, int(seamMiddle.y()) + along)
                                        : QPoint(int(seamMiddle.x()) + along, int(seamMiddle.y()) + step);
                const QPoint next = across ? t + QPoint(1, 0) : t + QPoint(0, 1);
                const int here = EntryOf(mask_.pixel(t));
                const int there = EntryOf(mask_.pixel(next));
                if (here == there || !((here == entryA && there == entryB) || (here == entryB && there == entryA)))
                    continue;
                bool alone = true;
                for (int dy = -clear; dy <= clear && alone; ++dy)
                    for (int dx = -clear; dx <= clear && alone; ++dx) {
                        const int e = EntryOf(mask_.pixel(t + QPoint(dx, dy)));
                        alone = e == entryA || e == entryB;
                    }
                if (!alone)
                    continue;
                const QPointF middle = (QPointF(t) + QPointF(next)) * 0.5 + QPointF(0.5, 0.5);
                const QPointF onShot = OnScreen(Piece(a), middle, ratio);
                for (int d = -1; d <= 1; ++d) {
                    const QPoint p = (onShot + (across ? QPointF(d, 0) : QPointF(0, d))).toPoint();
                    const OnSegment blend
                        = Project(shot.pixelColor(p), kColours[std::size_t(entryA)], kColours[std::size_t(entryB)]);
                    ++checked;
                    seeping += blend.off > 16;
                }
            }
        }
        EXPECT_GT(checked, 60) << a.x << "," << a.y << " | " << b.x << "," << b.y;
        EXPECT_EQ(seeping, 0) << "of " << checked << " pixels across " << a.x << "," << a.y << " | " << b.x << ","
                              << b.y;
    };
    checkSeam(group[0], group[1]);
    checkSeam(group[0], group[2]);
    checkSeam(placed[0], placed[1]);
    checkSeam(placed[0], placed[2]);

    // Where the three meet, each shows its own colour to the corner: no shadow
    // of one falls on the other diagonally across it.
    const auto checkCorner = [&](const std::vector<Vector2Int>& cells, QPointF corner) {
        PieceView* mapper = Piece(cells[0]);
        const QPointF onShot = OnScreen(mapper, corner, ratio);
        const double perTexel = std::abs((OnScreen(mapper, corner + QPointF(1, 0), ratio) - onShot).x());
        const double reach = perTexel * 0.3 * cellTexels;
        // Texels around a pixel's middle that the picture's and the mask's filtering may reach.
        const double spread = std::max(1.5, 2.0 / perTexel);
        int checked = 0;
        int off = 0;
        for (int y = int(onShot.y() - reach); y <= int(onShot.y() + reach); ++y)
            for (int x = int(onShot.x() - reach); x <= int(onShot.x() + reach); ++x) {
                const QPointF middle = OnMask(mapper, QPointF(x + 0.5, y + 0.5), ratio);
                int entry = -2;
                for (int j = -1; j <= 1 && entry != -1; ++j)
                    for (int i = -1; i <= 1 && entry != -1; ++i) {
                        const int here = EntryAt(middle + QPointF(i * spread, j * spread));
                        entry = entry == -2 || entry == here ? here : -1;
                    }
                const bool grouped
                    = std::any_of(cells.begin(), cells.end(), [entry](Vector2Int c) { return EntryOf(c) == entry; });
                if (!grouped)
                    continue;
                ++checked;
                off += Distance(shot.pixelColor(x, y), kColours[std::size_t(entry)]) > 16;
            }
        EXPECT_GT(checked, 30) << cells[0].x << "," << cells[0].y;
        EXPECT_EQ(off, 0) << "of " << checked << " pixels at the corner of " << cells[0].x << "," << cells[0].y;
    };
    checkCorner(group, QPointF(4 * cellTexels, (kNumber - 2) * cellTexels));
    checkCorner(placed, QPointF(cellTexels, cellTexels));
}

INSTANTIATE_TEST_SUITE_P(, RenderCheckEdges,
    testing::Values(WindowCase{"Phone", 405, 720, 1.0f}, WindowCase{"Large", 1080, 1920, 1.0f},
        WindowCase{"LargeZoomed", 1080, 1920, 2.5f}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });
