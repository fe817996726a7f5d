#include "render/ShippedConfigOnTheDisplay.h"
#include "support/PieceTesting.h"

#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

struct TrayCase {
    const char* pattern;
    int number;
};

// The flower picture is warm (red, yellow, green); the tray and its slot
// frames are blue-grey and the window around them magenta.
bool IsPiecePixel(QRgb pixel)
{
    return std::max(qRed(pixel), qGreen(pixel)) > qBlue(pixel) + 40;
}

} // namespace

// The play screen's tray filled with a game cut from a built-in picture,
// drawn by the GPU in a real window.
class RenderCheckTray : public ShippedConfigOnTheDisplay, public testing::WithParamInterface<TrayCase> {};

// Every other slot's piece is hidden, so whatever is drawn around a shown
// piece, beyond its own slot's frame, can only be its tabs or its body.
TEST_P(RenderCheckTray, NoPiecePixelFallsOutsideItsSlotsFrame)
{
    auto* view = NewFlowerPlayScreen(QString::fromUtf8(GetParam().pattern), GetParam().number);
    ASSERT_TRUE(view);
    const std::vector<PieceView*> pieces = CutFlowerPieces(view, [this] { Step(); });
    ASSERT_EQ(int(pieces.size()), GetParam().number * GetParam().number);
    SortedZone* tray = view->GetSortedZone();
    for (PieceView* piece : pieces)
        tray->AddItem(piece);
    tray->Refresh();
    Step();
    std::vector<SortedZoneSlot*> shown;
    for (SortedZoneSlot* slot : tray->Slots()) {
        if (!slot->GetPieceView())
            continue;
        if (slot->Index() % 2 == 0)
            shown.push_back(slot);
        else
            SetActive(slot->GetPieceView(), false);
    }
    ASSERT_GE(shown.size(), 2u);

    QuickWindow()->setColor(QColor(255, 0, 255));
    ShowOnTheDisplay();
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("tray_%1.png").arg(QString::fromUtf8(GetParam().pattern))));

    for (SortedZoneSlot* slot : shown) {
        auto* frame = slot->findChild<QQuickItem*>(QStringLiteral("SlotFrame"));
        ASSERT_TRUE(frame);
        const QRect inside = OnShot(shot, frame);
        // The picture with its tab margins, and a little more for the shadow and the edge's smoothing.
        const QRect drawn = OnShot(shot, slot->GetPieceView()->MainRender()).adjusted(-8, -8, 8, 8);
        int within = 0;
        int outside = 0;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x) {
                if (!IsPiecePixel(shot.pixel(x, y)))
                    continue;
                ++(inside.contains(x, y) ? within : outside);
            }
        EXPECT_GT(within, inside.width() * inside.height() / 16) << "slot " << slot->Index() << " shows its piece";
        EXPECT_EQ(outside, 0) << "slot " << slot->Index();
    }
}

INSTANTIATE_TEST_SUITE_P(, RenderCheckTray, testing::Values(TrayCase{"6_36", 6}, TrayCase{"10_100", 10}),
    [](const testing::TestParamInfo<TrayCase>& info) {
        return "Pattern" + std::to_string(info.param.number * info.param.number);
    });
