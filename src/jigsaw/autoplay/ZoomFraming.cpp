/*
 * Chooses the next gesture by trying a fixed grid of press spots against the caller's emptiness
 * test. Plan tries a pan first, falls back to a fit, and answers None when no spot is free either.
 * It gives one step per call, so a long way needs planning again from the new view.
 */
#include "jigsaw/autoplay/ZoomFraming.h"

#include "jigsaw/zoom/ZoomArea.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/Raycast.h"

#include <algorithm>

namespace {

// Gives 6 x 6 spots inside the edges: a view 700 wide from 0 tries 100, 200 and so on up to 600.
constexpr int kGrid = 7;

// A press spot on empty space whose pan of `by` stays inside `view`; nothing if none.
std::optional<QVector2D> SpotInView(const QRectF& view, QVector2D by, const std::function<bool(QVector2D)>& isEmpty)
{
    for (int row = 1; row < kGrid; ++row) {
        for (int column = 1; column < kGrid; ++column) {
            const QVector2D spot(
                float(view.left() + view.width() * column / kGrid), float(view.top() + view.height() * row / kGrid));
            if (view.contains((spot + by).toPointF()) && isEmpty(spot))
                return spot;
        }
    }
    return std::nullopt;
}

} // namespace

ZoomStep ZoomStep::Plan(const ZoomArea& zoom, const std::vector<QVector2D>& points, float margin, bool allowPan,
    const std::function<bool(QVector2D)>& isEmpty)
{
    const QRectF view = zoom.VisibleWorldRect();
    const QRectF inner = view.adjusted(margin, margin, -margin, -margin);
    const bool shown
        = std::all_of(points.begin(), points.end(), [&](QVector2D point) { return inner.contains(point.toPointF()); });
    // At zoom 1 and below the whole play area shows: nothing more can be brought in.
    if (points.empty() || shown || zoom.Zoom() <= 1.0f)
        return {};
    QRectF box(points.front().toPointF(), QSizeF());
    // The tiny size matters: united() ignores a null rectangle, so a bare point would be lost.
    for (QVector2D point : points)
        box = box.united(QRectF(point.toPointF(), QSizeF(0.01, 0.01)));
    if (allowPan && box.width() <= inner.width() && box.height() <= inner.height()) {
        QVector2D by(inner.center() - box.center());
        // A long way in shorter pans, each pressed and let go inside the view.
        const float longest = float(std::min(view.width(), view.height())) / 2;
        // In a 400 x 800 view a travel of 300 is cut to 200, leaving 100 for a later step.
        if (by.length() > longest)
            by *= longest / by.length();
        if (const std::optional<QVector2D> spot = SpotInView(view, by, isEmpty))
            return {Kind::Pan, *spot, by};
    }
    if (const std::optional<QVector2D> spot = SpotInView(view, {}, isEmpty))
        return {Kind::Fit, *spot, {}};
    return {};
}

std::optional<QVector2D> ZoomStep::EmptySpot(const ZoomArea& zoom, const std::function<bool(QVector2D)>& isEmpty)
{
    return SpotInView(zoom.VisibleWorldRect(), {}, isEmpty);
}

bool ZoomStep::IsEmptySpace(const QQuickWindow* window, const ZoomArea* zoom, QPointF windowPoint)
{
    QQuickItem* hit = RaycastTopmost(window, windowPoint);
    // What counts is who would take the drag, not which item was hit; a null area or a miss gives
    // false.
    return zoom && hit && PointerDispatch::FindDragHandler(hit) == zoom;
}
