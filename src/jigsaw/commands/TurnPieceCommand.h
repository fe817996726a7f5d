#pragma once

#include "jigsaw/commands/ICommand.h"
#include "platform/json/Positions.h"

// Turns the group of a tapped piece a quarter clockwise around the tapped
// piece's cell, in a rotating game. A group turned partly below the tray's
// edge rises back into reach, as after a drop.
class TurnPieceCommand : public ICommand {
public:
    // `position`: cell of the tapped piece.
    static CommandPtr Make(Vector2Int position);

    // The turn counts in the first step; the animation (PieceTurnConfig) takes the rest.
    Routine Execute(JigsawView& jigsawView) override;

    Vector2Int Position() const { return position_; }

private:
    explicit TurnPieceCommand(Vector2Int position)
        : position_(position)
    {}

    Vector2Int position_;
};
