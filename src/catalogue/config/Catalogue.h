#pragma once

#include <QString>

#include <memory>
#include <vector>

class CategoryConfig;
class PuzzleConfig;

// The catalogue as the player sees it: the categories of the catalogue record
// in force, then the player's own pictures, which no replaced record can take
// away. A player's picture is found before any catalogue puzzle of the same id.
namespace Catalogue {

// Copies of every category in display order, the player's pictures last.
std::vector<std::shared_ptr<CategoryConfig>> Categories();
// Whether `category` is the one of the player's pictures.
bool IsMyPictures(const CategoryConfig& category);

// Lookups by puzzle id, as the catalogue record's: nothing when no category
// holds the puzzle, and previous and next never leave its category. What they
// return stays valid until the player's pictures change.
const PuzzleConfig* FindPuzzle(const QString& puzzleId);
const PuzzleConfig* FindPreviousPuzzle(const QString& puzzleId);
const PuzzleConfig* FindNextPuzzle(const QString& puzzleId);

} // namespace Catalogue
