#pragma once

#include "jigsaw/commands/ICommand.h"
#include "platform/json/Positions.h"

class PieceView;

// Joins a dropped group to the resting group of a true neighbour. The resting
// group keeps its root; the dropped pieces slide to their places in it.
class LinkPieceCommand : public ICommand {
public:
    // `parent`: cell of the resting piece that is joined; `child`: cell of the dropped group's root.
    static CommandPtr Make(Vector2Int parent, Vector2Int child);

    // Joins in the first step; the effect (vibration, sound, flash) follows.
    Routine Execute(JigsawView& jigsawView) override;

    Vector2Int Parent() const { return parent_; }
    Vector2Int Child() const { return child_; }

private:
    LinkPieceCommand(Vector2Int parent, Vector2Int child)
        : parent_(parent)
        , child_(child)
    {}

    Routine VisualEffect(JigsawView& jigsawView, PieceView* root);

    Vector2Int parent_;
    Vector2Int child_;
};
