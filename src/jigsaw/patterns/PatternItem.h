#pragma once

#include "jigsaw/patterns/PatternItemCreatorConfig.h"

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRectF>

class QPainter;

// The drawing of one grid item: its body (the square plus its tabs, in the
// item's colour) or its border (the cut lines of its tabs and holes).
class PatternItem {
public:
    PatternItem() = default;
    PatternItem(const PatternItemCreatorConfig& creatorConfig, const QColor& color) { Setup(creatorConfig, color); }

    // Takes the item's side shapes and the colour of its body.
    void Setup(const PatternItemCreatorConfig& creatorConfig, const QColor& color);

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

    // The closed tab over the side a -> b bulging towards into (a unit vector), its base a little
    // inside the owner so the tab joins its square without a seam. Reaches 0.39 of a side out.
    static QPainterPath TabPath(const QPointF& a, const QPointF& b, const QPointF& into);
    // The cut line along the side a -> b with its tab bulging towards into.
    static QPainterPath EdgePath(const QPointF& a, const QPointF& b, const QPointF& into);

private:
    PatternItemCreatorConfig config;
    QColor color;
};
