#pragma once

#include "jigsaw/patterns/PatternItemCreatorConfig.h"
#include "jigsaw/patterns/TabShape.h"

#include <QColor>
#include <QPen>
#include <QRect>
#include <QRectF>

#include <array>

class QPainter;

// The drawing of one grid item: its body (the square plus its tabs, in the
// item's colour) or its border (the cut lines of its tabs and holes).
class PatternItem {
public:
    // The forms of an item's tabs and holes: top, bottom, left, right.
    using SideTabs = std::array<TabShape, 4>;

    PatternItem() = default;
    PatternItem(const PatternItemCreatorConfig& creatorConfig, const QColor& color, const SideTabs& sideTabs = {})
    {
        Setup(creatorConfig, color, sideTabs);
    }

    // Takes the item's side shapes, the colour of its body and the forms of its sides' tabs.
    void Setup(const PatternItemCreatorConfig& creatorConfig, const QColor& color, const SideTabs& sideTabs = {});

    const PatternItemCreatorConfig& Config() const { return config; }
    const QColor& Color() const { return color; }

    // Fills the square part of the body; square is the cell in whole texels.
    void RenderCenter(QPainter& painter, const QRect& square) const;
    // Fills the tabs reaching out of cell. A hole is a neighbour's tab painted over this square.
    void RenderTabs(QPainter& painter, const QRectF& cell) const;
    // The square then the tabs.
    void RenderBody(QPainter& painter, const QRect& square, const QRectF& cell) const;
    // Strokes the cut line of every tab and hole side; flat sides draw nothing.
    void RenderBorder(QPainter& painter, const QRectF& cell, const QPen& pen) const;

private:
    PatternItemCreatorConfig config;
    QColor color;
    SideTabs tabs;
};
