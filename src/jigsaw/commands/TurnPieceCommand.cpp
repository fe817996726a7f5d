/*
 * Rotates a group about one of its pieces and, once the animation is over, corrects its place in
 * the free area. The correction looks at the group afresh, because other moves can run during the
 * wait.
 */
#include "jigsaw/commands/TurnPieceCommand.h"

#include "database/records/Database.h"
#include "jigsaw/config/PieceTurnConfig.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"

#include <QPointer>

#include <algorithm>
#include <vector>

CommandPtr TurnPieceCommand::Make(Vector2Int position)
{
    return CommandPtr(new TurnPieceCommand(position));
}

Routine TurnPieceCommand::Execute(JigsawView& jigsawView)
{
    PieceView* piece = jigsawView.FindPieceView(position_);
    if (!piece)
        co_return;
    // Static, so the reference stays valid across the wait.
    static const PieceTurnConfig defaults;
    const auto* found = Database::Find<PieceTurnConfig>();
    const PieceTurnConfig& config = found ? *found : defaults;
    const QPointer<PieceView> root(piece->Root());
    const TweenHandle turn = root->TurnAround(piece, config.turnTime, config.turnEase);
    co_await turn;
    // The root may be gone by now, or joined to another group and no longer a root.
    if (!root || !root->IsRoot())
        co_return;
    // Unless a drag took the group meanwhile: its drop keeps it in reach then.
    const std::vector<PieceView*>& held = jigsawView.GetSortedZone()->IgnorePosition();
    FreeAreaZone* freeArea = jigsawView.GetFreeAreaZone();
    if (freeArea->IsContains(root) && std::find(held.begin(), held.end(), root.data()) == held.end())
        freeArea->AdjustDragPosition(root);
}
