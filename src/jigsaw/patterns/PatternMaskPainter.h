#pragma once

#include "jigsaw/patterns/PatternCreatorConfig.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>

#include <algorithm>

class ColorMaskConfig;

// Draws a cut pattern's pictures: the mask, where every texel has the tint colour
// of the one piece it belongs to (first image row = the grid's top row), and the
// outline the board draws over the picture.
class PatternMaskPainter {
public:
    // The mask of a square picture size texels wide, one tint a parity class, no blending between
    // bodies; an 8-bit indexed image with the tints as its colour table.
    static QImage DrawMask(const PatternCreatorConfig& pattern, const ColorMaskConfig& colors, int size);
    // The cut lines, smoothed, in a neutral colour on transparent.
    static QImage DrawOutline(const PatternCreatorConfig& pattern, int size);

    // The first texel column (or row) of cell index in whole texels; index = number gives size.
    static int CellEdge(int index, int number, int size) { return (index * size + number / 2) / number; }
    // The exact cell rectangle the tabs are drawn from.
    static QRectF CellRect(int x, int y, int number, int size);
    // The cell in whole texels, so neighbouring squares tile without a gap or an overlap.
    static QRect CellSquare(int x, int y, int number, int size);

    // The outline's line colour and width in texels for a size-texel picture.
    static QColor OutlineColor() { return QColor(40, 40, 40, 200); }
    static double OutlineWidth(int size) { return std::max(1.0, size / 512.0); }
};
