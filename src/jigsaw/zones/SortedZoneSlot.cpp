#include "jigsaw/zones/SortedZoneSlot.h"

#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RecyclingList.h"

namespace {

// The list clones the slot template, so the template cannot name its tray:
// the tray is the one whose scroll list this is, looked for among the list's
// ancestors first and then anywhere in its scene.
SortedZone* FindTray(RecyclingList& list)
{
    QQuickItem* top = &list;
    for (QQuickItem* item = &list; item; item = item->parentItem()) {
        if (auto* tray = qobject_cast<SortedZone*>(item); tray && tray->ScrollView() == &list)
            return tray;
        top = item;
    }
    for (SortedZone* tray : top->findChildren<SortedZone*>()) {
        if (tray->ScrollView() == &list)
            return tray;
    }
    return nullptr;
}

} // namespace

SortedZoneSlot::~SortedZoneSlot()
{
    // The list may drop slots (its window shrank); a piece shown here would
    // otherwise be deleted with the slot.
    if (pieceView_ && sortedZone_ && pieceView_->parentItem() == anchor_)
        sortedZone_->Park(pieceView_);
}

void SortedZoneSlot::Reload(RecyclingList& list, int index)
{
    index_ = index;
    if (!sortedZone_)
        sortedZone_ = FindTray(list);
    if (!sortedZone_) {
        Log::Error(u"The tray slot {0} belongs to no tray", objectName());
        return;
    }
    sortedZone_->OnItemReload(this, index);
}

void SortedZoneSlot::SetPieceView(PieceView* piece)
{
    pieceView_ = piece;
    if (!piece || !anchor_)
        return;
    // A piece and half a cell of tab on either side fill the slot's width. The
    // scale is set before the piece moves in, so that it keeps its place on
    // screen even the first time the anchor is scaled.
    if (piece->width() > 0)
        SetLocalScale(anchor_, float(anchor_->width() / (piece->width() * 1.5)));
    piece->TransformParent(anchor_);
}

void SortedZoneSlot::AnimMoveSmoothly()
{
    if (!pieceView_)
        return;
    DoLocalMove(pieceView_, QVector2D(), SmoothlyTime());
    DoScale(pieceView_, 1.0f, SmoothlyTime());
}

void SortedZoneSlot::ForcePosition()
{
    if (!pieceView_)
        return;
    SetLocalPosition(pieceView_, QVector2D());
    SetLocalScale(pieceView_, 1.0f);
}

void SortedZoneSlot::RemoveDraggable()
{
    pieceView_ = nullptr;
}

float SortedZoneSlot::SmoothlyTime()
{
    return PieceView::Smoothly();
}
