#include "jigsaw/patterns/TabShape.h"

#include <cmath>

namespace {

// Where each drawn form is varied; the limits in the header follow from these bounds.
constexpr double kCenterSpread = 0.05;
constexpr double kRadiusLow = 0.1, kRadiusHigh = 0.125;
constexpr double kHeightLow = 0.19, kHeightHigh = 0.215;
constexpr double kLeanMax = 0.1;
// Control arm of a cubic that follows a quarter circle.
constexpr double kQuarterArc = 0.5523;
// How deep the closed tab reaches behind its side.
constexpr double kBaseInside = 0.05;

// Maps the tab's own frame (s along the side from the neck's middle, u out of the side) onto the picture.
struct Frame {
    QPointF origin, along, into;
    double side, lean;
    QPointF At(double s, double u) const { return origin + along * ((s + lean * u) * side) + into * (u * side); }
};

Frame MakeFrame(const TabShape& tab, const QPointF& a, const QPointF& b, const QPointF& into)
{
    const QPointF d = b - a;
    const double side = std::hypot(d.x(), d.y());
    const QPointF along = d / side;
    return Frame{a + along * (tab.center * side), along, into, side, tab.lean};
}

} // namespace

TabShape TabShape::Random(std::mt19937& random)
{
    const auto between
        = [&random](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
    TabShape tab;
    tab.center = 0.5 + between(-kCenterSpread, kCenterSpread);
    tab.headRadius = between(kRadiusLow, kRadiusHigh);
    tab.headHeight = between(kHeightLow, kHeightHigh);
    tab.lean = between(-kLeanMax, kLeanMax);
    return tab;
}

void TabShape::AddOutline(QPainterPath& path, const QPointF& a, const QPointF& b, const QPointF& into) const
{
    const Frame f = MakeFrame(*this, a, b, into);
    const double r = headRadius;
    const double h = headHeight;
    const double shoulder = ShoulderHalfWidth();
    // The neck is narrowest a little below the head and much narrower than it.
    const double neck = r * 0.62;
    const double neckU = h - r * 0.85;
    const double arm = r * kQuarterArc;
    // The left half from the side up to the head's top; the right half mirrors it (m = -1 for the left).
    const auto half = [&](double m, bool upward) {
        if (upward) {
            path.cubicTo(f.At(m * (shoulder - 0.55 * (shoulder - neck)), 0.0), f.At(m * neck, neckU * 0.45),
                f.At(m * neck, neckU));
            path.cubicTo(f.At(m * neck, neckU + 0.5 * (h - neckU)), f.At(m * r, h - 0.5 * (h - neckU)), f.At(m * r, h));
            path.cubicTo(f.At(m * r, h + arm), f.At(m * arm, h + r), f.At(0.0, h + r));
        } else {
            path.cubicTo(f.At(m * arm, h + r), f.At(m * r, h + arm), f.At(m * r, h));
            path.cubicTo(
                f.At(m * r, h - 0.5 * (h - neckU)), f.At(m * neck, neckU + 0.5 * (h - neckU)), f.At(m * neck, neckU));
            path.cubicTo(f.At(m * neck, neckU * 0.45), f.At(m * (shoulder - 0.55 * (shoulder - neck)), 0.0),
                f.At(m * shoulder, 0.0));
        }
    };
    half(-1.0, true);
    half(1.0, false);
}

QPainterPath TabShape::Edge(const QPointF& a, const QPointF& b, const QPointF& into) const
{
    const Frame f = MakeFrame(*this, a, b, into);
    QPainterPath path(a);
    path.lineTo(f.At(-ShoulderHalfWidth(), 0.0));
    AddOutline(path, a, b, into);
    path.lineTo(b);
    return path;
}

QPainterPath TabShape::Body(const QPointF& a, const QPointF& b, const QPointF& into) const
{
    const Frame f = MakeFrame(*this, a, b, into);
    QPainterPath path(f.At(-ShoulderHalfWidth(), -kBaseInside));
    path.lineTo(f.At(-ShoulderHalfWidth(), 0.0));
    AddOutline(path, a, b, into);
    path.lineTo(f.At(ShoulderHalfWidth(), -kBaseInside));
    path.closeSubpath();
    return path;
}
