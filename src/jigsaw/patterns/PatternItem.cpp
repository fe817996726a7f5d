#include "jigsaw/patterns/PatternItem.h"

#include <QPainter>

namespace {

struct Side {
    EdgeShape shape;
    const TabShape& tab;
    QPointF a, b, out;
};

// Each side runs from its top-left end, so the two items sharing it describe it (and its tab's
// place along it) alike.
std::array<Side, 4> SidesOf(const PatternItemCreatorConfig& c, const PatternItem::SideTabs& tabs, const QRectF& cell)
{
    const QPointF tl = cell.topLeft(), tr = cell.topRight(), bl = cell.bottomLeft(), br = cell.bottomRight();
    return {Side{c.top, tabs[0], tl, tr, QPointF(0, -1)}, Side{c.bottom, tabs[1], bl, br, QPointF(0, 1)},
        Side{c.left, tabs[2], tl, bl, QPointF(-1, 0)}, Side{c.right, tabs[3], tr, br, QPointF(1, 0)}};
}

} // namespace

void PatternItem::Setup(
    const PatternItemCreatorConfig& creatorConfig, const QColor& bodyColor, const SideTabs& sideTabs)
{
    config = creatorConfig;
    color = bodyColor;
    tabs = sideTabs;
}

void PatternItem::RenderCenter(QPainter& painter, const QRect& square) const
{
    painter.fillRect(square, color);
}

void PatternItem::RenderTabs(QPainter& painter, const QRectF& cell) const
{
    for (const Side& side : SidesOf(config, tabs, cell))
        if (side.shape == EdgeShape::Convex)
            painter.fillPath(side.tab.Body(side.a, side.b, side.out), color);
}

void PatternItem::RenderBody(QPainter& painter, const QRect& square, const QRectF& cell) const
{
    RenderCenter(painter, square);
    RenderTabs(painter, cell);
}

void PatternItem::RenderBorder(QPainter& painter, const QRectF& cell, const QPen& pen) const
{
    for (const Side& side : SidesOf(config, tabs, cell)) {
        if (side.shape == EdgeShape::Flat)
            continue;
        // A hole's line is the neighbour's tab line, so it bulges away from this item.
        const QPointF into = side.shape == EdgeShape::Convex ? side.out : -side.out;
        painter.strokePath(side.tab.Edge(side.a, side.b, into), pen);
    }
}
