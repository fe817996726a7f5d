#pragma once

#include "jigsaw/patterns/EdgeShape.h"

// Helpers over edge shapes.
class EdgeShapeExtension {
public:
    // The shape that fits against this one: a hole for a tab, a tab for a hole, flat for flat.
    static constexpr EdgeShape Invert(EdgeShape shape)
    {
        switch (shape) {
        case EdgeShape::Convex: return EdgeShape::Concave;
        case EdgeShape::Concave: return EdgeShape::Convex;
        case EdgeShape::Flat: break;
        }
        return EdgeShape::Flat;
    }
};
