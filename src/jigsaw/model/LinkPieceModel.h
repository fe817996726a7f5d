#pragma once

#include <tuple>

// Kept so that authored data naming it still reads; it carries nothing.
struct LinkPieceModel {
    static auto Fields() { return std::tuple{}; }
};
