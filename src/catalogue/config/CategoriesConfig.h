#pragma once

#include "catalogue/config/CategoryConfig.h"
#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>
#include <vector>

// The puzzle catalogue: every category in display order, each with its puzzles.
// Screens find puzzles here by identifier; the authoring operations fill in
// content paths and pattern lists and are never called by the running game.
class CategoriesConfig : public AssetOf<CategoriesConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Games", "CategoriesConfig"};
    static auto Fields() { return std::tuple{Field("Items", &CategoriesConfig::items)}; }

    // In the order of the categories screen.
    std::vector<CategoryConfig> items;

    const std::vector<CategoryConfig>& Items() const { return items; }
    int NumberCategory() const { return int(items.size()); }

    // The record in force; nothing when the database holds none.
    static const CategoriesConfig* Current();

    // The category at that position; nothing outside the list.
    const CategoryConfig* FindCategory(int index) const;
    // The first category whose id is exactly `categoryId`; nothing if none.
    const CategoryConfig* FindCategory(const QString& categoryId) const;
    // The first puzzle with that identifier in catalogue order; nothing if none.
    const PuzzleConfig* FindPuzzle(const QString& puzzleId) const;
    // The puzzle before it in the first category holding it; never from another category.
    const PuzzleConfig* FindPreviousPuzzle(const QString& puzzleId) const;
    // The puzzle after it in the first category holding it; never from another category.
    const PuzzleConfig* FindNextPuzzle(const QString& puzzleId) const;

    // Authoring: appends a category `id` named `name` with `number` puzzles at
    // their content paths, every pattern offered, "10_100" selected first.
    void CreatePuzzle(const QString& id, const QString& name, int number);
    // Authoring: sets every icon and picture URI from the category's name and the picture's position.
    void AutoFillUri();
    // Authoring: from the third category on, every puzzle offers exactly `configs`.
    void AutoFillAllPattern(const std::vector<QString>& configs);
    // Authoring: from the third category on, every puzzle selects `defaultPattern` first.
    void AutoFillDefaultPattern(const QString& defaultPattern);

private:
    // The first category holding the puzzle; nothing if none.
    const CategoryConfig* CategoryOf(const QString& puzzleId) const;
};
