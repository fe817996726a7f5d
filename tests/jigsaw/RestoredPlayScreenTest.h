#pragma once

#include "jigsaw/PlayScreenTest.h"

#include "framework/tasks/TypedTask.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/PuzzleSave.h"
#include "jigsaw/save/JigsawSnapShot.h"
#include "platform/assets/Assets.h"
#include "platform/routine/Routine.h"

#include <algorithm>
#include <memory>
#include <vector>

// The play screen of PlayScreenTest with a game record in memory and the
// shipped snapshot asset, so that a game can be saved and opened again on a
// fresh play screen through the real restore step.
class RestoredPlayScreenTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        Assets::SetDatabase(&assets);
        snapShot = assets.Find<JigsawSnapShot>(QStringLiteral("JigsawSnapShot"));
        ASSERT_TRUE(snapShot);
        DatabaseSource::Records records;
        records.emplace(AssetTypeOf<JigsawData>().id, &jigsawData);
        Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY));
    }

    void TearDown() override
    {
        Assets::SetDatabase(nullptr);
        PlayScreenTest::TearDown();
    }

    // A save of a 6 x 6 game of the test picture, every piece in the tray in grid order but those named.
    static std::shared_ptr<PuzzleSave> MakeSave(const std::vector<PieceSave>& free)
    {
        auto save = std::make_shared<PuzzleSave>();
        save->model = std::make_shared<JigsawModel>();
        save->model->puzzle = QStringLiteral("Categories_flowers_01");
        save->model->pattern = QStringLiteral("6_36");
        save->model->number = 6;
        save->freeZone = free;
        for (int i = 0; i < 36; ++i) {
            const Vector2Int cell{i % 6, i / 6};
            bool named = false;
            for (const PieceSave& group : free) {
                named = named || group.position == cell
                    || std::find(group.children.begin(), group.children.end(), cell) != group.children.end();
            }
            if (!named)
                save->sortZone.push_back(cell);
        }
        return save;
    }

    // Closes the play screen and opens `save` on a fresh one: its pieces are cut
    // into the piece group and the restore step runs until it ends; the moves it
    // starts may still be under way on return, as when the app's screen first takes input.
    void OpenRestored(const std::shared_ptr<PuzzleSave>& save)
    {
        ASSERT_TRUE(save && save->model);
        ASSERT_NO_FATAL_FAILURE(ReplacePlayScreen());
        view->Model = save->model;
        jigsawData.FindOrCreate(save->model->puzzle).SavePlaying(save);
        ASSERT_FALSE(CutFlowerPieces(view, [this] { Step(); }).empty());
        Routine steps = RunTask(*view, JigsawViewTaskList{snapShot->MakeRestoreTask()});
        const RoutineHandle run = view->StartRoutine(std::move(steps));
        for (int frame = 0; run.IsRunning() && frame < 10; ++frame)
            Step();
        ASSERT_FALSE(run.IsRunning());
    }

    JigsawData jigsawData;
    const JigsawSnapShot* snapShot = nullptr;
};
