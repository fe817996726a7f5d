#pragma once

#include <QVector2D>

// Quarter turns clockwise as the player sees them, counted 0 to 3, on offsets
// whose y grows upward (world and local frames alike).
namespace QuarterTurn {

constexpr int kCount = 4;
constexpr float kDegrees = 90.0f;

// `turns` brought into 0 to 3 (-1 is 3, 5 is 1).
constexpr int Normalized(int turns)
{
    return ((turns % kCount) + kCount) % kCount;
}

// `offset` turned clockwise by `turns` quarter turns.
constexpr QVector2D Apply(QVector2D offset, int turns)
{
    switch (Normalized(turns)) {
    case 1: return {offset.y(), -offset.x()};
    case 2: return {-offset.x(), -offset.y()};
    case 3: return {-offset.y(), offset.x()};
    default: return offset;
    }
}

} // namespace QuarterTurn
