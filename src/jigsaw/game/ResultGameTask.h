#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "platform/assets/AssetType.h"
#include "views/core/ViewArgument.h"

#include <QString>

#include <memory>
#include <tuple>

class AnalyticsTask;
class VisualEffectTask;

// The steps run once the last piece lands: the completion recorded, the
// completion music, the menu button hidden, the report, the effects, the
// result screen, the rate-me prompt when it is due, the next-action bar,
// then the chosen music again.
class ResultGameTask : public AssetOf<ResultGameTask> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "ResultGameTask"};
    static auto Fields()
    {
        return std::tuple{Field("analytics", &ResultGameTask::analytics),
            Field("visualEffect", &ResultGameTask::visualEffect),
            Field("menuButtonName", &ResultGameTask::menuButtonName)};
    }

    // The screens of the flow live above the play screen, so they are opened by name.
    static constexpr const char* kResultViewName = "Games.ResultView";
    static constexpr const char* kNextActionViewName = "Games.NextActionView";

    AnalyticsTask* analytics = nullptr;
    VisualEffectTask* visualEffect = nullptr;
    QString menuButtonName; // name or "/"-path of the menu button below the play screen

    // A new list each call.
    JigsawViewTaskList MakeTasks() const;

    // Records the completion and the best time; answers the best time stored
    // before (-1 when the pattern had none).
    static float SaveRecord(JigsawView& jigsawView);
    static void PlayResultBGM(JigsawView& jigsawView);
    void HideMenuButton(JigsawView& jigsawView) const;
    static void HidePieces(JigsawView& jigsawView);
    static Routine AddResultView(JigsawView& jigsawView, float previousBestTime);
    // Runs the rate-me prompt to its end when it is due; ends at once otherwise.
    static Routine ShowRateMeTask(JigsawView& jigsawView);
    static Routine AddNextActionView(JigsawView& jigsawView);
    static void ResumeBGM(JigsawView& jigsawView);

private:
    // Opens the view and waits until it has been removed.
    static Routine OpenAndWait(QString viewName, ViewArgumentPtr argument);
};
