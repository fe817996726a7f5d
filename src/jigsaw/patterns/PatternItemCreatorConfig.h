#pragma once

#include "jigsaw/patterns/EdgeShape.h"
#include "platform/json/Reflection.h"

#include <cstdint>
#include <random>
#include <tuple>

// One item of a cut pattern's grid: the shapes of a piece's four sides. Rows
// count from the top, so row 0 has no top neighbour.
class PatternItemCreatorConfig {
public:
    static auto Fields()
    {
        return std::tuple{Field("x", &PatternItemCreatorConfig::x), Field("y", &PatternItemCreatorConfig::y),
            Field("top", &PatternItemCreatorConfig::top), Field("bottom", &PatternItemCreatorConfig::bottom),
            Field("left", &PatternItemCreatorConfig::left), Field("right", &PatternItemCreatorConfig::right)};
    }

    std::int32_t x = 0; // column
    std::int32_t y = 0; // row from the top
    EdgeShape top = EdgeShape::Flat;
    EdgeShape bottom = EdgeShape::Flat;
    EdgeShape left = EdgeShape::Flat;
    EdgeShape right = EdgeShape::Flat;

    // The item at (x, y) with every side flat.
    static PatternItemCreatorConfig Make(int x, int y);

    // True on one checkerboard class (x + y even): these items choose their shapes, the others fit them.
    bool IsCanChange() const { return (x + y) % 2 == 0; }

    // Random shapes for the sides that have a neighbour (left, right, top, bottom in that order), drawn
    // from the run's shared generator; max is the largest column and row index.
    void RandomValue(int max);
    // The same from a given generator, so an authoring run can repeat its output.
    void RandomValue(int max, std::mt19937& random);

private:
    static EdgeShape RandomEdge(std::mt19937& random);
};
