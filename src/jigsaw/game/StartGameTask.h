#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "platform/assets/AssetType.h"
#include "platform/routine/Routine.h"

#include <tuple>

class AnalyticsTask;
class JigsawSnapShot;
class SetupJigsawModelTask;
class SetupJigsawViewTask;
class VisualEffectTask;

// Puts together the two start pipelines of the play screen (a new game and a
// saved one) from the other game assets' steps, and runs the header and the
// game timer once the game is set up.
class StartGameTask : public AssetOf<StartGameTask> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "StartGameTask"};
    static auto Fields()
    {
        return std::tuple{Field("intervalUpdateSec", &StartGameTask::intervalUpdateSec),
            Field("setupView", &StartGameTask::setupView), Field("setupModel", &StartGameTask::setupModel),
            Field("snapShot", &StartGameTask::snapShot), Field("visualEffect", &StartGameTask::visualEffect),
            Field("analytics", &StartGameTask::analytics)};
    }

    float intervalUpdateSec = 1.0f; // game seconds between two header refreshes and two timer steps
    SetupJigsawViewTask* setupView = nullptr;
    SetupJigsawModelTask* setupModel = nullptr;
    JigsawSnapShot* snapShot = nullptr;
    VisualEffectTask* visualEffect = nullptr;
    AnalyticsTask* analytics = nullptr;

    // A new list each call: model, report, pieces, start animation, tray, header and timer.
    JigsawViewTaskList NewGameTask() const;
    // A new list each call: saved model, report, pieces, start animation, restore, header and timer.
    JigsawViewTaskList RestoreGameTask() const;
    // Starts the header and timer routines on the play screen.
    JigsawViewTaskPtr MakeStartGameTask() const;
    void RoutineHeaderAndTimer(JigsawView& jigsawView) const;

    // Refreshes name, time and progress every interval; ends once the game is complete.
    Routine RoutineHeader(JigsawView& jigsawView) const;
    // Adds the clock's real time to the model every interval, so time in the
    // background counts; ends once the game is complete.
    Routine RoutineTimer(JigsawView& jigsawView) const;
};
