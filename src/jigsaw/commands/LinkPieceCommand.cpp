/*
 * Merges two groups found by grid cell, then gives feedback. Execute makes the join in one go and
 * awaits VisualEffect, which finishes when the flash does; if either cell has no piece, nothing
 * happens at all.
 */
#include "jigsaw/commands/LinkPieceCommand.h"

#include "framework/registry/Ref.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/model/JigsawExtension.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundName.h"

CommandPtr LinkPieceCommand::Make(Vector2Int parent, Vector2Int child)
{
    return CommandPtr(new LinkPieceCommand(parent, child));
}

Routine LinkPieceCommand::Execute(JigsawView& jigsawView)
{
    // The join happens before the first wait, so a drop that follows at once
    // already sees the larger group.
    PieceView* parent = jigsawView.FindPieceView(parent_);
    PieceView* child = jigsawView.FindPieceView(child_);
    if (!parent || !child)
        co_return;
    // The parent cell may belong to any member of the resting group, so the join goes through its
    // root.
    PieceView* root = parent->Root();
    root->AddChild(child);
    Routine effect = VisualEffect(jigsawView, root);
    co_await effect;
}

Routine LinkPieceCommand::VisualEffect(JigsawView& jigsawView, PieceView* root)
{
    JigsawExtension::Vibrate();
    if (Sound* sound = Ref::Find<Sound>())
        sound->PlaySFX(SoundName::SFX_PIECE_PLACE);
    const VisualEffectTask* effect = jigsawView.VisualEffect();
    if (!effect)
        co_return;
    // The view runs the flash as its own routine, and this one just polls the handle.
    const RoutineHandle flash = jigsawView.StartRoutine(effect->Flash(root->PieceViews()));
    const WaitUntil flashed([flash] { return !flash.IsRunning(); });
    co_await flashed;
}
