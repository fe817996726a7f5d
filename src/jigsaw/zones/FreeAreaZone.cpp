#include "jigsaw/zones/FreeAreaZone.h"

#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

void FreeAreaZone::AddView(PieceView* piece)
{
    pieceViews_.push_back(piece);
    piece->TransformParentWithScaleSmoothly(this, 1.0f);
    for (PieceView* member : piece->Children()) {
        if (!IsContains(member))
            pieceViews_.push_back(member);
    }
}

void FreeAreaZone::Remove(PieceView* piece)
{
    std::vector<PieceView*> leaving{piece->Root()};
    leaving.insert(leaving.end(), piece->Children().begin(), piece->Children().end());
    RemoveAll(leaving);
}

void FreeAreaZone::RemoveAll(const std::vector<PieceView*>& pieces)
{
    std::erase_if(pieceViews_,
        [&](const PieceView* listed) { return std::find(pieces.begin(), pieces.end(), listed) != pieces.end(); });
}

bool FreeAreaZone::IsContains(const PieceView* piece) const
{
    return std::find(pieceViews_.begin(), pieceViews_.end(), piece) != pieceViews_.end();
}

void FreeAreaZone::AdjustDragPosition(PieceView* piece)
{
    PieceView* root = piece->Root();
    ::Draggable* draggable = root->Draggable();
    // Where it will rest, not where it is: the lift of the pick-up goes on after the drop.
    const QVector2D resting
        = InverseTransformPoint(this, draggable ? draggable->RestingPosition() : WorldPosition(root));
    const QVector2D reach = InReach(root, resting);
    if (reach == resting)
        return;
    if (draggable)
        draggable->StopMoveToUp();
    const QVector2D target = InverseTransformPoint(root->parentItem(), TransformPoint(this, reach));
    const QVector2D now = LocalPosition(root);
    // A tween would never leave a position that is not a number.
    if (std::isfinite(now.x()) && std::isfinite(now.y()))
        DoLocalMove(root, target, PieceView::Smoothly());
    else
        SetLocalPosition(root, target);
}

QVector2D FreeAreaZone::InReach(const PieceView* root, QVector2D localPosition) const
{
    QVector2D position = localPosition;
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()))
        position = QVector2D();
    // The group's cells around the root at the full size they have here, as they lie turned, tabs not counted.
    const auto [low, high] = root->CellBox();
    const float size = root->Size();
    const float minX = low.x() * size;
    const float minY = low.y() * size;
    const float maxX = high.x() * size;
    const float maxY = high.y() * size;

    // Side to side the free area spans the play area; in its own frame the
    // reach is the same at any zoom, and panning brings every part of it in view.
    const float right = float(width()) / 2;
    const float left = -right;
    if (position.x() + minX < left)
        position.setX(left - minX);
    else if (position.x() + maxX > right)
        position.setX(right - maxX);
    if (top_) {
        const float top = InverseTransformPoint(this, WorldPosition(top_)).y();
        if (position.y() + maxY > top)
            position.setY(top - maxY);
    }
    // Last, so that the rule of the bottom line holds exactly even for a group too tall to fit.
    if (bottom_) {
        const float bottom = InverseTransformPoint(this, WorldPosition(bottom_)).y();
        if (position.y() + minY < bottom)
            position.setY(bottom - minY);
    }
    return position;
}

void FreeAreaZone::SetAsLastSibling(PieceView* piece)
{
    ::SetAsLastSibling(piece);
}
