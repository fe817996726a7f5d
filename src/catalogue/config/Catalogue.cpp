/*
 * Joins two sources, the catalogue record and the player's pictures, behind one set of functions.
 * Each call reads both records afresh and keeps nothing between calls, and either may be absent.
 * Categories returns copies, while the lookups return pointers into the records themselves. The
 * lookups ask the player's pictures first and turn to the catalogue only when the id is not there.
 */
#include "catalogue/config/Catalogue.h"

#include "catalogue/config/CategoriesConfig.h"
#include "catalogue/config/MyPicturesConfig.h"
#include "catalogue/config/MyPicturesData.h"

namespace {

// The player's pictures; nothing without their record.
std::shared_ptr<const CategoryConfig> MyPictures()
{
    const MyPicturesData* pictures = MyPicturesData::Current();
    return pictures ? pictures->Category() : nullptr;
}

} // namespace

namespace Catalogue {

std::vector<std::shared_ptr<CategoryConfig>> Categories()
{
    // Every call makes new copies, so changes to them do not reach the records, and categories
    // from two calls must be compared by id, not by pointer.
    std::vector<std::shared_ptr<CategoryConfig>> categories;
    const std::shared_ptr<const CategoryConfig> mine = MyPictures();
    if (const CategoriesConfig* catalogue = CategoriesConfig::Current())
        for (const CategoryConfig& category : catalogue->Items())
            // A configured category under the reserved id would be taken for the player's.
            if (!mine || category.id != mine->id)
                categories.push_back(std::make_shared<CategoryConfig>(category));
    if (mine)
        categories.push_back(std::make_shared<CategoryConfig>(*mine));
    return categories;
}

bool IsMyPictures(const CategoryConfig& category)
{
    // Without a config record the id comes from a default-constructed MyPicturesConfig, so the
    // test still works.
    const MyPicturesConfig* config = MyPicturesConfig::Current();
    return category.id == (config ? config->categoryId : MyPicturesConfig().categoryId);
}

const PuzzleConfig* FindPuzzle(const QString& puzzleId)
{
    if (const std::shared_ptr<const CategoryConfig> mine = MyPictures())
        if (const PuzzleConfig* puzzle = mine->FindPuzzle(puzzleId))
            return puzzle;
    const CategoriesConfig* catalogue = CategoriesConfig::Current();
    return catalogue ? catalogue->FindPuzzle(puzzleId) : nullptr;
}

const PuzzleConfig* FindPreviousPuzzle(const QString& puzzleId)
{
    // Contains is asked first because null is also a valid answer here: the player's first picture
    // has no previous one. Falling through on null would search the catalogue for the same id and
    // could return a puzzle of another category.
    if (const std::shared_ptr<const CategoryConfig> mine = MyPictures(); mine && mine->Contains(puzzleId))
        return mine->FindPreviousPuzzle(puzzleId);
    const CategoriesConfig* catalogue = CategoriesConfig::Current();
    return catalogue ? catalogue->FindPreviousPuzzle(puzzleId) : nullptr;
}

const PuzzleConfig* FindNextPuzzle(const QString& puzzleId)
{
    // As for the previous puzzle, the last of the player's pictures must end the search with null.
    if (const std::shared_ptr<const CategoryConfig> mine = MyPictures(); mine && mine->Contains(puzzleId))
        return mine->FindNextPuzzle(puzzleId);
    const CategoriesConfig* catalogue = CategoriesConfig::Current();
    return catalogue ? catalogue->FindNextPuzzle(puzzleId) : nullptr;
}

} // namespace Catalogue
