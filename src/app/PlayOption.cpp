/*
 * Turns a puzzle id and an optional pattern name into the argument of the play screen. The
 * catalogue is asked for the puzzle, then the puzzle for the pattern, and the game record last, to
 * choose between resuming and starting anew. GameApp::OpenPlayScreen logs the error text and quits
 * when no argument comes back.
 */
#include "app/PlayOption.h"

#include "catalogue/config/Catalogue.h"
#include "catalogue/config/PuzzleConfig.h"
#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawArgument.h"

#include <QStringList>

#include <algorithm>

namespace {

// Read only: asking must not add the puzzle to the record.
bool HasSave(const QString& puzzleId)
{
    const JigsawData* jigsawData = Database::Find<JigsawData>();
    if (!jigsawData)
        return false;
    // Empty entries are skipped, and a puzzle that is listed but has no game in progress counts as
    // having no save.
    return std::any_of(jigsawData->puzzles.begin(), jigsawData->puzzles.end(),
        [&](const std::shared_ptr<PuzzleData>& entry) { return entry && entry->id == puzzleId && entry->IsPlaying(); });
}

} // namespace

std::shared_ptr<JigsawArgument> MakePlayArgument(const QString& puzzleId, const QString& pattern, QString* error)
{
    const PuzzleConfig* puzzle = Catalogue::FindPuzzle(puzzleId);
    if (!puzzle) {
        *error = QStringLiteral("the catalogue has no puzzle %1").arg(puzzleId);
        return nullptr;
    }
    const auto& offered = puzzle->patterns;
    // The pattern is checked before the save is looked for, so an unknown pattern is refused even
    // where the saved game would be resumed without using it.
    if (!pattern.isEmpty() && std::find(offered.begin(), offered.end(), pattern) == offered.end()) {
        *error = QStringLiteral("the puzzle %1 has no pattern %2 (it offers %3)")
                     .arg(puzzleId, pattern, QStringList(offered.begin(), offered.end()).join(QStringLiteral(", ")));
        return nullptr;
    }
    // A puzzle with a save always resumes it, as everywhere in the game.
    if (HasSave(puzzleId))
        return JigsawArgument::MakeRestoreGame(puzzleId);
    return JigsawArgument::MakeNewGame(puzzleId, pattern.isEmpty() ? puzzle->defaultPattern : pattern);
}
