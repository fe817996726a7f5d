#pragma once

#include "jigsaw/patterns/PatternItemCreatorConfig.h"

#include <cstdint>
#include <random>
#include <vector>

// A cut pattern's grid of items, indexed [x][y] with rows from the top.
class PatternCreatorConfig {
public:
    std::int32_t padding = 2; // spacing between items when they are laid out for editing
    std::int32_t itemSize = 100; // size of one item when laid out for editing
    std::vector<std::vector<PatternItemCreatorConfig>> items; // items[x][y]

    // items[x][y].
    const PatternItemCreatorConfig& ItemAt(int x, int y) const { return items[std::size_t(x)][std::size_t(y)]; }
    PatternItemCreatorConfig& ItemAt(int x, int y) { return items[std::size_t(x)][std::size_t(y)]; }

    // A number x number grid whose neighbours always fit (a tab against a hole) and whose border
    // sides are flat: one checkerboard class draws random shapes, the other takes their inverses.
    static PatternCreatorConfig Generate(int number, std::mt19937& random);
};
