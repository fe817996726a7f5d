#pragma once

#include "platform/component/Component.h"
#include "platform/ui/IRecyclingListItem.h"

#include <QPointer>

class PieceView;
class SortedZone;

// One visible slot of the tray: an item of the tray's recycling list that
// shows the piece at its data index, parented to its anchor.
class SortedZoneSlot : public Component, public IRecyclingListItem {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/zones/SortedZone.h")
    // The owning tray; found from the list when the template leaves it unset.
    Q_PROPERTY(SortedZone* sortedZone MEMBER sortedZone_ FINAL)
    // The node that holds the slot's piece.
    Q_PROPERTY(QQuickItem* anchor MEMBER anchor_ FINAL)

public:
    using Component::Component;
    // Hands a piece still shown here back to the tray, which parks it hidden.
    ~SortedZoneSlot() override;

    // The list now shows data index `index` in this slot.
    void Reload(RecyclingList& list, int index) override;
    // Takes the piece (keeping its place on screen) and scales the anchor so a
    // piece and half a cell of tab on either side fit the slot's width.
    void SetPieceView(PieceView* piece);
    // Slides the piece to the anchor's centre and scale 1.
    void AnimMoveSmoothly();
    // Puts the piece at the anchor's centre and scale 1 at once.
    void ForcePosition();
    void RemoveDraggable();

    PieceView* GetPieceView() const { return pieceView_; }
    int Index() const { return index_; }
    QQuickItem* Anchor() const { return anchor_; }
    // Seconds of a slide into the slot: the tray record's smoothlyTime.
    static float SmoothlyTime();

private:
    QPointer<SortedZone> sortedZone_;
    QQuickItem* anchor_ = nullptr;
    QPointer<PieceView> pieceView_;
    int index_ = -1;
};
