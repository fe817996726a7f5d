/*
 * Moves a group from the free area to the board and then flashes it. The member list is copied up
 * front and serves both the removal from the free area and the flash, since the root no longer has
 * it once the board takes the group.
 */
#include "jigsaw/commands/PlacePieceCommand.h"

#include "framework/registry/Ref.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/model/JigsawExtension.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundName.h"

#include <vector>

CommandPtr PlacePieceCommand::Make(PieceView* pieceView)
{
    return Make(pieceView->Position());
}

CommandPtr PlacePieceCommand::Make(Vector2Int position)
{
    return std::make_shared<PlacePieceCommand>(position);
}

Routine PlacePieceCommand::Execute(JigsawView& jigsawView)
{
    PieceView* piece = jigsawView.FindPieceView(position_);
    // No piece at the cell makes the move do nothing.
    if (!piece)
        co_return;
    // Read before the board empties the root's member list.
    const std::vector<PieceView*> group = piece->PieceViews();
    jigsawView.GetBoardZone()->AddPiece(piece);
    if (FreeAreaZone* freeArea = jigsawView.GetFreeAreaZone())
        freeArea->RemoveAll(group);
    JigsawExtension::Vibrate();
    if (Sound* sound = Ref::Find<Sound>())
        sound->PlaySFX(SoundName::SFX_PIECE_PLACE);
    // Without an effect the move ends in its first step.
    if (const VisualEffectTask* effect = jigsawView.VisualEffect()) {
        Routine flash = effect->Flash(group);
        co_await flash;
    }
}
