/*
 * Looks puzzles up within one category by a linear scan: an identifier becomes a position, and the
 * position a pointer into the puzzles vector, or null outside it. Changing that vector can leave
 * earlier pointers dangling.
 */
#include "catalogue/config/CategoryConfig.h"

const PuzzleConfig* CategoryConfig::FindPuzzle(int index) const
{
    if (index < 0 || index >= NumberPuzzles())
        return nullptr;
    return &puzzles[std::size_t(index)];
}

const PuzzleConfig* CategoryConfig::FindPuzzle(const QString& puzzleId) const
{
    return FindPuzzle(IndexOf(puzzleId));
}

const PuzzleConfig* CategoryConfig::FindPreviousPuzzle(const QString& puzzleId) const
{
    const int index = IndexOf(puzzleId);
    // No wrap-around: the first puzzle has no previous one.
    return index > 0 ? FindPuzzle(index - 1) : nullptr;
}

const PuzzleConfig* CategoryConfig::FindNextPuzzle(const QString& puzzleId) const
{
    const int index = IndexOf(puzzleId);
    // After the last puzzle, index + 1 equals the count and the range check gives null. The test
    // for -1 is needed because -1 + 1 would give the first puzzle.
    return index >= 0 ? FindPuzzle(index + 1) : nullptr;
}

int CategoryConfig::IndexOf(const QString& puzzleId) const
{
    for (int i = 0; i < NumberPuzzles(); ++i)
        if (puzzles[std::size_t(i)].id() == puzzleId)
            return i;
    return -1;
}
