#include "render/ShippedConfigOnTheDisplay.h"
#include "support/PieceTesting.h"

#include "database/records/Database.h"
#include "jigsaw/game/SetupJigsawViewTask.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <array>

namespace {

using Quadrants = std::array<QColor, 4>; // top left, top right, bottom left, bottom right

// The mean colours of the four quarters of the middle half of `area` (the
// cell without the edges its neighbours' tabs and blanks cut into).
Quadrants QuadrantsOf(const QImage& image, QRectF area)
{
    const QRectF middle = area.adjusted(area.width() / 4, area.height() / 4, -area.width() / 4, -area.height() / 4);
    const double w = middle.width() / 2;
    const double h = middle.height() / 2;
    Quadrants means;
    for (int q = 0; q < 4; ++q) {
        const QRectF quarter(middle.left() + (q % 2) * w, middle.top() + (q / 2) * h, w, h);
        means[std::size_t(q)] = Mean(image, quarter.toRect());
    }
    return means;
}

// Which quarter of the picture's cell shows in each quarter on screen after a
// quarter turn clockwise: the cell's bottom left comes to the top left, and so on.
constexpr std::array<std::size_t, 4> kQuarterTurned{2, 0, 3, 1};

int Difference(const Quadrants& shown, const Quadrants& source, const std::array<std::size_t, 4>& from)
{
    int sum = 0;
    for (std::size_t q = 0; q < 4; ++q)
        sum += Distance(shown[q], source[from[q]]);
    return sum;
}

constexpr std::array<std::size_t, 4> kUpright{0, 1, 2, 3};

} // namespace

// The play screen of a rotating game drawn by the GPU in a real window: the
// tray's pieces as the new game dealt them, and one piece laid in the free area.
class RenderCheckRotation : public ShippedConfigOnTheDisplay {};

TEST_F(RenderCheckRotation, AQuarterTurnedPieceShowsItsPictureTurnedClockwise)
{
    auto* view = NewFlowerPlayScreen(QStringLiteral("6_36"), 6);
    ASSERT_TRUE(view);
    view->Model->seed = 100;
    view->Model->rotate = true;
    ASSERT_EQ(CutFlowerPieces(view, [this] { Step(); }).size(), 36u);
    SetupJigsawViewTask::NewGame(*view);

    // The cell whose quarters tell a quarter turn best from none.
    const QImage picture(QCoreApplication::applicationDirPath() + QStringLiteral("/content/Categories/flowers/01.jpg"));
    ASSERT_FALSE(picture.isNull());
    const double cell = picture.width() / 6.0;
    PieceView* chosen = nullptr;
    Quadrants source;
    int separation = -1;
    for (PieceView* piece : view->PieceViews()) {
        const Vector2Int at = piece->Position();
        const Quadrants quarters = QuadrantsOf(picture, QRectF(at.x * cell, (5 - at.y) * cell, cell, cell));
        const int apart = Difference(quarters, quarters, kQuarterTurned);
        if (apart > separation) {
            separation = apart;
            chosen = piece;
            source = quarters;
        }
    }
    ASSERT_GT(separation, 120);

    SortedZone* tray = view->GetSortedZone();
    tray->RemoveItem(chosen);
    view->GetFreeAreaZone()->AddView(chosen);
    SetWorldPosition(chosen, {0, -140});
    chosen->SetTurn(1);
    tray->Refresh();
    RunFor(0.5f);

    ShowOnTheDisplay();
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("rotating_game.png")));

    const Quadrants shown = QuadrantsOf(shot, OnShot(shot, chosen));
    const int turned = Difference(shown, source, kQuarterTurned);
    const int upright = Difference(shown, source, kUpright);
    EXPECT_LT(turned * 2, upright) << "turned " << turned << ", upright " << upright;
    EXPECT_LT(turned, 4 * 40) << "each quarter shows the picture's colour there";
}
