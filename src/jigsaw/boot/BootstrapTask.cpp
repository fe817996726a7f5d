/*
 * Decides which screen ends the boot. Two process-wide hooks, set beforehand through OpenInstead
 * and RunFirst, steer Execute: one runs ahead of the record lookup, the other takes over the
 * choice of screen. The `played` flag of the game record separates a first run from later ones. A
 * missing record or puzzle is logged and falls back to the start view, and without a record
 * nothing is marked.
 */
#include "jigsaw/boot/BootstrapTask.h"

#include "catalogue/config/CategoriesConfig.h"
#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "views/core/Views.h"

namespace {

// Held in a function so the hook exists by its first use, whatever the order of static
// initialisation.
std::function<void()>& Instead()
{
    static std::function<void()> open;
    return open;
}

std::function<void()>& First()
{
    static std::function<void()> step;
    return step;
}

} // namespace

void BootstrapTask::OpenInstead(std::function<void()> open)
{
    Instead() = std::move(open);
}

void BootstrapTask::RunFirst(std::function<void()> step)
{
    First() = std::move(step);
}

void BootstrapTask::OpenStartView() const
{
    if (Instead())
        Instead()();
    else
        Views::AddView(startViewName, nullptr);
}

void BootstrapTask::Execute()
{
    // Runs before the lookup, so the flag below is read after its changes.
    if (First())
        First()();
    JigsawData* jigsawData = Database::Find<JigsawData>();
    if (!jigsawData) {
        Log::Error(u"BootstrapTask found no game record; it opens {0}", startViewName);
        OpenStartView();
        return;
    }
    if (jigsawData->played) {
        OpenStartView();
        return;
    }
    jigsawData->played = true;
    jigsawData->Save();
    if (Instead()) {
        Instead()();
        return;
    }

    const CategoriesConfig* config = CategoriesConfig::Current();
    const PuzzleConfig* puzzle = config ? config->FindPuzzle(firstPuzzleId) : nullptr;
    if (!puzzle) {
        // Without this the player would be left on an empty screen with no way into a game.
        Log::Error(
            u"BootstrapTask found no first puzzle {0} in the catalogue; it opens {1}", firstPuzzleId, startViewName);
        Views::AddView(startViewName, nullptr);
        return;
    }
    std::shared_ptr<JigsawArgument> argument = JigsawArgument::MakeNewGame(firstPuzzleId, puzzle->defaultPattern);
    argument->firstRun = true;
    Views::AddView<JigsawView>(argument);
}
