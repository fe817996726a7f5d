#pragma once

#include "platform/json/Positions.h"

#include <QVector2D>

#include <tuple>

// What the piece template says about its piece. The game never writes it; a
// piece that lacks one is named "--".
struct PieceModel {
    Vector2Int position; // grid cell
    QVector2D viewPosition; // view units

    static auto Fields()
    {
        return std::tuple{Field("position", &PieceModel::position), Field("viewPosition", &PieceModel::viewPosition)};
    }
};
