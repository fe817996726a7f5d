#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "platform/assets/AssetType.h"

#include <QString>

#include <tuple>

class AnalyticsTask;
class VisualEffectTask;

// The steps run once the last piece lands: completion music, the menu button
// hidden, the report, the completion effects, the record, the chosen music
// again, then the start view.
class ResultGameTask : public AssetOf<ResultGameTask> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "ResultGameTask"};
    static auto Fields()
    {
        return std::tuple{Field("analytics", &ResultGameTask::analytics),
            Field("visualEffect", &ResultGameTask::visualEffect),
            Field("menuButtonName", &ResultGameTask::menuButtonName),
            Field("startViewName", &ResultGameTask::startViewName)};
    }

    AnalyticsTask* analytics = nullptr;
    VisualEffectTask* visualEffect = nullptr;
    QString menuButtonName; // name or "/"-path of the menu button below the play screen
    QString startViewName; // view opened when the completion has been recorded

    // A new list each call.
    JigsawViewTaskList MakeTasks() const;

    static void PlayResultBGM(JigsawView& jigsawView);
    void HideMenuButton(JigsawView& jigsawView) const;
    static void HidePieces(JigsawView& jigsawView);
    static void SaveRecord(JigsawView& jigsawView);
    static void ResumeBGM(JigsawView& jigsawView);
    void OpenStartView(JigsawView& jigsawView) const;
};
