#pragma once

#include <QString>

#include <memory>

class JigsawArgument;

// The game --play opens, decided once the records are loaded: the puzzle's
// saved game when it has one, else a new game cut with `pattern` (the puzzle's
// default pattern when empty). Nothing, with `error` set, for a puzzle the
// catalogue does not hold or a pattern the puzzle does not offer.
std::shared_ptr<JigsawArgument> MakePlayArgument(const QString& puzzleId, const QString& pattern, QString* error);
