/*
 * Holds the catalogue's categories and answers lookups by index, category id and puzzle id; it
 * also has the editing helpers that create categories and refill their fields in bulk. The puzzle
 * lookups first find the owning category through CategoryOf and then ask that category, so
 * previous and next stay inside it. Results point into items, so adding a category, which may move
 * the vector's storage, can invalidate them.
 */
#include "catalogue/config/CategoriesConfig.h"

#include "catalogue/config/CatalogueContent.h"
#include "database/records/Database.h"

namespace {

// The first two categories are hand-tuned; bulk pattern edits leave them alone.
constexpr std::size_t kFirstAutoFilledCategory = 2;

} // namespace

const CategoriesConfig* CategoriesConfig::Current()
{
    return Database::Find<CategoriesConfig>();
}

const CategoryConfig* CategoriesConfig::FindCategory(int index) const
{
    // The sign is checked before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= NumberCategory())
        return nullptr;
    return &items[std::size_t(index)];
}

const CategoryConfig* CategoriesConfig::FindCategory(const QString& categoryId) const
{
    for (const CategoryConfig& category : items)
        if (category.id == categoryId)
            return &category;
    return nullptr;
}

const PuzzleConfig* CategoriesConfig::FindPuzzle(const QString& puzzleId) const
{
    const CategoryConfig* category = CategoryOf(puzzleId);
    return category ? category->FindPuzzle(puzzleId) : nullptr;
}

const PuzzleConfig* CategoriesConfig::FindPreviousPuzzle(const QString& puzzleId) const
{
    const CategoryConfig* category = CategoryOf(puzzleId);
    return category ? category->FindPreviousPuzzle(puzzleId) : nullptr;
}

const PuzzleConfig* CategoriesConfig::FindNextPuzzle(const QString& puzzleId) const
{
    const CategoryConfig* category = CategoryOf(puzzleId);
    return category ? category->FindNextPuzzle(puzzleId) : nullptr;
}

// Searches in order, so if two categories hold the same puzzle id, the first one answers all three
// puzzle lookups.
const CategoryConfig* CategoriesConfig::CategoryOf(const QString& puzzleId) const
{
    for (const CategoryConfig& category : items)
        if (category.Contains(puzzleId))
            return &category;
    return nullptr;
}

// Appends without looking for an existing category of the same id; FindCategory would keep
// returning the earlier one. A number of 0 or less gives a category without puzzles.
void CategoriesConfig::CreatePuzzle(const QString& id, const QString& name, int number)
{
    CategoryConfig category;
    category.id = id;
    category.name = name;
    category.icon = CatalogueContent::IconUri(name);
    for (int i = 1; i <= number; ++i) {
        PuzzleConfig puzzle;
        // Empty rather than null, so the asset says "name": "" for the author to fill in.
        puzzle.name = QStringLiteral("");
        puzzle.image = CatalogueContent::PictureUri(name, i);
        // The default is also one of the patterns listed below; keep it so when changing either.
        puzzle.defaultPattern = QStringLiteral("10_100");
        puzzle.patterns
            = {QStringLiteral("6_36"), QStringLiteral("8_64"), QStringLiteral("9_81"), QStringLiteral("10_100")};
        category.puzzles.push_back(std::move(puzzle));
    }
    items.push_back(std::move(category));
}

// Overwrites every icon and picture path, the first two categories included. Paths follow from the
// name, so run it again after renaming a category.
void CategoriesConfig::AutoFillUri()
{
    for (CategoryConfig& category : items) {
        category.icon = CatalogueContent::IconUri(category.name);
        // Positions count from 0 but files from 1: the puzzle at index 0 gets "01.jpg". Reordering
        // puzzles therefore changes their pictures.
        for (int i = 0; i < category.NumberPuzzles(); ++i)
            category.puzzles[std::size_t(i)].image = CatalogueContent::PictureUri(category.name, i + 1);
    }
}

// Replaces the whole list of each puzzle from the third category on; with two categories or fewer
// nothing changes. The default pattern stays as it was, so a list without it calls for
// AutoFillDefaultPattern too.
void CategoriesConfig::AutoFillAllPattern(const std::vector<QString>& configs)
{
    for (std::size_t c = kFirstAutoFilledCategory; c < items.size(); ++c)
        for (PuzzleConfig& puzzle : items[c].puzzles)
            puzzle.patterns = configs;
}

// Sets the default without comparing it with the puzzle's patterns, so the caller has to pass one
// that they contain.
void CategoriesConfig::AutoFillDefaultPattern(const QString& defaultPattern)
{
    for (std::size_t c = kFirstAutoFilledCategory; c < items.size(); ++c)
        for (PuzzleConfig& puzzle : items[c].puzzles)
            puzzle.defaultPattern = defaultPattern;
}
