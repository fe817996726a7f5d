#pragma once

#include "platform/assets/AssetType.h"

#include <QString>

#include <cstdint>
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
            Field("pictureMask", &PatternConfig::pictureMask), Field("offsetDrag", &PatternConfig::offsetDrag)};
    }

    std::int32_t number = 0; // pieces per side
    QString textureMask; // mask picture of the outlines; only the materials read it
    QString pieceMask; // material of every piece's main image
    QString pieceShadowMask; // material of every piece's shadow image
    QString pictureMask; // material of the board outline and the new-game preview
    float offsetDrag = 0.0f; // lift of a picked-up group above the pointer, world units

    // number x number, the pieces of a game.
    std::int32_t totalNumber() const { return number * number; }
};
