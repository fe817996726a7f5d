#pragma once

#include "platform/component/Component.h"
#include "platform/input/PointerHandlers.h"
#include "platform/tween/Tween.h"

#include <QPointer>
#include <QVector2D>

#include <vector>

class DraggableConfig;
class DraggableObserver;
class PieceView;

// The drag component on a piece's own object: the piece (or the group it
// leads) follows the pointer keeping the spot where it was grabbed, and on
// pick-up rises so that the group's bottom edge ends Offset() above the
// finger. A member passes every drag on to its root's draggable; observers
// hear of the drags of the draggable that handled them, and of taps (a press
// let go before it became a drag) on this very piece. A disabled component (a
// placed piece) receives neither.
class Draggable : public Component,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public IPointerClickHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/pieces/PieceView.h")
    // The piece this component moves (editor-set).
    Q_PROPERTY(PieceView* pieceView READ GetPieceView WRITE SetPieceView FINAL)

public:
    using Component::Component;

    PieceView* GetPieceView() const { return pieceView_; }
    void SetPieceView(PieceView* pieceView) { pieceView_ = pieceView; }
    // The middle of the bottom edge of the group's cells, in the piece's frame
    // (view units, y up): a point rather than an item, as a big game has thousands.
    QVector2D DragAnchor() const { return dragAnchor_; }
    // The drag anchor in world units.
    QVector2D DragAnchorWorld() const;

    // The root's draggable for a group member; nothing for a root or a single piece.
    Draggable* Forward() const { return forward_; }
    // Not owned; nothing makes this draggable handle its own drags again.
    void SetForward(Draggable* forward) { forward_ = forward; }

    // Lift above the pointer in world units; 0 until the piece creator sets it.
    float Offset() const { return offset_; }
    void SetOffsetDrag(float offset) { offset_ = offset; }

    // Places the drag anchor at `localPosition` in the piece's frame (view units, y up).
    void AdjustDragAnchor(QVector2D localPosition) { dragAnchor_ = localPosition; }

    // Appends an observer, told in list order. Not owned: it must outlive the drags it hears of.
    void AddObserver(DraggableObserver* observer);
    const std::vector<DraggableObserver*>& Observers() const { return observers_; }

    // Seconds and ease of the lift: the DraggableConfig record, its defaults without one.
    static float OffsetTime();
    static Ease OffsetEase();

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    // A tap, not forwarded: a group's observers hear which of its pieces was tapped.
    void OnPointerClick(PointerEvent& event) override;

    // Where the object comes to rest (world): the end of a lift still under
    // way, which goes on after the drag ends; else where the object is now.
    QVector2D RestingPosition() const;
    // Stops a lift still under way where it is, for a move that takes over.
    void StopMoveToUp();

    // Current lift, world units; starts at zero.
    QVector2D shiftPosition;
    // The pointer's world point at the latest event.
    QVector2D dragPoint;
    // Pointer world point minus the piece's world position when the drag began.
    QVector2D beginDragPoint;

private:
    static const DraggableConfig& Config();
    // The object that moves: the piece, or this item when no piece is set.
    QQuickItem* Object();
    // Animates the lift from zero to `target` over OffsetTime() with OffsetEase().
    void MoveToUp(QVector2D target);
    void UpdatePosition();

    QPointer<PieceView> pieceView_;
    QVector2D dragAnchor_;
    QPointer<Draggable> forward_;
    float offset_ = 0.0f;
    std::vector<DraggableObserver*> observers_;
    TweenHandle moveToUpTween_;
    // Where the running lift ends, world units.
    QVector2D moveToUpTarget_;
};
