#include "jigsaw/FirstRunGameTest.h"
#include "render/RenderShot.h"

#include <QGuiApplication>

namespace {

// The hand's skin tone as the layout draws it.
const QColor kSkin(0xff, 0xd9, 0xb0);

// The shipped first-run game in a real window drawn by the GPU.
class RenderCheckPullHint : public ShownOnTheDisplay<FirstRunGameTest> {
protected:
    // The first tray slot and the way up from it that the hand travels.
    QRect PullColumn(const QImage& shot, const QRect& slot) const
    {
        const double ratio = shot.devicePixelRatio();
        const int half = int(40 * Root()->scale() * ratio);
        return QRect(slot.center().x() - half, slot.top() - int(240 * Root()->scale() * ratio), 2 * half,
            slot.height() + int(240 * Root()->scale() * ratio))
            .intersected(shot.rect());
    }
};

TEST_F(RenderCheckPullHint, TheHandIsDrawnOverTheFirstTraySlotUntilThePull)
{
    ASSERT_TRUE(OpenFirstRunGame());
    ASSERT_TRUE(HintShows());
    // Half way up its pull.
    RunFor(0.6f);
    const QImage shown = Grab();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(SaveArtifact(shown, QStringLiteral("pull_hint.png")));
    ASSERT_TRUE(FirstSlot());
    const QRect slot = OnShot(shown, FirstSlot());
    const QRect column = PullColumn(shown, slot);
    const double withHand = ShareOf(shown, column, kSkin, 12);
    EXPECT_GT(withHand, 0.08) << "the hand is drawn over the first slot";
    // Nowhere else: the second slot's column has none of it.
    const QRect next = column.translated(slot.width(), 0).intersected(shown.rect());
    EXPECT_LT(ShareOf(shown, next, kSkin, 12), withHand / 10);

    PullFirstPiece();
    // Laid down away from the column, so only the hand could be in it.
    MoveFinger(fingerAt + QVector2D(260, 0), 6);
    ReleaseFinger();
    const QImage pulled = Grab();
    EXPECT_TRUE(SaveArtifact(pulled, QStringLiteral("pull_hint_after_pull.png")));
    EXPECT_LT(ShareOf(pulled, column, kSkin, 12), withHand / 10) << "the hand is gone after the pull";
}

} // namespace
