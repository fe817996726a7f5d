#pragma once

#include "platform/assets/AssetType.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>

// One cut pattern: how many pieces per side and what draws their outlines. Its
// asset name is the pattern's key ("8_64"); the code never parses that name.
// The mask and material fields are resource paths the piece materials load.
class PatternConfig : public AssetOf<PatternConfig> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "PatternConfig"};
    static auto Fields()
    {
        return std::tuple{Field("number", &PatternConfig::number), Field("textureMask", &PatternConfig::textureMask),
            Field("pieceMask", &PatternConfig::pieceMask), Field("pieceShadowMask", &PatternConfig::pieceShadowMask),
            Field("pictureMask", &PatternConfig::pictureMask), Field("offsetDrag", &PatternConfig::offsetDrag),
            Field("placePieceBufferSize", &PatternConfig::placePieceBufferSize)};
    }

    std::int32_t number = 0; // pieces per side
    QString textureMask; // mask picture of the outlines; only the materials read it
    QString pieceMask; // material of every piece's main image
    QString pieceShadowMask; // material of every piece's shadow image
    QString pictureMask; // material of the board outline and the new-game preview
    float offsetDrag = 0.0f; // lift of a picked-up group above the pointer, world units
    // This cut's own tolerance of the place and link rules, view units on each axis; without
    // one the global DetectNearConfig value holds. Small cells need a tighter one.
    std::optional<float> placePieceBufferSize;

    // number x number, the pieces of a game.
    std::int32_t totalNumber() const { return number * number; }
    // The cut's own tolerance when it is a usable distance (finite, above 0); nothing otherwise.
    std::optional<float> OwnDetectSize() const
    {
        if (placePieceBufferSize && std::isfinite(*placePieceBufferSize) && *placePieceBufferSize > 0.0f)
            return placePieceBufferSize;
        return std::nullopt;
    }
};
