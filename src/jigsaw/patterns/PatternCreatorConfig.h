#pragma once

#include "jigsaw/patterns/PatternItem.h"
#include "jigsaw/patterns/PatternItemCreatorConfig.h"
#include "jigsaw/patterns/TabShape.h"

#include <cstdint>
#include <random>
#include <vector>

// A cut pattern's grid of items, indexed [x][y] with rows from the top, and the forms of the
// tabs across its inner sides.
class PatternCreatorConfig {
public:
    std::int32_t padding = 2; // spacing between items when they are laid out for editing
    std::int32_t itemSize = 100; // size of one item when laid out for editing
    std::vector<std::vector<PatternItemCreatorConfig>> items; // items[x][y]
    std::vector<std::vector<TabShape>> rightTabs; // [x][y]: the side between (x, y) and (x + 1, y)
    std::vector<std::vector<TabShape>> bottomTabs; // [x][y]: the side between (x, y) and (x, y + 1)

    // items[x][y].
    const PatternItemCreatorConfig& ItemAt(int x, int y) const { return items[std::size_t(x)][std::size_t(y)]; }
    PatternItemCreatorConfig& ItemAt(int x, int y) { return items[std::size_t(x)][std::size_t(y)]; }
    // The tab forms of the four sides of (x, y); a side on the picture's border has the plain form.
    PatternItem::SideTabs TabsOf(int x, int y) const;

    // A number x number grid whose neighbours always fit (a tab against a hole) and whose border
    // sides are flat: one checkerboard class draws random shapes, the other takes their inverses.
    // Then every inner side draws its tab's form.
    static PatternCreatorConfig Generate(int number, std::mt19937& random);
};
