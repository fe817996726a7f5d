#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kPuzzle = QStringLiteral("Categories_flowers_02");

std::vector<Vector2Int> Cells(const std::vector<PieceView*>& pieces)
{
    std::vector<Vector2Int> cells;
    for (const PieceView* piece : pieces)
        cells.push_back(piece->Position());
    return cells;
}

// A game written by an earlier process and resumed by this one through the
// real storage, the shipped play screen and its restore pipeline.
class SaveRestoreTest : public ShippedGameTest {
protected:
    // A 6 x 6 game after some moves: three pieces on the board, a linked group
    // of three and a lone piece in the free area, the other 29 in the tray in
    // an order of their own (the grid backwards).
    static PuzzleSave GameAfterSomeMoves()
    {
        PuzzleSave save;
        save.model = std::make_shared<JigsawModel>();
        *save.model = {kPuzzle, QStringLiteral("6_36"), 6, 4242, 95.5f};
        save.boardZone = {{0, 0}, {5, 5}, {1, 0}};
        save.freeZone
            = {{{2, 3}, QVector2D(-150.0f, 40.5f), {{3, 3}, {2, 4}}}, {{4, 1}, QVector2D(180.25f, -60.0f), {}}};
        const std::vector<Vector2Int> elsewhere = {{0, 0}, {5, 5}, {1, 0}, {2, 3}, {3, 3}, {2, 4}, {4, 1}};
        for (int i = 35; i >= 0; --i) {
            const Vector2Int cell{i % 6, i / 6};
            if (std::find(elsewhere.begin(), elsewhere.end(), cell) == elsewhere.end())
                save.sortZone.push_back(cell);
        }
        return save;
    }

    void WriteGame(const PuzzleSave& save)
    {
        JigsawData record;
        record.SetName(QStringLiteral("JigsawData"));
        record.played = true;
        auto entry = std::make_shared<PuzzleData>();
        entry->id = kPuzzle;
        record.puzzles.push_back(entry);
        JigsawUserDataStorage().Save(record);
        ASSERT_TRUE(JigsawUserDataStorage::SavePuzzle(kPuzzle, save));
    }
};

TEST_F(SaveRestoreTest, BoardTrayOrderAndFreeGroupsComeBackAsTheFileHoldsThem)
{
    const PuzzleSave written = GameAfterSomeMoves();
    ASSERT_EQ(written.sortZone.size(), 29u);
    WriteGame(written);

    LoadRecords();
    ASSERT_TRUE(Database::Find<JigsawData>()->IsSaving(kPuzzle));
    const ViewBuilderPtr builder
        = Views::AddView(QString::fromUtf8(JigsawView::kViewName), JigsawArgument::MakeRestoreGame(kPuzzle));
    // Appearing runs the whole restore pipeline; the picture loads on worker threads.
    ASSERT_TRUE(WaitFor([&] { return builder->view && !builder->adding.IsRunning(); }));
    RunFor(1.0f);
    auto* view = qobject_cast<JigsawView*>(builder->view.data());
    ASSERT_TRUE(view);
    ASSERT_EQ(view->TotalPieces(), 36);
    EXPECT_EQ(view->Model->seed, 4242);
    EXPECT_EQ(view->Model->pattern, QStringLiteral("6_36"));

    EXPECT_EQ(Cells(view->GetBoardZone()->PieceViews()), written.boardZone);
    EXPECT_EQ(Cells(view->GetSortedZone()->PieceViews()), written.sortZone);

    std::vector<PieceView*> roots;
    for (PieceView* piece : view->GetFreeAreaZone()->PieceViews())
        if (piece->IsRoot())
            roots.push_back(piece);
    ASSERT_EQ(roots.size(), written.freeZone.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const PieceSave& group = written.freeZone[i];
        EXPECT_EQ(roots[i]->Position(), group.position) << i;
        EXPECT_EQ(Cells(roots[i]->Children()), group.children) << i;
        for (PieceView* member : roots[i]->Children())
            EXPECT_EQ(member->Root(), roots[i]);
        EXPECT_NEAR(LocalPosition(roots[i]).x(), group.viewPosition.x(), 0.01f) << i;
        EXPECT_NEAR(LocalPosition(roots[i]).y(), group.viewPosition.y(), 0.01f) << i;
    }
}

} // namespace
