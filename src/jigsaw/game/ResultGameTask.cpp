/*
 * Builds the pipeline that follows a finished puzzle and holds the code of its steps. One
 * ResultRun, shared by the steps, carries the old best time from the recording step to the result
 * screen and remembers whether the completion music is on. The steps that open a screen end only
 * when that screen has been removed, so the player sets the pace of the later ones. Without
 * analytics or effects the run goes on with those steps left out.
 */
#include "jigsaw/game/ResultGameTask.h"

#include "database/records/Database.h"
#include "framework/registry/Ref.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/game/AnalyticsTask.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/result/NextActionArgument.h"
#include "jigsaw/result/ResultArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "services/rateme/RateMe.h"
#include "services/sound/Sound.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

namespace {
const QString kResultBGM = QStringLiteral("game_complete");

// What the steps of one run share. The chosen music comes back however the run
// ends: through ResumeBGM, or, when the play screen goes mid-run and drops the
// steps unfinished, as they are let go.
struct ResultRun {
    // Stays -1, meaning no earlier best time, until SaveRecord has run.
    float previousBestTime = -1.0f;
    bool resultMusicPlaying = false;

    ResultRun() = default;
    ResultRun(const ResultRun&) = delete;
    ResultRun& operator=(const ResultRun&) = delete;
    // Runs when the last step holding this run is let go. The flag is false again after the
    // ResumeBGM step, so the music is not started twice, and a run dropped before the completion
    // music began leaves the music alone.
    ~ResultRun()
    {
        if (resultMusicPlaying)
            if (Sound* sound = Ref::Find<Sound>())
                sound->PlayBGM();
    }
};

// The first item, depth first below `node`, named `name`.
QQuickItem* FindBelow(QQuickItem* node, const QString& name)
{
    // The direct children are all compared before any subtree is entered, so a direct child wins
    // over a deeper item of the same name below an earlier sibling.
    const QList<QQuickItem*> children = node->childItems();
    for (QQuickItem* child : children)
        if (child->objectName() == name)
            return child;
    for (QQuickItem* child : children)
        if (QQuickItem* found = FindBelow(child, name))
            return found;
    return nullptr;
}

// Follows a "/"-separated path of names below `node`; a single name is searched at any depth.
QQuickItem* FindPath(QQuickItem* node, const QString& path)
{
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    // "menu" is found at any depth, but "top/menu" needs "top" directly below node and "menu"
    // directly below that.
    if (names.size() == 1)
        return FindBelow(node, names.front());
    QQuickItem* current = node;
    // Takes the first child that matches at each level and does not go back to try a later sibling
    // of the same name.
    for (const QString& name : names) {
        QQuickItem* next = nullptr;
        for (QQuickItem* child : current->childItems())
            if (child->objectName() == name) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    // A path that is empty or only slashes yields no names, so the loop never moves current. Null
    // is answered then, or HideMenuButton would scale the whole play screen to zero.
    return current == node ? nullptr : current;
}
} // namespace

JigsawViewTaskList ResultGameTask::MakeTasks() const
{
    // Each call gets its own run, kept alive by the lambdas that capture it. The menu step
    // captures this instead, so the asset has to outlive the list.
    const auto run = std::make_shared<ResultRun>();
    // Recorded before anything waits: the bar waits for the player without
    // limit, and a game ended there must not come back as resumable.
    JigsawViewTaskList list{
        JigsawViewTask::MakeSync([run](JigsawView& jigsawView) { run->previousBestTime = SaveRecord(jigsawView); }),
        JigsawViewTask::MakeSync([run](JigsawView& jigsawView) {
            PlayResultBGM(jigsawView);
            run->resultMusicPlaying = true;
        }),
        JigsawViewTask::MakeSync([this](JigsawView& jigsawView) { HideMenuButton(jigsawView); })};
    if (analytics)
        list.push_back(analytics->MakeResultTask());
    else
        Log::Error(u"ResultGameTask has no analytics");
    if (visualEffect)
        list.push_back(visualEffect->MakeResultAnimTask());
    else
        Log::Error(u"ResultGameTask has no visualEffect");
    list.push_back(JigsawViewTask::MakeSync(&ResultGameTask::HidePieces));
    // The old best time is read when this step runs; while the list is being built it is still -1.
    list.push_back(JigsawViewTask::MakeAsync(
        [run](JigsawView& jigsawView) { return AddResultView(jigsawView, run->previousBestTime); }));
    // Its absence was logged above. The burst is loaded after the result screen has been removed
    // and before the rate-me prompt.
    if (visualEffect)
        list.push_back(visualEffect->MakeRadialAnimTask());
    list.push_back(JigsawViewTask::MakeAsync(&ResultGameTask::ShowRateMeTask));
    list.push_back(JigsawViewTask::MakeAsync(&ResultGameTask::AddNextActionView));
    list.push_back(JigsawViewTask::MakeSync([run](JigsawView& jigsawView) {
        ResumeBGM(jigsawView);
        run->resultMusicPlaying = false;
    }));
    return list;
}

float ResultGameTask::SaveRecord(JigsawView& jigsawView)
{
    auto* data = Database::Find<JigsawData>();
    if (!data) {
        Log::Error(u"No JigsawData to record the completion in");
        return -1.0f;
    }
    const JigsawModel& model = *jigsawView.Model;
    const PuzzleRecordData* record = data->FindOrCreate(model.puzzle).FindRecord(model.pattern);
    // Copied before the calls below can change the record. With 90 s stored and 75 s played, the
    // answer is 90 even once 75 has replaced it.
    const float previousBestTime = record ? record->bestTime : -1.0f;
    data->Complete(model.puzzle);
    if (data->IsNewRecord(model.puzzle, model.pattern, model.timeSec))
        data->SetNewRecord(model.puzzle, model.pattern, model.timeSec);
    return previousBestTime;
}

void ResultGameTask::PlayResultBGM(JigsawView&)
{
    if (Sound* sound = Ref::Find<Sound>())
        sound->PlayBGM(kResultBGM);
}

void ResultGameTask::HideMenuButton(JigsawView& jigsawView) const
{
    QQuickItem* button = FindPath(&jigsawView, menuButtonName);
    if (!button) {
        Log::Error(u"The play screen has no menu button {0}", menuButtonName);
        return;
    }
    // Scaled to nothing, not removed, so the item stays in the tree under its name.
    SetLocalScale(button, 0.0f);
}

void ResultGameTask::HidePieces(JigsawView& jigsawView)
{
    for (PieceView* piece : jigsawView.PieceViews())
        SetLocalScale(piece, 0.0f);
}

// A plain function, not a coroutine: the argument is built from the model at the call, and only
// the waiting happens in the returned routine.
Routine ResultGameTask::AddResultView(JigsawView& jigsawView, float previousBestTime)
{
    const JigsawModel& model = *jigsawView.Model;
    return OpenAndWait(QString::fromUtf8(kResultViewName),
        ResultArgument::Make(model.puzzle, model.pattern, model.timeSec, previousBestTime));
}

Routine ResultGameTask::ShowRateMeTask(JigsawView&)
{
    if (!RateMe::ShouldAppear())
        co_return;
    Routine prompt = RateMe::Appear();
    co_await prompt;
}

Routine ResultGameTask::AddNextActionView(JigsawView& jigsawView)
{
    return OpenAndWait(QString::fromUtf8(kNextActionViewName), NextActionArgument::Make(jigsawView.Model->puzzle));
}

void ResultGameTask::ResumeBGM(JigsawView&)
{
    if (Sound* sound = Ref::Find<Sound>())
        sound->PlayBGM();
}

// Takes its parameters by value, since the coroutine's frame must own them after the caller's
// temporaries are gone.
Routine ResultGameTask::OpenAndWait(QString viewName, ViewArgumentPtr argument)
{
    const ViewBuilderPtr builder = Views::AddView(viewName, argument);
    // Without a builder there is no view to wait for, so the routine ends and the pipeline can go
    // on.
    if (!builder)
        co_return;
    Routine removed = WaitForRemove(builder);
    co_await removed;
}
