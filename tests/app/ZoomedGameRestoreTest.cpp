#include "support/AutoPlay.h"
#include "support/ConsentGiven.h"
#include "support/GameProcess.h"
#include "support/ShippedGame.h"

#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/Raycast.h"
#include "platform/scene/Transform.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <optional>

namespace {

const QString kPuzzle = QStringLiteral("Categories_flowers_02");
// The largest cut the game ships: the run is meant for the biggest puzzle there is.
const QString kLargestPattern = QStringLiteral("20_400");
constexpr int kDrops = 6;
constexpr int kGameTimeoutMs = 240000;

GameRun RunGame(const QString& dataDir, const QStringList& arguments)
{
    return RunGameProcess(dataDir,
        QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled"), QStringLiteral("--play"), kPuzzle}
            + arguments,
        kGameTimeoutMs);
}

QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Where every piece lies as the save holds it; the time played goes on between runs and is left out.
QJsonObject Placement(const QJsonObject& save)
{
    QJsonObject placement = save;
    QJsonObject model = placement.value(u"model").toObject();
    model.remove(u"timeSec");
    placement.insert(u"model", model);
    placement.remove(u"freeZone");
    return placement;
}

// The free groups of two saves: the same pieces, resting within float rounding of the same places.
void ExpectSameFreeGroups(const QJsonObject& actual, const QJsonObject& expected)
{
    const QJsonArray got = actual.value(u"freeZone").toArray();
    const QJsonArray want = expected.value(u"freeZone").toArray();
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        const QJsonObject a = got[i].toObject();
        const QJsonObject b = want[i].toObject();
        EXPECT_EQ(a.value(u"position"), b.value(u"position")) << i;
        EXPECT_EQ(a.value(u"children"), b.value(u"children")) << i;
        for (const char* axis : {"x", "y"}) {
            const QString key = QString::fromUtf8(axis);
            EXPECT_NEAR(a.value(u"viewPosition").toObject().value(key).toDouble(),
                b.value(u"viewPosition").toObject().value(key).toDouble(), 1e-3)
                << i << axis;
        }
    }
}

// A game played in this process on the shipped play screen zoomed in to 2,
// panned between its drops, and left mid-way; the real game then opens the
// save in processes of its own.
class ZoomedGameRestoreTest : public ShippedGameTest {
protected:
    QPointF ViewPoint(QVector2D world) const
    {
        return {Root()->width() / 2 + world.x(), Root()->height() / 2 - world.y()};
    }

    // A point of the play area where a press pans it (no piece there).
    std::optional<QVector2D> EmptySpot(ZoomArea* zoom) const
    {
        const QRectF area = zoom->VisibleWorldRect();
        for (float y = float(area.top()) + 50; y < float(area.bottom()); y += 60) {
            for (float x = float(area.left()) + 50; x < float(area.right()); x += 60) {
                QQuickItem* hit = RaycastTopmost(QuickWindow(), finger->WindowPoint(ViewPoint({x, y})));
                if (hit && PointerDispatch::FindDragHandler(hit) == zoom)
                    return QVector2D(x, y);
            }
        }
        return std::nullopt;
    }

    void Pinch(QVector2D centre, float factor)
    {
        ::Pinch(QuickWindow(), Root(), ViewPoint(centre), factor, 100.0f, 5, [this] { Step(); });
    }

    void Drag(QVector2D from, QVector2D to, int frames = 6)
    {
        finger->Press(ViewPoint(from));
        Step();
        for (int i = 1; i <= frames; ++i) {
            finger->Move(ViewPoint(from + (to - from) * (float(i) / float(frames))));
            Step();
        }
        finger->Release(ViewPoint(to));
        Step();
    }
};

TEST_F(ZoomedGameRestoreTest, AGameLeftZoomedInWithPansBetweenDropsIsRestoredExactlyAndSolvedByTheNextProcess)
{
    ASSERT_TRUE(GiveConsent(DataFolder()));
    LoadRecords();
    const ViewBuilderPtr builder = Views::AddView(
        QString::fromUtf8(JigsawView::kViewName), JigsawArgument::MakeNewGame(kPuzzle, kLargestPattern));
    ASSERT_TRUE(WaitFor([&] { return builder->view && !builder->adding.IsRunning(); }));
    auto* view = qobject_cast<JigsawView*>(builder->view.data());
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return view->IsPlaying(); }, 2000));
    ZoomArea* zoom = view->GetZoomArea();
    ASSERT_TRUE(zoom);

    Pinch(WorldPosition(zoom), 2.0f);
    ASSERT_NEAR(zoom->Zoom(), 2.0f, 1e-3);
    for (int drop = 0; drop < kDrops; ++drop) {
        AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Place, 1);
        ASSERT_TRUE(AutoPlay::RunToEnd(
            player, [this] { Step(); }, 2000));
        ASSERT_FALSE(player->GaveUp());
        const std::optional<QVector2D> spot = EmptySpot(zoom);
        ASSERT_TRUE(spot);
        const QVector2D before = WorldPosition(zoom->Content());
        Drag(*spot, *spot + QVector2D(drop % 2 ? -150.0f : 150.0f, drop % 3 ? 120.0f : -120.0f));
        EXPECT_NE(WorldPosition(zoom->Content()), before) << "pan " << drop;
    }
    // One more pulled out of the tray and laid down zoomed, to rest in the free area.
    PieceView* laid = view->GetSortedZone()->PieceViews().front();
    const QVector2D from = WorldPosition(laid);
    finger->Press(ViewPoint(from));
    Step();
    for (int i = 1; i <= 8; ++i) {
        finger->Move(ViewPoint(from + QVector2D(0, 40.0f * float(i))));
        Step();
    }
    finger->Release();
    RunFor(1.0f);
    ASSERT_NEAR(zoom->Zoom(), 2.0f, 1e-3);

    const QString savePath = DataFolder() + QStringLiteral("/Jigsaws/") + kPuzzle + QStringLiteral(".json");
    const QJsonObject left = ReadJson(savePath);
    ASSERT_FALSE(left.isEmpty());
    const int board = int(left.value(u"boardZone").toArray().size());
    const int tray = int(left.value(u"sortZone").toArray().size());
    const QJsonArray groups = left.value(u"freeZone").toArray();
    EXPECT_GE(board, kDrops);
    EXPECT_EQ(groups.size(), 1) << "the piece laid down";
    EXPECT_EQ(board + int(groups.size()) + tray, view->TotalPieces());

    // The next start restores it as it was left (its quit saves it again, unchanged)...
    const GameRun restored = RunGame(DataFolder(), {QStringLiteral("--quit-after"), QStringLiteral("5")});
    ASSERT_NO_FATAL_FAILURE(ExpectCleanExit(restored));
    EXPECT_EQ(Placement(ReadJson(savePath)), Placement(left)) << restored.Log().toStdString();
    ExpectSameFreeGroups(ReadJson(savePath), left);

    // ...and the one after that solves it from there.
    const GameRun solved = RunGame(DataFolder(), {QStringLiteral("--autoplay")});
    ASSERT_NO_FATAL_FAILURE(ExpectCleanExit(solved));
    const QString expected
        = QStringLiteral("%1 pieces on the board, 1 in 1 free groups, %2 in the tray").arg(board).arg(tray);
    EXPECT_TRUE(solved.Log().contains(expected)) << solved.Log().toStdString();
    EXPECT_TRUE(solved.Log().contains(u"AutoPlayer placed the last piece")) << solved.Log().toStdString();
    EXPECT_FALSE(QFile::exists(savePath));
}

} // namespace
