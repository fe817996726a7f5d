#pragma once

#include <cstdint>

// The shape of one side of a cut piece.
enum class EdgeShape : std::int32_t {
    Flat = 0, // a straight cut, and every side on the picture's border
    Convex = 1, // a tab that sticks out into the neighbour
    Concave = 2, // a hole that takes the neighbour's tab
};
