#include "jigsaw/view/JigsawView.h"

#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/zones/BoardZone.h"

void JigsawView::AddPieceView(PieceView* piece)
{
    pieceViews_.push_back(piece);
    piece->TransformParent(pieceGroup_);
}

PieceView* JigsawView::FindPieceView(Vector2Int position) const
{
    return FindPieceView(position.x, position.y);
}

PieceView* JigsawView::FindPieceView(int x, int y) const
{
    // A cell off the grid (or a game not built yet) names no piece rather than another row's.
    if (x < 0 || y < 0 || x >= Model->number || y >= Model->number)
        return nullptr;
    const std::size_t index = std::size_t(x + y * Model->number);
    return index < pieceViews_.size() ? pieceViews_[index] : nullptr;
}

bool JigsawView::IsComplete() const
{
    return boardZone_->TotalPieces() == TotalPieces();
}

void JigsawView::Execute(CommandPtr command)
{
    StartRoutine(InternalExecute(std::move(command)));
}

Routine JigsawView::InternalExecute(CommandPtr command)
{
    Routine move = command->Execute(*this);
    co_await move;
}

const VisualEffectTask* JigsawView::VisualEffect() const
{
    return nullptr;
}

const JigsawSnapShot* JigsawView::SnapShot() const
{
    return nullptr;
}

const StartGameTask* JigsawView::StartGame() const
{
    return nullptr;
}

const ResultGameTask* JigsawView::ResultGame() const
{
    return nullptr;
}
