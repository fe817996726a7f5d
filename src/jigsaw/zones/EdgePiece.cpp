/*
 * Tells border cells by position: with Number() 4, an x or y of 0 or 3 qualifies.
 */
#include "jigsaw/zones/EdgePiece.h"

#include "jigsaw/pieces/PieceView.h"

bool IsEdgePiece(const PieceView& piece)
{
    const Vector2Int cell = piece.Position();
    const int last = piece.Number() - 1;
    return cell.x == 0 || cell.y == 0 || cell.x == last || cell.y == last;
}
