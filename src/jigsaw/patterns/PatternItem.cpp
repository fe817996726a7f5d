#include "jigsaw/patterns/PatternItem.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// The tab's outline in side units: t along the side, u out of the owner.
// A round head of radius 0.14 centred 0.25 out, on a neck 0.2 wide at the base: it reaches
// 0.39 of a side out, and the holes two neighbours cut into one cell never meet.
constexpr double kHeadU = 0.25;
constexpr double kHeadRadius = 0.14;
constexpr double kNeckStart = 0.40;
constexpr double kNeckEnd = 0.60;
constexpr double kBaseInside = 0.05;
constexpr int kArcSteps = 64;

struct Frame {
    QPointF a, along, into;
    double side;
    QPointF At(double t, double u) const { return a + along * (t * side) + into * (u * side); }
};

Frame MakeFrame(const QPointF& a, const QPointF& b, const QPointF& into)
{
    const QPointF d = b - a;
    const double side = std::hypot(d.x(), d.y());
    return Frame{a, d / side, into, side};
}

// From the neck's start on the side, round the head, back to the neck's end.
void AddBulge(QPainterPath& path, const Frame& f)
{
    // The head meets the neck 60 degrees off the tab's axis.
    const double headX = kHeadRadius * 0.5;
    const double meetU = kHeadU - kHeadRadius * std::sqrt(0.75);
    path.cubicTo(f.At(0.5 - headX, 0.02), f.At(0.5 - headX - 0.04, meetU * 0.6), f.At(0.5 - headX, meetU));
    // The head's far side, from 240 degrees down to -60 through the top at 90.
    for (int i = 1; i <= kArcSteps; ++i) {
        const double angle = (240.0 - 300.0 * i / kArcSteps) * std::numbers::pi / 180.0;
        path.lineTo(f.At(0.5 + kHeadRadius * std::cos(angle), kHeadU + kHeadRadius * std::sin(angle)));
    }
    path.cubicTo(f.At(0.5 + headX + 0.04, meetU * 0.6), f.At(0.5 + headX, 0.02), f.At(kNeckEnd, 0.0));
}

} // namespace

void PatternItem::Setup(const PatternItemCreatorConfig& creatorConfig, const QColor& bodyColor)
{
    config = creatorConfig;
    color = bodyColor;
}

QPainterPath PatternItem::TabPath(const QPointF& a, const QPointF& b, const QPointF& into)
{
    const Frame f = MakeFrame(a, b, into);
    QPainterPath path(f.At(kNeckStart, -kBaseInside));
    path.lineTo(f.At(kNeckStart, 0.0));
    AddBulge(path, f);
    path.lineTo(f.At(kNeckEnd, -kBaseInside));
    path.closeSubpath();
    return path;
}

QPainterPath PatternItem::EdgePath(const QPointF& a, const QPointF& b, const QPointF& into)
{
    const Frame f = MakeFrame(a, b, into);
    QPainterPath path(a);
    path.lineTo(f.At(kNeckStart, 0.0));
    AddBulge(path, f);
    path.lineTo(b);
    return path;
}

namespace {

struct Side {
    EdgeShape shape;
    QPointF a, b, out;
};

// Each side runs from its top-left end, so the two items sharing it describe it alike.
std::array<Side, 4> SidesOf(const PatternItemCreatorConfig& c, const QRectF& cell)
{
    const QPointF tl = cell.topLeft(), tr = cell.topRight(), bl = cell.bottomLeft(), br = cell.bottomRight();
    return {Side{c.top, tl, tr, QPointF(0, -1)}, Side{c.bottom, bl, br, QPointF(0, 1)},
        Side{c.left, tl, bl, QPointF(-1, 0)}, Side{c.right, tr, br, QPointF(1, 0)}};
}

} // namespace

void PatternItem::RenderCenter(QPainter& painter, const QRect& square) const
{
    painter.fillRect(square, color);
}

void PatternItem::RenderTabs(QPainter& painter, const QRectF& cell) const
{
    for (const Side& side : SidesOf(config, cell))
        if (side.shape == EdgeShape::Convex)
            painter.fillPath(TabPath(side.a, side.b, side.out), color);
}

void PatternItem::RenderBody(QPainter& painter, const QRect& square, const QRectF& cell) const
{
    RenderCenter(painter, square);
    RenderTabs(painter, cell);
}

void PatternItem::RenderBorder(QPainter& painter, const QRectF& cell, const QPen& pen) const
{
    for (const Side& side : SidesOf(config, cell)) {
        if (side.shape == EdgeShape::Flat)
            continue;
        // A hole's line is the neighbour's tab line, so it bulges away from this item.
        const QPointF into = side.shape == EdgeShape::Convex ? side.out : -side.out;
        painter.strokePath(EdgePath(side.a, side.b, into), pen);
    }
}
