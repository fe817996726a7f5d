#pragma once

#include "platform/component/Component.h"

#include <vector>

class PieceView;

// The open space above the tray where pieces and groups rest before they fit
// on the board. Roots are its direct children; the list also names every
// member, so the link rule can ask whether a neighbour lies here.
class FreeAreaZone : public Component {
    Q_OBJECT
    QML_ELEMENT
    // Marks the lowest world height allowed for a dropped group's drag anchor. Not
    // "bottom": every item already has that name, for its bottom anchor line.
    Q_PROPERTY(QQuickItem* bottomLine MEMBER bottom_ FINAL)

public:
    using Component::Component;

    // Lists the piece (unchecked) and its members not yet listed; the piece moves
    // here keeping its place on screen and grows to full size.
    void AddView(PieceView* piece);
    // Forgets the piece's root and the piece's own members.
    void Remove(PieceView* piece);
    // Forgets every occurrence of each of `pieces`, whatever group they are in.
    void RemoveAll(const std::vector<PieceView*>& pieces);
    bool IsContains(const PieceView* piece) const;
    // Lifts a dropped group (its root) so its drag anchor is not below the bottom line.
    void AdjustDragPosition(PieceView* piece);
    // Draws the piece above the other pieces.
    void SetAsLastSibling(PieceView* piece);

    const std::vector<PieceView*>& PieceViews() const { return pieceViews_; }

private:
    QQuickItem* bottom_ = nullptr;
    std::vector<PieceView*> pieceViews_;
};
