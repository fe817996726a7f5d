#pragma once

#include <vector>

class PieceView;

// Pieces that lie together as one surface (one group, or the board): each
// piece's sides and corners towards a true neighbour among them are drawn
// without a seam. They only ever join; pieces never come apart.
void JoinSeams(const std::vector<PieceView*>& together);
