#pragma once

#include "platform/json/Positions.h"

#include <cstdint>

// The quarter turns (0 to 3) with which a piece of a rotating game leaves the
// tray: drawn from the game's seed and the piece's cell alone, so a seed always
// deals the same turns, on every device and in every build.
int StartTurn(std::int32_t seed, Vector2Int cell);
