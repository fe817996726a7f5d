#pragma once

#include "database/records/AssetRecordData.h"
#include "platform/json/Colors.h"

#include <QColor>

#include <tuple>
#include <vector>

// The tint colours that tell the piece outlines apart in a pattern's mask. The
// first four serve the four parity classes of cells, so two cells that share a
// side never share a colour; at least four are needed.
class ColorMaskConfig : public AssetOf<ColorMaskConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "ColorMaskConfig"};
    static auto Fields() { return std::tuple{Field("colors", &ColorMaskConfig::colors)}; }

    std::vector<QColor> colors;

    // colors[2 * (y mod 2) + (x mod 2)]; an invalid colour when the list is too short.
    QColor ColorAt(int x, int y) const;
};
