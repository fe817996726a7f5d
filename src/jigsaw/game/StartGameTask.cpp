/*
 * Builds the ordered step lists that start a new or a saved game, then runs two routines on the
 * play screen while the game lasts. Both lists share the model, report, piece and start animation
 * steps and differ in how the pieces get their places. The step that starts the routines comes
 * last, because they read the model and the board. The routines meet only in the model: the timer
 * adds to timeSec and the header shows it.
 */
#include "jigsaw/game/StartGameTask.h"

#include "catalogue/config/Catalogue.h"
#include "catalogue/config/PuzzleConfig.h"
#include "database/records/Database.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/game/AnalyticsTask.h"
#include "jigsaw/game/SetupJigsawModelTask.h"
#include "jigsaw/game/SetupJigsawViewTask.h"
#include "jigsaw/header/HeaderView.h"
#include "jigsaw/model/JigsawExtension.h"
#include "jigsaw/save/JigsawSnapShot.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"

namespace {
// Appends the step an asset makes; a missing asset is a configuration mistake
// that leaves its step out rather than failing the whole start.
template <class T, class Make>
void AddStep(JigsawViewTaskList& list, const T* asset, const char* field, Make make)
{
    if (!asset) {
        Log::Error(u"StartGameTask has no {0}", QString::fromUtf8(field));
        return;
    }
    // make takes the asset by reference, so it is called only past the null check above.
    list.push_back(make(*asset));
}
} // namespace

JigsawViewTaskList StartGameTask::NewGameTask() const
{
    JigsawViewTaskList list;
    AddStep(list, setupModel, "setupModel", [](const SetupJigsawModelTask& t) { return t.MakeNewGameTask(); });
    AddStep(list, analytics, "analytics", [](const AnalyticsTask& t) { return t.MakeNewGameTask(); });
    AddStep(list, setupView, "setupView", [](const SetupJigsawViewTask& t) { return t.MakeSetupJigsawTask(); });
    AddStep(list, visualEffect, "visualEffect", [](const VisualEffectTask& t) { return t.MakeStartGameAnimTask(); });
    // The second step from setupView: it fills the tray with pieces, so it has to follow the step
    // that creates them.
    AddStep(list, setupView, "setupView", [](const SetupJigsawViewTask& t) { return t.MakeNewGameTask(); });
    list.push_back(MakeStartGameTask());
    return list;
}

JigsawViewTaskList StartGameTask::RestoreGameTask() const
{
    JigsawViewTaskList list;
    AddStep(list, setupModel, "setupModel", [](const SetupJigsawModelTask& t) { return t.MakeRestoreTask(); });
    AddStep(list, analytics, "analytics", [](const AnalyticsTask& t) { return t.MakeRestoreTask(); });
    AddStep(list, setupView, "setupView", [](const SetupJigsawViewTask& t) { return t.MakeSetupJigsawTask(); });
    AddStep(list, visualEffect, "visualEffect", [](const VisualEffectTask& t) { return t.MakeStartGameAnimTask(); });
    // Stands where a new game fills the tray: the pieces exist by now, and the snapshot restores
    // the saved game onto them.
    AddStep(list, snapShot, "snapShot", [](const JigsawSnapShot& t) { return t.MakeRestoreTask(); });
    list.push_back(MakeStartGameTask());
    return list;
}

JigsawViewTaskPtr StartGameTask::MakeStartGameTask() const
{
    // The step only starts the routines and does not wait for the game to end. It captures this,
    // so the asset must outlive the step.
    return JigsawViewTask::MakeSync([this](JigsawView& jigsawView) { RoutineHeaderAndTimer(jigsawView); });
}

void StartGameTask::RoutineHeaderAndTimer(JigsawView& jigsawView) const
{
    // Two separate routines, so time is still counted when the header routine ends early for lack
    // of a header.
    jigsawView.StartRoutine(RoutineHeader(jigsawView));
    jigsawView.StartRoutine(RoutineTimer(jigsawView));
}

Routine StartGameTask::RoutineHeader(JigsawView& jigsawView) const
{
    // Holding the shared pointer keeps this model alive across the waits below.
    const std::shared_ptr<JigsawModel> model = jigsawView.Model;
    HeaderView* header = jigsawView.Header();
    if (!header) {
        Log::Error(u"The play screen has no header");
        co_return;
    }
    const PuzzleConfig* puzzle = Catalogue::FindPuzzle(model->puzzle);
    // A puzzle the catalogue does not know is shown without a name.
    header->SetupName(puzzle ? puzzle->name : QString());
    header->Appear();
    // Completion is noticed only after a wait, up to one interval late; a game already complete
    // skips straight to ProcessCompleted.
    while (!jigsawView.IsComplete()) {
        // With 9 pieces on the board of a 6 x 6 cut this is 9 / 36 = 0.25.
        const float fraction = JigsawExtension::PercentProcessing(*model, jigsawView.GetBoardZone()->TotalPieces());
        header->UpdateTimer(model->timeSec);
        header->UpdateProcess(fraction);
        const WaitSeconds interval{intervalUpdateSec};
        co_await interval;
    }
    header->ProcessCompleted();
}

Routine StartGameTask::RoutineTimer(JigsawView& jigsawView) const
{
    // Real time, not game time: time with the application in the background
    // (or the in-game menu open) counts at the next step. The clock's steady
    // reading, so setting the device's date neither adds nor takes away time.
    const FrameClock& clock = FrameLoop::Instance().Clock();
    double lastUpdate = clock.RealTime();
    const std::shared_ptr<JigsawModel> model = jigsawView.Model;
    while (!jigsawView.IsComplete()) {
        // Adds the measured time, not the nominal interval: readings of 10.0 and 11.3 add 1.3
        // seconds. The subtraction is done in double and only the small difference becomes a
        // float. Adding to timeSec lets a restored game continue from its saved time.
        model->timeSec += float(clock.RealTime() - lastUpdate);
        lastUpdate = clock.RealTime();
        const WaitSeconds interval{intervalUpdateSec};
        co_await interval;
    }
}
