#include "jigsaw/drag/JigsawDraggableObserver.h"

#include "database/records/Database.h"
#include "jigsaw/commands/LinkPieceCommand.h"
#include "jigsaw/commands/PlacePieceCommand.h"
#include "jigsaw/commands/TurnPieceCommand.h"
#include "jigsaw/config/DetectNearConfig.h"
#include "jigsaw/model/JigsawExtension.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/scene/Transform.h"

namespace {

Vector2Int Add(Vector2Int a, Vector2Int b)
{
    return {a.x + b.x, a.y + b.y};
}

// Lower bounds inclusive, upper bounds exclusive, on each axis.
bool WithinTolerance(QVector2D expected, QVector2D actual, float d)
{
    return expected.x() - d <= actual.x() && actual.x() < expected.x() + d && expected.y() - d <= actual.y()
        && actual.y() < expected.y() + d;
}

} // namespace

void JigsawDraggableObserver::OnBeginDrag(Draggable& draggable, PointerEvent&)
{
    PieceView* piece = draggable.GetPieceView();
    if (ZoomArea* zoom = zoomArea())
        zoom->Hold(piece);
    // Also for a free piece: it may enter the tray during this drag, and the
    // reloads then must leave it under the pointer.
    sortedZone()->AddIgnorePosition(piece);
    if (freeAreaZone()->IsContains(piece)) {
        freeAreaZone()->SetAsLastSibling(piece);
        Carry(piece);
    }
}

void JigsawDraggableObserver::OnDrag(Draggable& draggable, PointerEvent& event)
{
    PieceView* piece = draggable.GetPieceView();
    SortedZone* tray = sortedZone();
    const bool inTray = tray->IsContains(piece);
    if (inTray && tray->CanMoveOut(event))
        SortedZoneMoveOut(piece);
    else if (inTray)
        SortedZoneSwapSlot(piece, event);
    else if (tray->CanMoveIn(event) && tray->IsCanAdd(piece))
        SortedZoneMoveInto(piece, event);
}

void JigsawDraggableObserver::OnEndDrag(Draggable& draggable, PointerEvent&)
{
    PieceView* piece = draggable.GetPieceView();
    // Back in the zoomed free area before the drop rules measure it.
    if (ZoomArea* zoom = zoomArea())
        zoom->Release(piece, freeAreaZone());
    SortedZoneEndDrag(piece);
    if (!sortedZone()->IsContains(piece))
        FreeZoneEndDrag(piece);
}

void JigsawDraggableObserver::OnTap(Draggable& draggable, PointerEvent&)
{
    const PieceView* piece = draggable.GetPieceView();
    // Not while the start pipeline deals or restores the turns, nor once the game is over.
    if (!jigsawView_->Model->rotate || !jigsawView_->IsPlaying() || !piece || boardZone()->Contains(piece))
        return;
    jigsawView_->Execute(TurnPieceCommand::Make(piece->Position()));
}

bool JigsawDraggableObserver::IsNear(const PieceView* source, const PieceView* dest) const
{
    if (source->Turn() != dest->Turn())
        return false;
    const float p = pieceSize();
    const QVector2D expected(
        float(dest->Position().x - source->Position().x) * p, float(dest->Position().y - source->Position().y) * p);
    const QVector2D actual = InverseTransformPoint(source, WorldPosition(dest));
    return WithinTolerance(expected, actual, detectSize());
}

void JigsawDraggableObserver::SortedZoneMoveOut(PieceView* piece)
{
    sortedZone()->MoveOut(piece);
    freeAreaZone()->AddView(piece);
    Carry(piece);
}

void JigsawDraggableObserver::Carry(PieceView* piece)
{
    if (ZoomArea* zoom = zoomArea())
        zoom->Carry(piece);
}

void JigsawDraggableObserver::SortedZoneSwapSlot(PieceView* piece, const PointerEvent& event)
{
    SortedZoneSlot* slot = sortedZone()->FindSlot(piece);
    SortedZoneSlot* nearest = sortedZone()->FindSlotNearPoint(event);
    // A swap needs a piece on both sides; an empty slot is left alone.
    if (slot && nearest && nearest != slot && nearest->GetPieceView())
        sortedZone()->SwapSlot(slot, nearest);
}

void JigsawDraggableObserver::SortedZoneMoveInto(PieceView* piece, const PointerEvent& event)
{
    SortedZoneSlot* slot = sortedZone()->FindSlotAtPoint(event);
    if (!slot)
        return;
    freeAreaZone()->Remove(piece);
    sortedZone()->MoveInto(piece, slot);
    // Back to scale 1 under the slot's anchor, whose own scale fits the piece in.
    piece->SmoothlyScale();
}

void JigsawDraggableObserver::SortedZoneEndDrag(PieceView* piece)
{
    SortedZone* tray = sortedZone();
    const bool inTray = tray->IsContains(piece);
    tray->RemoveIgnorePosition(piece);
    if (inTray)
        SortedZoneRecover(piece);
    else
        tray->Refresh(); // acts only when this drag changed the tray's count
}

void JigsawDraggableObserver::SortedZoneRecover(PieceView* piece)
{
    if (SortedZoneSlot* slot = sortedZone()->FindSlot(piece))
        slot->AnimMoveSmoothly();
}

void JigsawDraggableObserver::FreeZoneEndDrag(PieceView* piece)
{
    if (!freeAreaZone()->IsContains(piece))
        return;
    // Placing wins over linking; only the root is measured, the group is rigid.
    CommandPtr command = IsCanPlacePiece(piece) ? PlacePieceCommand::Make(piece) : CreateLinkPieceCommand(piece);
    if (!command) {
        freeAreaZone()->AdjustDragPosition(piece);
        return;
    }
    jigsawView_->Execute(std::move(command));
    // A join has happened by now; the joined group may reach past an edge.
    if (freeAreaZone()->IsContains(piece))
        freeAreaZone()->AdjustDragPosition(piece->Root());
}

CommandPtr JigsawDraggableObserver::CreateLinkPieceCommand(PieceView* piece) const
{
    for (const PieceView* member : piece->PieceViews()) {
        for (const Vector2Int offset : detectNear().nears) {
            if (IsCanCreateLink(member, offset))
                return LinkPieceCommand::Make(Add(member->Position(), offset), piece->Position());
        }
    }
    return nullptr;
}

bool JigsawDraggableObserver::IsCanCreateLink(const PieceView* piece, Vector2Int nearOffset) const
{
    const Vector2Int target = Add(piece->Position(), nearOffset);
    if (!JigsawExtension::IsVailPosition(*jigsawView_->Model, target))
        return false;
    const PieceView* other = jigsawView_->FindPieceView(target);
    const PieceView* root = piece->Parent() ? piece->Parent() : piece;
    // Only a piece resting in the free area: neither the tray nor the board.
    return other && other != root && !root->IsContainChild(other) && freeAreaZone()->IsContains(other)
        && IsNear(piece, other);
}

bool JigsawDraggableObserver::IsCanPlacePiece(PieceView* piece) const
{
    return piece->Turn() == 0 && boardZone()->CanAddPiece(piece);
}

SortedZone* JigsawDraggableObserver::sortedZone() const
{
    return jigsawView_->GetSortedZone();
}

FreeAreaZone* JigsawDraggableObserver::freeAreaZone() const
{
    return jigsawView_->GetFreeAreaZone();
}

BoardZone* JigsawDraggableObserver::boardZone() const
{
    return jigsawView_->GetBoardZone();
}

ZoomArea* JigsawDraggableObserver::zoomArea() const
{
    return jigsawView_->GetZoomArea();
}

const DetectNearConfig& JigsawDraggableObserver::detectNear()
{
    static const DetectNearConfig defaults;
    const DetectNearConfig* config = Database::Find<DetectNearConfig>();
    return config ? *config : defaults;
}

float JigsawDraggableObserver::detectSize() const
{
    // The board's, so placing and linking always share one tolerance.
    return boardZone()->DetectSize();
}

float JigsawDraggableObserver::pieceSize() const
{
    return boardZone()->PieceSize();
}
