#pragma once

#include "jigsaw/records/PuzzleSave.h"

#include <QString>

#include <optional>

// Whether a save read from a file can be played as the game of `puzzleId`: it
// has a model of that puzzle whose pattern is configured with the same
// `number`, its zones name every cell of that grid exactly once, and its turns
// (a rotating game's) are none or one from 0 to 3 per cell. A save
// that fails is damaged; the game starts that puzzle afresh instead.
namespace PuzzleSaveCheck {

// Why the save cannot be played; nothing when it can.
std::optional<QString> Problem(const PuzzleSave& save, const QString& puzzleId);

} // namespace PuzzleSaveCheck
