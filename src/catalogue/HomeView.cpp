#include "catalogue/HomeView.h"

#include "catalogue/config/CategoriesConfig.h"
#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "views/core/Views.h"

namespace {

// The first puzzle of the first built-in category: its picture needs no download.
const PuzzleConfig* FirstPuzzle(const CategoriesConfig& config)
{
    for (const CategoryConfig& category : config.Items())
        if (category.builtIn && !category.puzzles.empty())
            return &category.puzzles.front();
    return nullptr;
}

} // namespace

void HomeView::OnClickPlay()
{
    if (std::shared_ptr<JigsawArgument> argument = MakePlayArgument())
        Views::AddView<JigsawView>(argument);
}

std::shared_ptr<JigsawArgument> HomeView::MakePlayArgument()
{
    const CategoriesConfig* config = CategoriesConfig::Current();
    if (!config) {
        Log::Error(u"The home screen found no catalogue; there is no game to play");
        return nullptr;
    }
    // "The last puzzle played" is the last entry of the game record that has a
    // game in progress. The record lists puzzles in first-lookup order, so this
    // is the newest puzzle looked up that is still unfinished, not the one
    // touched most recently. A puzzle gone from the catalogue cannot be resumed.
    if (const JigsawData* jigsawData = Database::Find<JigsawData>()) {
        for (auto entry = jigsawData->puzzles.rbegin(); entry != jigsawData->puzzles.rend(); ++entry)
            if (*entry && (*entry)->IsPlaying() && config->FindPuzzle((*entry)->id))
                return JigsawArgument::MakeRestoreGame((*entry)->id);
    }
    const PuzzleConfig* first = FirstPuzzle(*config);
    if (!first) {
        Log::Error(u"The catalogue has no built-in puzzle; there is no game to play");
        return nullptr;
    }
    return JigsawArgument::MakeNewGame(first->id(), first->defaultPattern);
}
