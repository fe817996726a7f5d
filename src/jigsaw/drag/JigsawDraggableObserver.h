#pragma once

#include "jigsaw/commands/ICommand.h"
#include "jigsaw/drag/DraggableObserver.h"
#include "platform/component/Component.h"
#include "platform/json/Positions.h"

class BoardZone;
class DetectNearConfig;
class FreeAreaZone;
class JigsawView;
class SortedZone;
class ZoomArea;

// The rules of the game: while a piece moves it leaves, enters or moves along
// the tray; when a group is dropped in the free area it is placed on the
// board, joined to a true neighbour, or laid down above the tray's edge.
// Every piece passed in is the root of the dragged group (drags are forwarded).
// In a rotating game a tap turns the tapped piece's group, a turned group is
// never placed, and only groups at the same turn join.
class JigsawDraggableObserver : public Component, public DraggableObserver {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/view/JigsawView.h")
    Q_PROPERTY(JigsawView* jigsawView MEMBER jigsawView_ FINAL)

public:
    using Component::Component;

    void OnDrag(Draggable& draggable, PointerEvent& event) override;
    void OnBeginDrag(Draggable& draggable, PointerEvent& event) override;
    void OnEndDrag(Draggable& draggable, PointerEvent& event) override;
    void OnTap(Draggable& draggable, PointerEvent& event) override;

    // Whether dest lies where it would be, relative to source, if the two were
    // assembled: at source's turn, within the tolerance on each axis, in
    // source's local (turned) units.
    bool IsNear(const PieceView* source, const PieceView* dest) const;

private:
    void SortedZoneMoveOut(PieceView* piece);
    // A held piece lying in the free area is drawn above the zoomed play area's clip.
    void Carry(PieceView* piece);
    void SortedZoneSwapSlot(PieceView* piece, const PointerEvent& event);
    void SortedZoneMoveInto(PieceView* piece, const PointerEvent& event);
    void SortedZoneEndDrag(PieceView* piece);
    void SortedZoneRecover(PieceView* piece);
    void FreeZoneEndDrag(PieceView* piece);
    CommandPtr CreateLinkPieceCommand(PieceView* piece) const;
    bool IsCanCreateLink(const PieceView* piece, Vector2Int nearOffset) const;
    bool IsCanPlacePiece(PieceView* piece) const;

    SortedZone* sortedZone() const;
    FreeAreaZone* freeAreaZone() const;
    BoardZone* boardZone() const;
    // Nothing on a play screen without zoom.
    ZoomArea* zoomArea() const;
    // The tolerances in force; the defaults when the database has no record.
    static const DetectNearConfig& detectNear();
    // The place and link tolerance: the board's, which knows the pattern.
    float detectSize() const;
    float pieceSize() const;

    JigsawView* jigsawView_ = nullptr;
};
