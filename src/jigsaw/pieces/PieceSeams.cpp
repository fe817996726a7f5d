/*
 * Indexes the given pieces by grid cell, then looks up the eight cells around each one to build
 * the mask of sides and corners that meet a neighbour.
 */
#include "jigsaw/pieces/PieceSeams.h"

#include "jigsaw/pieces/PieceView.h"
#include "platform/render/SpriteImage.h"

#include <QHash>

void JoinSeams(const std::vector<PieceView*>& together)
{
    QHash<QPoint, PieceView*> byCell;
    for (PieceView* piece : together)
        byCell.insert(QPoint(piece->Position().x, piece->Position().y), piece);
    const auto has
        = [&byCell](Vector2Int cell, int dx, int dy) { return byCell.contains(QPoint(cell.x + dx, cell.y + dy)); };
    for (PieceView* piece : together) {
        const Vector2Int cell = piece->Position();
        // Starting from the present mask keeps seams joined earlier, even where that neighbour is
        // not in this list.
        int sides = piece->Seams();
        // Grid rows count upward, the screen's downward.
        sides |= has(cell, -1, 0) ? SpriteImage::Left : 0;
        sides |= has(cell, 1, 0) ? SpriteImage::Right : 0;
        sides |= has(cell, 0, 1) ? SpriteImage::Top : 0;
        sides |= has(cell, 0, -1) ? SpriteImage::Bottom : 0;
        sides |= has(cell, -1, 1) ? SpriteImage::TopLeft : 0;
        sides |= has(cell, 1, 1) ? SpriteImage::TopRight : 0;
        sides |= has(cell, -1, -1) ? SpriteImage::BottomLeft : 0;
        sides |= has(cell, 1, -1) ? SpriteImage::BottomRight : 0;
        // A piece that gained nothing is left alone, which spares its images a needless update.
        if (sides != piece->Seams())
            piece->SetSeams(sides);
    }
}
