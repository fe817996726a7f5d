#pragma once

#include "jigsaw/commands/ICommand.h"
#include "platform/json/Positions.h"

class PieceView;

// Puts a dropped group on the board: the group of the root at `position`.
class PlacePieceCommand : public ICommand {
public:
    explicit PlacePieceCommand(Vector2Int position)
        : position_(position)
    {}

    // The move for the piece's own cell.
    static CommandPtr Make(PieceView* pieceView);
    static CommandPtr Make(Vector2Int position);

    // Takes the group, forgets it in the free area, vibrates and sounds, all in
    // the routine's first step; the group's flash takes the rest.
    Routine Execute(JigsawView& jigsawView) override;

    Vector2Int Position() const { return position_; }

private:
    Vector2Int position_;
};
