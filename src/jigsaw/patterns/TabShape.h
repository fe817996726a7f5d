#pragma once

#include <QPainterPath>
#include <QPointF>

#include <random>

// The form of one tab in units of its side: a narrow neck that flares out of the side and a
// round head on top, placed along the side and leaning a little. The hole of the neighbour
// across the side is the same form, so the two pieces fit.
class TabShape {
public:
    double center = 0.5; // the neck's middle along the side, from the side's first end
    double headRadius = 0.11;
    double headHeight = 0.2; // of the head's centre, out of the side
    double lean = 0.0; // along-side shift per unit out: the tab tilts by it

    // Every form Random draws stays within these, in side units: it reaches at most kMaxReach out
    // of its side (the picture of a piece holds half a side beyond its cell) and at most
    // kMaxSpread along the side from its middle (off the corners, and off the tabs and holes of
    // the sides that meet this one).
    static constexpr double kMaxReach = 0.34;
    static constexpr double kMaxSpread = 0.245;

    // A form varied in place, size and lean.
    static TabShape Random(std::mt19937& random);

    // The cut line from a to b with this tab bulging towards into (a unit vector across the side).
    QPainterPath Edge(const QPointF& a, const QPointF& b, const QPointF& into) const;
    // The tab alone as a closed area over the side a -> b, its base reaching a little behind the
    // side so it joins its own square without a seam.
    QPainterPath Body(const QPointF& a, const QPointF& b, const QPointF& into) const;

private:
    // The outline from the left shoulder on the side to the right one.
    void AddOutline(QPainterPath& path, const QPointF& a, const QPointF& b, const QPointF& into) const;
    double ShoulderHalfWidth() const { return headRadius * 1.5; }
};
