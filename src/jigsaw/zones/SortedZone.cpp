#include "jigsaw/zones/SortedZone.h"

#include "framework/helpers/ListExtension.h"
#include "framework/helpers/PointerEventExtension.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/zones/EdgePiece.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/log/Log.h"
#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Moves the piece of `source` into `destination`, sliding it into place; an
// empty source empties the destination.
void Shift(SortedZoneSlot* source, SortedZoneSlot* destination)
{
    if (PieceView* piece = source->GetPieceView()) {
        destination->SetPieceView(piece);
        destination->AnimMoveSmoothly();
        source->RemoveDraggable();
    } else {
        destination->RemoveDraggable();
    }
}

std::vector<SortedZoneSlot*> SortedByIndex(std::vector<SortedZoneSlot*> list)
{
    std::stable_sort(list.begin(), list.end(),
        [](const SortedZoneSlot* a, const SortedZoneSlot* b) { return a->Index() < b->Index(); });
    return list;
}

} // namespace

void SortedZone::AddItem(PieceView* piece)
{
    if (!piece)
        return;
    pieceViews_.push_back(piece);
    if (edgesOnly_ && IsShown(piece))
        shown_.push_back(piece);
    Park(piece);
}

void SortedZone::RemoveItem(PieceView* piece)
{
    const auto it = std::find(pieceViews_.begin(), pieceViews_.end(), piece);
    if (it != pieceViews_.end())
        pieceViews_.erase(it);
    std::erase(shown_, piece);
}

void SortedZone::Shuffle()
{
    ListExtension::Shuffle(pieceViews_);
    RebuildShown();
}

void SortedZone::AddIgnorePosition(PieceView* piece)
{
    ignorePosition_.push_back(piece);
    RebuildShown();
}

void SortedZone::RemoveIgnorePosition(PieceView* piece)
{
    std::erase(ignorePosition_, piece);
    RebuildShown();
    // A piece let in while the filter hides it was shown only while held.
    if (IsContains(piece) && !IsShown(piece))
        RefreshSmoothly();
}

void SortedZone::SetEdgesOnly(bool edgesOnly)
{
    if (edgesOnly_ == edgesOnly)
        return;
    edgesOnly_ = edgesOnly;
    RebuildShown();
    Refresh();
    emit edgesOnlyChanged();
}

bool SortedZone::IsShown(const PieceView* piece) const
{
    return !edgesOnly_ || IsEdgePiece(*piece) || Contains(ignorePosition_, piece);
}

void SortedZone::RebuildShown()
{
    shown_.clear();
    if (!edgesOnly_)
        return;
    for (PieceView* piece : pieceViews_) {
        if (IsShown(piece))
            shown_.push_back(piece);
    }
}

int SortedZone::FullIndex(int index) const
{
    const PieceView* piece = FindPieceView(index);
    if (!piece)
        return -1;
    return int(std::find(pieceViews_.begin(), pieceViews_.end(), piece) - pieceViews_.begin());
}

int SortedZone::FullIndexForInsert(int index) const
{
    if (index >= int(ShownPieces().size()))
        return int(pieceViews_.size());
    return FullIndex(std::max(index, 0));
}

bool SortedZone::IsCanAdd(const PieceView* piece) const
{
    return piece && piece->ChildrenCount() == 0;
}

bool SortedZone::IsContains(const PieceView* piece) const
{
    return Contains(pieceViews_, piece);
}

void SortedZone::Park(PieceView* piece)
{
    if (invisibleGroup_)
        piece->TransformParent(invisibleGroup_);
}

void SortedZone::Refresh()
{
    if (!ShouldRefresh())
        return;
    for (SortedZoneSlot* slot : Slots()) {
        if (PieceView* piece = slot->GetPieceView()) {
            if (holder_)
                piece->TransformParent(holder_);
            slot->RemoveDraggable();
        }
    }
    scrollView_->setCount(int(ShownPieces().size()));
    scrollView_->Reload();
    // A piece released here whose index has left the window (a piece let in
    // pushed it past the last slot) is parked like any piece no slot shows.
    for (PieceView* piece : pieceViews_) {
        if (holder_ && piece->parentItem() == holder_ && !FindSlot(piece))
            Park(piece);
    }
}

void SortedZone::RefreshSmoothly()
{
    smoothly_ = true;
    Refresh();
    smoothly_ = false;
}

void SortedZone::OnItemReload(SortedZoneSlot* slot, int index)
{
    if (!slot)
        return;
    std::erase_if(allSlots_, [](const QPointer<SortedZoneSlot>& known) { return known.isNull(); });
    if (std::find(allSlots_.begin(), allSlots_.end(), slot) == allSlots_.end())
        allSlots_.push_back(slot);

    // A piece no slot shows any more has scrolled out of view.
    PieceView* old = slot->GetPieceView();
    slot->RemoveDraggable();
    if (old && !FindSlot(old))
        Park(old);

    PieceView* piece = FindPieceView(index);
    if (!piece)
        return;
    slot->SetPieceView(piece);
    // A dragged piece stays where the pointer holds it.
    if (Contains(ignorePosition_, piece))
        return;
    if (smoothly_)
        slot->AnimMoveSmoothly();
    else
        slot->ForcePosition();
}

void SortedZone::MoveInto(PieceView* piece, SortedZoneSlot* slot)
{
    if (!piece || !slot)
        return;
    pieceViews_.insert(pieceViews_.begin() + FullIndexForInsert(slot->Index()), piece);
    RebuildShown();

    if (ShouldRefresh()) {
        RefreshSmoothly();
        return;
    }
    // The same drag took a piece out and nothing has refreshed since, so the
    // last active slot is empty: open the gap by hand, from the back.
    const std::vector<SortedZoneSlot*> shown = SortedByIndex(Slots());
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        SortedZoneSlot* current = *it;
        if (current->Index() < slot->Index())
            continue;
        if (SortedZoneSlot* next = FindSlot(current->Index() + 1))
            Shift(current, next);
    }
    slot->SetPieceView(piece);
}

void SortedZone::MoveOut(PieceView* piece)
{
    const auto it = std::find(pieceViews_.begin(), pieceViews_.end(), piece);
    if (!piece || it == pieceViews_.end())
        return;
    const SortedZoneSlot* shown = FindSlot(piece);
    const std::vector<PieceView*>& list = ShownPieces();
    const int gap = shown ? shown->Index() : int(std::find(list.begin(), list.end(), piece) - list.begin());
    // The list keeps its count until the next refresh.
    pieceViews_.erase(it);
    RebuildShown();

    for (SortedZoneSlot* current : SortedByIndex(Slots())) {
        if (current->Index() < gap)
            continue;
        if (SortedZoneSlot* next = FindSlot(current->Index() + 1))
            Shift(next, current);
    }
    // The last active slot has no slot behind it to take its place; it lets
    // the piece go all the same, or the next refresh would pull the piece back
    // under the tray from wherever the drag has taken it.
    if (SortedZoneSlot* still = FindSlot(piece))
        still->RemoveDraggable();
    emit pieceTakenOut();
}

void SortedZone::SwapSlot(SortedZoneSlot* slot, SortedZoneSlot* nextSlot)
{
    if (!slot || !nextSlot)
        return;
    PieceView* dragged = slot->GetPieceView();
    PieceView* other = nextSlot->GetPieceView();
    ListExtension::Swap(pieceViews_, FullIndex(slot->Index()), FullIndex(nextSlot->Index()));
    RebuildShown();
    slot->SetPieceView(other);
    slot->AnimMoveSmoothly();
    nextSlot->SetPieceView(dragged);
}

PieceView* SortedZone::FindPieceView(int index) const
{
    const std::vector<PieceView*>& list = ShownPieces();
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return list[size_t(index)];
}

SortedZoneSlot* SortedZone::FindSlot(const PieceView* piece) const
{
    if (!piece)
        return nullptr;
    for (SortedZoneSlot* slot : Slots()) {
        if (slot->GetPieceView() == piece)
            return slot;
    }
    return nullptr;
}

SortedZoneSlot* SortedZone::FindSlot(int index) const
{
    for (SortedZoneSlot* slot : Slots()) {
        if (slot->Index() == index)
            return slot;
    }
    return nullptr;
}

SortedZoneSlot* SortedZone::FindSlotAtPoint(const PointerEvent& event) const
{
    for (SortedZoneSlot* slot : Slots()) {
        if (ContainsPointEvent(slot, &event))
            return slot;
    }
    return nullptr;
}

PieceView* SortedZone::FindPieceViewAtPoint(const PointerEvent& event) const
{
    for (SortedZoneSlot* slot : Slots()) {
        if (slot->GetPieceView() && ContainsPointEvent(slot, &event))
            return slot->GetPieceView();
    }
    return nullptr;
}

SortedZoneSlot* SortedZone::FindSlotNearPoint(const PointerEvent& event) const
{
    SortedZoneSlot* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (SortedZoneSlot* slot : Slots()) {
        const float distance = std::abs(DistanceOfTouch(slot, &event).x());
        // Strictly nearer only, so the earliest of equals wins.
        if (distance < best) {
            best = distance;
            nearest = slot;
        }
    }
    return nearest;
}

bool SortedZone::CanMoveOut(const PointerEvent& event) const
{
    return !(moveOutRect_ && ContainsPointEvent(moveOutRect_, &event));
}

bool SortedZone::CanMoveIn(const PointerEvent& event) const
{
    return moveInRect_ && ContainsPointEvent(moveInRect_, &event);
}

std::vector<SortedZoneSlot*> SortedZone::Slots() const
{
    // Active is what counts: the list switches off the slots that stand for no
    // entry. An item's `enabled` is the canvas group's interactable flag, which
    // says nothing about whether the list uses the slot.
    std::vector<SortedZoneSlot*> list;
    list.reserve(allSlots_.size());
    for (const QPointer<SortedZoneSlot>& slot : allSlots_) {
        if (slot && slot->IsActive())
            list.push_back(slot);
    }
    return list;
}

bool SortedZone::ShouldRefresh() const
{
    return scrollView_ && scrollView_->count() != int(ShownPieces().size());
}
