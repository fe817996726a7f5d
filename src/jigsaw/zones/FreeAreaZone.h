#pragma once

#include "platform/component/Component.h"

#include <vector>

class PieceView;

// The open space above the tray where pieces and groups rest before they fit
// on the board. Roots are its direct children; the list also names every
// member, so the link rule can ask whether a neighbour lies here. A resting
// group is kept where a finger reaches every one of its cells: between the
// top and the bottom line and inside this item's left and right edges (the
// play area's sides), over the board too (this item itself is only the strip
// under the board). All of it is measured in this item's own frame, so a
// zoom of the play area moves the reach with the pieces.
class FreeAreaZone : public Component {
    Q_OBJECT
    QML_ELEMENT
    // Marks the lowest world height allowed for a dropped group's drag anchor. Not
    // "bottom": every item already has that name, for its bottom anchor line.
    Q_PROPERTY(QQuickItem* bottomLine MEMBER bottom_ FINAL)
    // Marks the highest world height allowed for the top edge of a group's cells
    // (the header's bottom edge); without one, groups may rest as high as they like.
    Q_PROPERTY(QQuickItem* topLine MEMBER top_ FINAL)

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
    // Moves a dropped group (its root) where the lift of its drag leaves it, if
    // that is out of reach, to the nearest place in reach; a group lying below
    // the bottom line alone rises until its drag anchor is on the line, x unchanged.
    void AdjustDragPosition(PieceView* piece);
    // The nearest local position (this item's frame) to `localPosition` at which
    // every cell of the root's group is in reach; a non-finite one counts as out of
    // reach and gives way to the middle of this item first.
    QVector2D InReach(const PieceView* root, QVector2D localPosition) const;
    // Draws the piece above the other pieces.
    void SetAsLastSibling(PieceView* piece);

    const std::vector<PieceView*>& PieceViews() const { return pieceViews_; }

private:
    QQuickItem* bottom_ = nullptr;
    QQuickItem* top_ = nullptr;
    std::vector<PieceView*> pieceViews_;
};
