/*
 * Turns the state of a play screen into game reports for Analytics. The Make methods wrap the
 * start, resume and completion reports as synchronous pipeline steps, while the quit report has no
 * such wrapper. Each report reads its numbers from the play screen when it runs, not when its step
 * is made.
 */
#include "jigsaw/game/AnalyticsTask.h"

#include "jigsaw/model/JigsawExtension.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "services/analytics/Analytics.h"

JigsawViewTaskPtr AnalyticsTask::MakeNewGameTask() const
{
    return JigsawViewTask::MakeSync(&AnalyticsTask::NewGame);
}

JigsawViewTaskPtr AnalyticsTask::MakeRestoreTask() const
{
    return JigsawViewTask::MakeSync(&AnalyticsTask::ResumeGame);
}

JigsawViewTaskPtr AnalyticsTask::MakeResultTask() const
{
    return JigsawViewTask::MakeSync(&AnalyticsTask::CompletedGame);
}

void AnalyticsTask::NewGame(JigsawView& jigsaw)
{
    Analytics::LogEvent(QStringLiteral("start_game"), MakeAnalyticsParameters(jigsaw));
}

void AnalyticsTask::ResumeGame(JigsawView& jigsaw)
{
    Analytics::LogEvent(QStringLiteral("resume_game"), MakeAnalyticsParameters(jigsaw));
}

void AnalyticsTask::QuitGame(JigsawView& jigsaw)
{
    Analytics::LogEvent(QStringLiteral("quit_game"), MakeAnalyticsParameters(jigsaw));
}

void AnalyticsTask::CompletedGame(JigsawView& jigsaw)
{
    Analytics::LogEvent(QStringLiteral("completed_game"), MakeAnalyticsParameters(jigsaw));
}

// Needs Model set on the play screen, so in a pipeline a report has to come after the step that
// sets it.
std::vector<AnalyticsParameter> AnalyticsTask::MakeAnalyticsParameters(const JigsawView& jigsaw)
{
    const JigsawModel& model = *jigsaw.Model;
    // The total comes from the board zone, not from the model's own number.
    const float percent = JigsawExtension::PercentProcessing(model, jigsaw.GetBoardZone()->TotalPieces());
    return {AnalyticsParameter::Make(QStringLiteral("puzzle_id"), model.puzzle),
        AnalyticsParameter::Make(QStringLiteral("percent"), percent),
        AnalyticsParameter::Make(QStringLiteral("time_played"), model.timeSec)};
}
