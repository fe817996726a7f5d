#pragma once

#include "platform/component/Component.h"
#include "platform/input/PointerHandlers.h"

#include <QPointer>
#include <QVector2D>

class PieceView;
class SortedZone;
class SortedZoneConfig;

// The tray's drag surface. A touch on a tray piece may mean "scroll the tray"
// or "take the piece out": this component watches the first travel of each
// drag that begins on it and hands the rest of the gesture, once, either to
// the piece's draggable (a near-vertical travel) or to the scroll surface (any
// other travel). A drag that begins where no piece is scrolls at once; a tap
// goes to the piece under it. It must be the topmost pointer target over the
// tray, so that neither the scroll list nor a tray piece takes the touch first.
class SortedZoneSwitchDrag : public Component,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler,
                             public IPointerClickHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/zones/SortedZone.h")
    // The tray whose pieces a drag may take (editor-set).
    Q_PROPERTY(SortedZone* sortedZone MEMBER sortedZone_ FINAL)
    // The tray's scroll surface; a drag handed to it scrolls the tray (editor-set).
    Q_PROPERTY(QQuickItem* scrollRect MEMBER scrollRect_ FINAL)

public:
    using Component::Component;

    SortedZone* GetSortedZone() const { return sortedZone_; }
    QQuickItem* ScrollRect() const { return scrollRect_; }
    // Whether a drag is still being decided.
    bool IsDeciding() const { return routineDetectDrag_.IsRunning(); }

    void OnBeginDrag(PointerEvent& event) override;
    // The decision is taken per frame by the routine, not per move.
    void OnDrag(PointerEvent& event) override;
    // The pointer was lifted before a decision, or the gesture was handed over.
    void OnEndDrag(PointerEvent& event) override;
    // A press let go before it became a drag: a tap on the tray piece under it.
    void OnPointerClick(PointerEvent& event) override;

private:
    static const SortedZoneConfig& Config();
    Routine NextDrag(PointerEvent& event);
    // The piece's draggable for a vertical travel, the scroll surface for a horizontal one, else nothing.
    QQuickItem* SelectNextDrag(QVector2D dragVector, PieceView* vertical, QQuickItem* horizontal) const;
    bool IsVerticalDrag(QVector2D distance) const;
    bool IsHorizontalDrag(QVector2D distance) const;
    static double SinDegree(float degree);
    void ChangeDragTarget(PointerEvent& event, QQuickItem* target);

    QPointer<SortedZone> sortedZone_;
    QPointer<QQuickItem> scrollRect_;
    RoutineHandle routineDetectDrag_;
};
