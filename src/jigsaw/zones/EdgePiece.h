#pragma once

class PieceView;

// A piece with at least one side on the picture's border: its cell lies in
// the grid's first or last row or column.
bool IsEdgePiece(const PieceView& piece);
