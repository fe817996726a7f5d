/*
 * Opens the result screen without a finished game: the times come from this command's properties,
 * the puzzle and its default pattern from the start of the catalogue.
 */
#include "jigsaw/debug/ShowResultDebugCommand.h"

#include "catalogue/config/CategoriesConfig.h"
#include "jigsaw/result/ResultArgument.h"
#include "platform/log/Log.h"
#include "views/core/Views.h"

void ShowResultDebugCommand::setPreviousBestTime(float seconds)
{
    // An exact comparison; NaN never equals itself, so setting it again signals again.
    if (previousBestTime_ == seconds)
        return;
    previousBestTime_ = seconds;
    emit previousBestTimeChanged();
}

void ShowResultDebugCommand::setPlayedTime(float seconds)
{
    if (playedTime_ == seconds)
        return;
    playedTime_ = seconds;
    emit playedTimeChanged();
}

void ShowResultDebugCommand::Execute()
{
    // Each lookup passes a null on, so a missing catalogue, category or puzzle ends in the one
    // check below.
    const CategoriesConfig* config = CategoriesConfig::Current();
    const CategoryConfig* category = config ? config->FindCategory(0) : nullptr;
    const PuzzleConfig* puzzle = category ? category->FindPuzzle(0) : nullptr;
    if (!puzzle) {
        Log::Error(u"ShowResultDebugCommand found no first puzzle in the catalogue");
        return;
    }
    Views::AddView(QString::fromUtf8(kResultViewName),
        ResultArgument::Make(puzzle->id(), puzzle->defaultPattern, playedTime_, previousBestTime_));
}
