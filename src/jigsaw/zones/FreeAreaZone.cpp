#include "jigsaw/zones/FreeAreaZone.h"

#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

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
    const QQuickItem* anchor = root->Draggable() ? root->Draggable()->DragAnchor() : nullptr;
    if (!bottom_ || !anchor)
        return;
    const float lift = WorldPosition(bottom_).y() - WorldPosition(anchor).y();
    if (lift <= 0)
        return;
    const QVector2D target = WorldPosition(root) + QVector2D(0, lift);
    DoLocalMove(root, InverseTransformPoint(root->parentItem(), target), PieceView::Smoothly());
}

void FreeAreaZone::SetAsLastSibling(PieceView* piece)
{
    ::SetAsLastSibling(piece);
}
