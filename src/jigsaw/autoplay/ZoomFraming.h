#pragma once

#include <QRectF>
#include <QVector2D>

#include <functional>
#include <optional>
#include <vector>

class QQuickWindow;
class ZoomArea;

// What the scripted player does to bring the points it is about to touch
// (world) into the zoomed play area's view: nothing when they show already
// (or nothing more can show, at zoom 1 and below), a one-finger pan on empty
// space when they fit in the view at this zoom, else a double tap on empty
// space that fits the board.
struct ZoomStep {
    enum class Kind { None, Pan, Fit };
    Kind kind = Kind::None;
    // Where the pan or the taps press (world), and the pan's travel.
    QVector2D from;
    QVector2D by;

    // `points` must keep `margin` world units inside the view; `isEmpty` tells
    // whether a press at a world point reaches the empty play area. No pan when `allowPan` is off.
    static ZoomStep Plan(const ZoomArea& zoom, const std::vector<QVector2D>& points, float margin, bool allowPan,
        const std::function<bool(QVector2D)>& isEmpty);
    // A point of the view where a press reaches the empty play area; nothing if pieces cover it all.
    static std::optional<QVector2D> EmptySpot(const ZoomArea& zoom, const std::function<bool(QVector2D)>& isEmpty);
    // Whether a press at the window point reaches the zoom area itself, no piece.
    static bool IsEmptySpace(const QQuickWindow* window, const ZoomArea* zoom, QPointF windowPoint);
};
