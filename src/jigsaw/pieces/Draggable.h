#pragma once

#include "platform/component/Component.h"

#include <QPointer>
#include <QVector2D>

class PieceView;

// The drag component on a piece's own object. This part holds its data: the
// piece it moves, the anchor node the group's lift is measured from, the root's
// draggable a member passes its drags on to, and the lift distance.
class Draggable : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/pieces/PieceView.h")
    // The piece this component moves (editor-set).
    Q_PROPERTY(PieceView* pieceView READ GetPieceView WRITE SetPieceView FINAL)
    // A node inside the piece at the middle of the bottom edge of its group's cells (editor-set).
    Q_PROPERTY(QQuickItem* dragAnchor READ DragAnchor WRITE SetDragAnchor FINAL)

public:
    using Component::Component;

    PieceView* GetPieceView() const { return pieceView_; }
    void SetPieceView(PieceView* pieceView) { pieceView_ = pieceView; }
    QQuickItem* DragAnchor() const { return dragAnchor_; }
    void SetDragAnchor(QQuickItem* anchor) { dragAnchor_ = anchor; }

    // The root's draggable for a group member; nothing for a root or a single piece.
    Draggable* Forward() const { return forward_; }
    // Not owned; nothing makes this draggable handle its own drags again.
    void SetForward(Draggable* forward) { forward_ = forward; }

    // Lift above the pointer in world units; 0 until the piece creator sets it.
    float Offset() const { return offset_; }
    void SetOffsetDrag(float offset) { offset_ = offset; }

    // Places the drag anchor at `localPosition` in the piece's frame (view units, y up).
    void AdjustDragAnchor(QVector2D localPosition);

    // Current lift, world units; starts at zero.
    QVector2D shiftPosition;
    // The pointer's world point at the latest event.
    QVector2D dragPoint;
    // Pointer world point minus the piece's world position when the drag began.
    QVector2D beginDragPoint;

private:
    QPointer<PieceView> pieceView_;
    QPointer<QQuickItem> dragAnchor_;
    QPointer<Draggable> forward_;
    float offset_ = 0.0f;
};
