#include "jigsaw/save/JigsawSnapShot.h"

#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/PuzzleSave.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <vector>

namespace {

// Hands out each piece of a save once. A hand-edited or damaged file may name a
// cell off the grid or the same cell twice; such entries are skipped (logged)
// instead of crashing or tearing a piece out of the zone it was already put in.
class RestoredPieces {
public:
    explicit RestoredPieces(const JigsawView& jigsawView)
        : view_(jigsawView)
        , taken_(jigsawView.PieceViews().size(), false)
    {}

    PieceView* Take(Vector2Int position)
    {
        PieceView* piece = view_.FindPieceView(position);
        if (!piece) {
            Log::Error(u"The save of {0} names the cell {1},{2}, which has no piece", view_.Model->puzzle, position.x,
                position.y);
            return nullptr;
        }
        const std::size_t index = std::size_t(position.x + position.y * view_.Model->number);
        if (taken_[index]) {
            Log::Error(u"The save of {0} names the cell {1},{2} twice", view_.Model->puzzle, position.x, position.y);
            return nullptr;
        }
        taken_[index] = true;
        return piece;
    }

    // Pieces the save does not name, in grid order.
    std::vector<PieceView*> Left() const
    {
        std::vector<PieceView*> left;
        for (std::size_t i = 0; i < taken_.size(); ++i)
            if (!taken_[i])
                left.push_back(view_.PieceViews()[i]);
        return left;
    }

private:
    const JigsawView& view_;
    std::vector<bool> taken_;
};

// Where the root lies in the free area's frame; the same as its local position
// unless a drag holds it elsewhere for the moment.
QVector2D FreePosition(const FreeAreaZone* freeArea, const PieceView* root)
{
    if (root->parentItem() == freeArea)
        return LocalPosition(root);
    return InverseTransformPoint(freeArea, WorldPosition(root));
}

} // namespace

std::shared_ptr<PuzzleSave> JigsawSnapShot::MakeSave(const JigsawView& jigsawView)
{
    auto save = std::make_shared<PuzzleSave>();
    save->model = jigsawView.Model;
    for (const PieceView* piece : jigsawView.GetBoardZone()->PieceViews())
        save->boardZone.push_back(piece->Position());
    for (const PieceView* piece : jigsawView.GetSortedZone()->PieceViews())
        save->sortZone.push_back(piece->Position());
    const FreeAreaZone* freeArea = jigsawView.GetFreeAreaZone();
    for (const PieceView* piece : freeArea->PieceViews()) {
        // Members are listed with their root.
        if (!piece->IsRoot())
            continue;
        PieceSave group;
        group.position = piece->Position();
        group.viewPosition = FreePosition(freeArea, piece);
        for (const PieceView* child : piece->Children())
            group.children.push_back(child->Position());
        save->freeZone.push_back(std::move(group));
    }
    if (save->model->rotate) {
        for (const PieceView* piece : jigsawView.PieceViews())
            save->turns.push_back(piece->Turn());
    }
    return save;
}

void JigsawSnapShot::SnapShot(JigsawView& jigsawView) const
{
    auto* data = Database::Find<JigsawData>();
    if (!data) {
        Log::Error(u"There is no game record; the game of {0} is not saved", jigsawView.Model->puzzle);
        return;
    }
    data->SnapShot(jigsawView.Model->puzzle, MakeSave(jigsawView));
}

JigsawViewTaskPtr JigsawSnapShot::MakeRestoreTask() const
{
    return JigsawViewTask::MakeAsync([this](JigsawView& jigsawView) { return RestoreAsync(jigsawView); });
}

Routine JigsawSnapShot::RestoreAsync(JigsawView& jigsawView) const
{
    auto* data = Database::Find<JigsawData>();
    std::shared_ptr<PuzzleSave> save;
    if (data)
        save = data->FindOrCreate(jigsawView.Model->puzzle).GetPlaying();
    if (!save)
        Log::Error(u"The game of {0} has no save to restore", jigsawView.Model->puzzle);

    BoardZone* board = jigsawView.GetBoardZone();
    SortedZone* tray = jigsawView.GetSortedZone();
    FreeAreaZone* freeArea = jigsawView.GetFreeAreaZone();
    RestoredPieces pieces(jigsawView);
    // A save without turns (from a game without rotation, or before pieces could
    // turn) restores every piece unturned.
    const auto turnOf = [&](const PieceView* piece) {
        const std::size_t index = std::size_t(piece->Position().x + piece->Position().y * jigsawView.Model->number);
        return save && jigsawView.Model->rotate && index < save->turns.size() ? int(save->turns[index]) : 0;
    };

    if (save) {
        for (const Vector2Int position : save->boardZone) {
            PieceView* piece = pieces.Take(position);
            if (!piece)
                continue;
            board->AddPiece(piece);
            freeArea->Remove(piece);
        }
        for (const Vector2Int position : save->sortZone) {
            PieceView* piece = pieces.Take(position);
            if (!piece)
                continue;
            freeArea->Remove(piece);
            piece->SetTurn(turnOf(piece));
            tray->AddItem(piece);
        }
        const float smoothly = PieceView::Smoothly();
        for (const PieceSave& group : save->freeZone) {
            PieceView* root = pieces.Take(group.position);
            if (!root)
                continue;
            for (const Vector2Int position : group.children) {
                if (PieceView* child = pieces.Take(position))
                    root->AddChild(child);
            }
            root->SetTurn(turnOf(root));
            tray->RemoveItem(root);
            freeArea->AddView(root);
            // A place no finger reaches (a damaged file, or a save from before groups
            // were kept in reach) is brought back in.
            DoLocalMove(root, freeArea->InReach(root, group.viewPosition), smoothly);
        }
    }

    // A piece the save does not name would sit in no zone for good and the
    // game could never be finished; it goes to the end of the tray instead.
    for (PieceView* piece : pieces.Left()) {
        Log::Warning(u"The save of {0} does not name the piece {1}; it goes to the tray", jigsawView.Model->puzzle,
            piece->objectName());
        tray->AddItem(piece);
    }

    tray->Refresh();
    const NextFrame frame;
    co_await frame;
}
