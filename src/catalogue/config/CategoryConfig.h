#pragma once

#include "catalogue/config/PuzzleConfig.h"
#include "views/core/ViewArgument.h"

#include <QString>

#include <tuple>
#include <vector>

// One category of pictures: its title, its icon, how its pictures reach the
// device, and its puzzles in display order. The category screen is opened
// with one as its argument.
class CategoryConfig : public ViewArgument {
public:
    static auto Fields()
    {
        return std::tuple{Field("id", &CategoryConfig::id), Field("name", &CategoryConfig::name),
            Field("icon", &CategoryConfig::icon), Field("builtIn", &CategoryConfig::builtIn),
            Field("silentDownload", &CategoryConfig::silentDownload), Field("puzzles", &CategoryConfig::puzzles)};
    }

    // Matched exactly by the catalogue's lookups.
    QString id;
    // Title; in lower case also the category's content folder.
    QString name;
    // Content URI of the category's picture.
    QString icon;
    // The pictures ship with the application: never downloaded.
    bool builtIn = false;
    // The pictures download without a download button.
    bool silentDownload = false;
    // In display order, also the order of previous/next navigation.
    std::vector<PuzzleConfig> puzzles;

    int NumberPuzzles() const { return int(puzzles.size()); }

    // The puzzle at that position; nothing outside the list.
    const PuzzleConfig* FindPuzzle(int index) const;
    // The first puzzle with that identifier; nothing if none has it.
    const PuzzleConfig* FindPuzzle(const QString& puzzleId) const;
    bool Contains(const QString& puzzleId) const { return FindPuzzle(puzzleId) != nullptr; }
    // The puzzle before the given one; nothing for the first or for one not in this category.
    const PuzzleConfig* FindPreviousPuzzle(const QString& puzzleId) const;
    // The puzzle after the given one; nothing for the last or for one not in this category.
    const PuzzleConfig* FindNextPuzzle(const QString& puzzleId) const;

private:
    // Position of the first puzzle with that identifier; -1 if none has it.
    int IndexOf(const QString& puzzleId) const;
};
