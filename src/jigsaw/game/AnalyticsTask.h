#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "platform/assets/AssetType.h"
#include "services/analytics/AnalyticsParameter.h"

#include <tuple>
#include <vector>

// The four game reports: a game started, resumed, quit and completed, each
// with the puzzle, the board's progress and the time played at that moment.
class AnalyticsTask : public AssetOf<AnalyticsTask> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "AnalyticsTask"};
    static auto Fields() { return std::tuple{}; }

    JigsawViewTaskPtr MakeNewGameTask() const;
    JigsawViewTaskPtr MakeRestoreTask() const;
    JigsawViewTaskPtr MakeResultTask() const;

    static void NewGame(JigsawView& jigsaw);
    static void ResumeGame(JigsawView& jigsaw);
    static void QuitGame(JigsawView& jigsaw);
    static void CompletedGame(JigsawView& jigsaw);

    // "puzzle_id", "percent" (0 to 1) and "time_played" (seconds), read now.
    static std::vector<AnalyticsParameter> MakeAnalyticsParameters(const JigsawView& jigsaw);
};
