#pragma once

#include "platform/component/Component.h"

#include <QPointer>

#include <vector>

class PieceView;
class PointerEvent;
class RecyclingList;
class SortedZoneSlot;

// The horizontal, scrolling tray of the pieces not yet taken out. Its content
// is an ordered list of pieces; a few slots of a recycling list move along it
// and show the pieces they stand for; the other pieces are parked hidden.
// With the edge filter on, the slots move along the edge pieces of that list
// only (and any piece being dragged in the tray); every move keeps the full
// list's order as the same move would keep it unfiltered.
class SortedZone : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/ui/RecyclingList.h")
    Q_PROPERTY(RecyclingList* scrollView MEMBER scrollView_ FINAL)
    // Hidden parking place for tray pieces that no slot shows.
    Q_PROPERTY(QQuickItem* invisibleGroup MEMBER invisibleGroup_ FINAL)
    // Parking place for pieces released from their slots during a refresh.
    Q_PROPERTY(QQuickItem* holder MEMBER holder_ FINAL)
    // A pointer inside lets a dragged free piece in; outside takes a dragged tray piece out.
    Q_PROPERTY(QQuickItem* moveInRect MEMBER moveInRect_ FINAL)
    Q_PROPERTY(QQuickItem* moveOutRect MEMBER moveOutRect_ FINAL)
    // The slots show only pieces with a side on the picture's border.
    Q_PROPERTY(bool edgesOnly READ EdgesOnly NOTIFY edgesOnlyChanged FINAL)

public:
    using Component::Component;

    // Appends the piece and parks it hidden, keeping its place on screen. No refresh.
    void AddItem(PieceView* piece);
    // No refresh.
    void RemoveItem(PieceView* piece);
    void Shuffle();
    void AddIgnorePosition(PieceView* piece);
    // A piece the filter hides leaves the slots once it is no longer dragged.
    void RemoveIgnorePosition(PieceView* piece);
    // Only single pieces enter the tray.
    bool IsCanAdd(const PieceView* piece) const;
    bool IsContains(const PieceView* piece) const;

    // Lays the slots out again when the list's count is out of date.
    void Refresh();
    // The same, with the pieces sliding into their slots.
    void RefreshSmoothly();
    // A slot now stands for data index `index`.
    void OnItemReload(SortedZoneSlot* slot, int index);

    // Lets a piece in at the slot, the pieces behind it moving back by one.
    void MoveInto(PieceView* piece, SortedZoneSlot* slot);
    // Takes a dragged piece out, the pieces behind it closing the gap.
    void MoveOut(PieceView* piece);
    // The dragged piece of `slot` changes places with the piece of `nextSlot`.
    void SwapSlot(SortedZoneSlot* slot, SortedZoneSlot* nextSlot);

    // Switches the edge filter and lays the slots out again; the full list is unchanged.
    void SetEdgesOnly(bool edgesOnly);
    bool EdgesOnly() const { return edgesOnly_; }

    // The piece at data index `index` of what the slots show; nothing outside it.
    PieceView* FindPieceView(int index) const;
    SortedZoneSlot* FindSlot(const PieceView* piece) const;
    SortedZoneSlot* FindSlotAtPoint(const PointerEvent& event) const;
    PieceView* FindPieceViewAtPoint(const PointerEvent& event) const;
    // The slot nearest the pointer along x; the earliest of equals.
    SortedZoneSlot* FindSlotNearPoint(const PointerEvent& event) const;
    bool CanMoveOut(const PointerEvent& event) const;
    bool CanMoveIn(const PointerEvent& event) const;

    // The slots the list is using (the active ones), in the order they reported in.
    std::vector<SortedZoneSlot*> Slots() const;
    // The list's count differs from the number of pieces.
    bool ShouldRefresh() const;
    // The tray's content in tray order, hidden pieces included: what is saved.
    const std::vector<PieceView*>& PieceViews() const { return pieceViews_; }
    // What the slots show: element i is the piece at data index i.
    const std::vector<PieceView*>& ShownPieces() const { return edgesOnly_ ? shown_ : pieceViews_; }
    RecyclingList* ScrollView() const { return scrollView_; }
    const std::vector<PieceView*>& IgnorePosition() const { return ignorePosition_; }
    // Hides the piece in the invisible group, keeping its place on screen.
    void Park(PieceView* piece);

signals:
    // A dragged piece has left the tray.
    void pieceTakenOut();
    void edgesOnlyChanged();

private:
    SortedZoneSlot* FindSlot(int index) const;
    bool IsShown(const PieceView* piece) const;
    void RebuildShown();
    // Where in the full list a piece let in at shown index `index` goes: before
    // the piece shown there, or at the very end past the last one shown.
    int FullIndexForInsert(int index) const;
    // The full list's index of the piece at shown index `index`; -1 outside.
    int FullIndex(int index) const;

    RecyclingList* scrollView_ = nullptr;
    QPointer<QQuickItem> invisibleGroup_;
    QPointer<QQuickItem> holder_;
    QQuickItem* moveInRect_ = nullptr;
    QQuickItem* moveOutRect_ = nullptr;
    // The list deletes slots it no longer needs.
    std::vector<QPointer<SortedZoneSlot>> allSlots_;
    std::vector<PieceView*> pieceViews_;
    std::vector<PieceView*> ignorePosition_;
    // The shown pieces while the edge filter is on, in the full list's order.
    std::vector<PieceView*> shown_;
    bool smoothly_ = false;
    bool edgesOnly_ = false;
};
