#pragma once

#include <vector>

class PieceView;

// Pieces that lie together as one surface (one group, or the board): each
// piece's sides towards a true neighbour among them are drawn without a seam.
// Sides only ever join; pieces never come apart.
void JoinSeams(const std::vector<PieceView*>& together);
