/*
 * Gives the play screen the model that later steps read, either built from the argument and the
 * pattern's configuration or taken from the saved game. Both ways throw when their source is
 * missing, before Model is touched.
 */
#include "jigsaw/game/SetupJigsawModelTask.h"

#include "database/records/Database.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"

#include <stdexcept>

namespace {
// The same for each new game, so the seed itself brings no variation between games.
constexpr std::int32_t kNewGameSeed = 100;
} // namespace

JigsawViewTaskPtr SetupJigsawModelTask::MakeNewGameTask() const
{
    return JigsawViewTask::MakeSync(&SetupJigsawModelTask::NewGame);
}

JigsawViewTaskPtr SetupJigsawModelTask::MakeRestoreTask() const
{
    return JigsawViewTask::MakeSync(&SetupJigsawModelTask::Restore);
}

void SetupJigsawModelTask::NewGame(JigsawView& jigsawView)
{
    const auto& argument = jigsawView.Argument();
    const auto* patterns = Database::Find<PatternsConfig>();
    // Null both when there is no configuration and when it lacks the pattern.
    const PatternConfig* pattern = patterns ? patterns->Find(argument->pattern) : nullptr;
    // Nothing can be cut without the pattern: the failure ends the pipeline here.
    if (!pattern)
        throw std::runtime_error(("No cut pattern named " + argument->pattern).toStdString());
    auto model = std::make_shared<JigsawModel>();
    model->puzzle = argument->puzzle;
    model->pattern = pattern->Name();
    model->number = pattern->number;
    model->seed = kNewGameSeed;
    model->timeSec = 0.0f;
    model->rotate = argument->rotate;
    // Assigned last, so the screen gets the model with its fields filled.
    jigsawView.Model = std::move(model);
}

void SetupJigsawModelTask::Restore(JigsawView& jigsawView)
{
    auto* data = Database::Find<JigsawData>();
    // FindOrCreate answers with an entry even for a puzzle not seen before, so IsPlaying is what
    // tells whether there is a game to restore. It must hold before playingSave is dereferenced.
    const PuzzleData* puzzle = data ? &data->FindOrCreate(jigsawView.Argument()->puzzle) : nullptr;
    if (!puzzle || !puzzle->IsPlaying())
        throw std::runtime_error(("No saved game of " + jigsawView.Argument()->puzzle).toStdString());
    jigsawView.Model = puzzle->playingSave->model;
}
