#pragma once

#include "platform/component/Component.h"
#include "platform/input/PinchEvent.h"
#include "platform/input/PointerHandlers.h"

#include <QPointer>
#include <QRectF>
#include <QVector2D>

#include <optional>
#include <vector>

class ZoomConfig;

// The clipped strip between the header and the tray in which the board and the
// free area are zoomed and panned: the wheel and a two-finger pinch zoom around
// the pointer, a drag on empty space or with two fingers pans, a double tap on
// empty space fits the board again (zoom 1, the content filling this area).
// The content is kept where it reaches this area's edges: larger than the area
// it covers it, smaller it stays inside it. A piece carried out of the free
// area is drawn in the carry layer above the clip, whose frame twins the free
// area's, so it keeps its zoomed size and place; while a piece is held nothing
// zooms or pans. The zoom lives only as long as the screen (it is not saved).
class ZoomArea : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerClickHandler,
                 public IScrollHandler,
                 public IPinchHandler {
    Q_OBJECT
    QML_ELEMENT
    // The item that is scaled and moved; at zoom 1 it fills this area exactly.
    Q_PROPERTY(QQuickItem* content MEMBER content_ FINAL)
    // Where carried pieces are drawn: unclipped, above the header and the tray,
    // its world frame that of the free area inside the content.
    Q_PROPERTY(QQuickItem* carryLayer MEMBER carryLayer_ FINAL)

public:
    using Component::Component;

    QQuickItem* Content() const { return content_; }
    QQuickItem* CarryLayer() const { return carryLayer_; }

    // The content's scale; 1 when fitted.
    float Zoom() const;
    // Zooms to `zoom` (clamped to the configured limits) keeping the content
    // point under the world point `around` where it is, then keeps the content in reach.
    void ZoomAround(float zoom, QVector2D around);
    // Zoom 1 with the content filling this area, as the screen opened.
    void Fit();
    // The part of the world this area shows (y up: top() is the lower edge).
    QRectF VisibleWorldRect() const;

    // A drag of `piece` began: nothing zooms or pans until it is released.
    void Hold(QQuickItem* piece);
    // The held piece lies in the free area: drawn in the carry layer from now on, world placement kept.
    void Carry(QQuickItem* piece);
    // The drag ended: a carried piece goes back under `home` keeping its world placement.
    void Release(QQuickItem* piece, QQuickItem* home);
    bool IsHolding() const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;
    void OnBeginPinch(PinchEvent& event) override;
    void OnPinch(PinchEvent& event) override;
    void OnEndPinch(PinchEvent& event) override;

private:
    static const ZoomConfig& Config();
    // The configured limits, or the defaults when the record's are unusable.
    static std::pair<float, float> Limits();
    // Moves the content so that its local point `local` lies at the world point `world`, within limits.
    void Follow(QVector2D local, QVector2D world);
    void KeepInReach();

    QQuickItem* content_ = nullptr;
    QQuickItem* carryLayer_ = nullptr;
    std::vector<QPointer<QQuickItem>> held_;
    // The content point under the finger of a pan, or under the fingers' middle of a pinch.
    std::optional<QVector2D> grab_;
    float pinchZoom_ = 1.0f;
    float pinchDistance_ = 0.0f;
    // The release of the latest tap on empty space: game time and world point.
    std::optional<std::pair<double, QVector2D>> lastTap_;
};
