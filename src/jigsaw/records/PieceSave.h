#pragma once

#include "platform/json/Positions.h"

#include <QVector2D>

#include <tuple>
#include <vector>

// One group lying in the free area: its root piece, where the root lies, and
// the members linked to it.
struct PieceSave {
    Vector2Int position; // true cell of the root piece
    QVector2D viewPosition; // the root's local x and y inside the free area, view units
    std::vector<Vector2Int> children; // true cells of the members, in the root's order; empty for a lone piece

    static auto Fields()
    {
        return std::tuple{Field("position", &PieceSave::position), Field("viewPosition", &PieceSave::viewPosition),
            Field("children", &PieceSave::children)};
    }

    friend bool operator==(const PieceSave&, const PieceSave&) = default;
};
