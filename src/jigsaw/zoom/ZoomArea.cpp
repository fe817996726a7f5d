#include "jigsaw/zoom/ZoomArea.h"

#include "database/records/Database.h"
#include "jigsaw/config/ZoomConfig.h"
#include "platform/input/ScreenSpace.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// The centre range that keeps a span of `size` reaching an area span of `area` around `centre`:
// a larger span covers the area, a smaller one stays inside it.
float Clamp(float position, float centre, float size, float area)
{
    const float slack = std::abs(size - area) / 2;
    return std::clamp(position, centre - slack, centre + slack);
}

} // namespace

const ZoomConfig& ZoomArea::Config()
{
    static const ZoomConfig defaults;
    const auto* config = Database::Find<ZoomConfig>();
    return config ? *config : defaults;
}

std::pair<float, float> ZoomArea::Limits()
{
    const ZoomConfig& config = Config();
    // A record from remote configuration is outside input: a zero, negative or reversed range is not used.
    if (std::isfinite(config.minZoom) && std::isfinite(config.maxZoom) && config.minZoom > 0
        && config.minZoom <= config.maxZoom)
        return {config.minZoom, config.maxZoom};
    static const ZoomConfig defaults;
    return {defaults.minZoom, defaults.maxZoom};
}

float ZoomArea::Zoom() const
{
    return content_ ? LocalScale(content_) : 1.0f;
}

void ZoomArea::ZoomAround(float zoom, QVector2D around)
{
    if (!content_ || !std::isfinite(zoom))
        return;
    const auto [low, high] = Limits();
    const QVector2D local = InverseTransformPoint(content_, around);
    SetLocalScale(content_, std::clamp(zoom, low, high));
    Follow(local, around);
}

void ZoomArea::Fit()
{
    if (!content_)
        return;
    SetLocalScale(content_, 1.0f);
    SetLocalPosition(content_, {});
}

QRectF ZoomArea::VisibleWorldRect() const
{
    const QVector2D centre = WorldPosition(this);
    const float scale = WorldScale(this);
    const float w = float(width()) * scale;
    const float h = float(height()) * scale;
    return {centre.x() - w / 2, centre.y() - h / 2, w, h};
}

void ZoomArea::Follow(QVector2D local, QVector2D world)
{
    SetWorldPosition(content_, WorldPosition(content_) + world - TransformPoint(content_, local));
    KeepInReach();
}

void ZoomArea::KeepInReach()
{
    const QVector2D area = WorldPosition(this);
    const float areaScale = WorldScale(this);
    const float scale = WorldScale(content_);
    const QVector2D now = WorldPosition(content_);
    SetWorldPosition(content_,
        {Clamp(now.x(), area.x(), float(content_->width()) * scale, float(width()) * areaScale),
            Clamp(now.y(), area.y(), float(content_->height()) * scale, float(height()) * areaScale)});
}

void ZoomArea::Hold(QQuickItem* piece)
{
    held_.emplace_back(piece);
    // A pan under way stops where it is.
    grab_.reset();
}

void ZoomArea::Carry(QQuickItem* piece)
{
    if (carryLayer_ && piece && piece->parentItem() != carryLayer_)
        SetParentKeepWorld(piece, carryLayer_);
}

void ZoomArea::Release(QQuickItem* piece, QQuickItem* home)
{
    std::erase_if(held_, [](const QPointer<QQuickItem>& held) { return !held; });
    // Two fingers may hold one piece: it lands when the last lets go.
    const auto found = std::find(held_.begin(), held_.end(), piece);
    if (found != held_.end())
        held_.erase(found);
    const bool stillHeld = std::find(held_.begin(), held_.end(), piece) != held_.end();
    if (!stillHeld && piece && home && carryLayer_ && piece->parentItem() == carryLayer_)
        SetParentKeepWorld(piece, home);
}

bool ZoomArea::IsHolding() const
{
    return std::any_of(held_.begin(), held_.end(), [](const QPointer<QQuickItem>& held) { return !held.isNull(); });
}

void ZoomArea::OnBeginDrag(PointerEvent& event)
{
    if (!content_ || IsHolding())
        return;
    // From where the finger went down: the content keeps under it all the way.
    grab_ = InverseTransformPoint(content_, ScreenToWorld(event.window, event.pressPosition));
}

void ZoomArea::OnDrag(PointerEvent& event)
{
    if (grab_ && !IsHolding())
        Follow(*grab_, event.WorldPoint());
}

void ZoomArea::OnEndDrag(PointerEvent&)
{
    grab_.reset();
}

void ZoomArea::OnPointerClick(PointerEvent& event)
{
    // Only a tap on empty space: the end of a pan is none, nor a tap on a piece.
    if (event.dragging || PointerDispatch::FindDragHandler(event.pointerCurrentRaycast) != this) {
        lastTap_.reset();
        return;
    }
    const double now = FrameLoop::Instance().Clock().PreciseTime();
    const QVector2D point = event.WorldPoint();
    const ZoomConfig& config = Config();
    if (lastTap_ && now - lastTap_->first <= config.doubleTapTime
        && (point - lastTap_->second).length() <= config.doubleTapDistance) {
        lastTap_.reset();
        if (!IsHolding())
            Fit();
        return;
    }
    lastTap_.emplace(now, point);
}

void ZoomArea::OnScroll(PointerEvent& event)
{
    if (IsHolding() || event.scrollDelta.y() == 0)
        return;
    const float step = Config().wheelStep;
    if (!(step > 0) || !std::isfinite(step))
        return;
    ZoomAround(Zoom() * std::pow(step, float(event.scrollDelta.y())), event.WorldPoint());
}

void ZoomArea::OnBeginPinch(PinchEvent& event)
{
    if (!content_ || IsHolding())
        return;
    grab_ = InverseTransformPoint(content_, event.WorldCentre());
    pinchZoom_ = Zoom();
    pinchDistance_ = event.WorldDistance();
}

void ZoomArea::OnPinch(PinchEvent& event)
{
    if (!grab_ || IsHolding())
        return;
    // Two fingers on one spot scale nothing; they still pan.
    if (pinchDistance_ > 0) {
        const auto [low, high] = Limits();
        SetLocalScale(content_, std::clamp(pinchZoom_ * event.WorldDistance() / pinchDistance_, low, high));
    }
    Follow(*grab_, event.WorldCentre());
}

void ZoomArea::OnEndPinch(PinchEvent&)
{
    grab_.reset();
}
