#pragma once

#include "platform/json/Positions.h"
#include "platform/routine/Routine.h"
#include "platform/sprite/TextureImage.h"

#include <QColor>
#include <QRectF>

#include <memory>
#include <vector>

class CategoriesConfig;
class ColorMaskConfig;
class JigsawView;
class MaterialConfig;
class PatternConfig;
class PatternsConfig;
class PieceView;
class Sprite;
class TemplateLoad;

// Cuts the puzzle's picture into the board's picture and number x number
// pieces: one sprite per cell over the one shared texture (the cell plus half a
// cell towards each neighbour, so the outline's tabs have picture to show), a
// tint per cell's parity class, and each piece's image sized to match. Made per
// game, dropped once the pieces exist. Texture rectangles are texels with the
// origin at the picture's bottom-left, y up; grid row 0 is the bottom row.
class PieceViewCreator {
public:
    // A creator for the view's model (which must be set) cloning `pieceView`, a loaded piece template.
    static std::unique_ptr<PieceViewCreator> Make(JigsawView* jigsawView, std::shared_ptr<TemplateLoad> pieceView);
    // Board zone width / pieces per side, in view units.
    static float CalculatorPieceSize(const JigsawView* jigsawView);

    // Loads the puzzle's picture at full size (no texture when it fails) and,
    // meanwhile on workers, the masks of the pattern's materials.
    Routine LoadTexture();
    // Gives the board the sprite of the whole picture.
    void SetupBoardZone();
    // Every piece, row by row from the bottom: cell (x, y) at x + y * number.
    std::vector<PieceView*> CreatePieceViews();
    // The piece of one cell, a child of the free area.
    PieceView* CreatePieceView(Vector2Int position);

    float PieceSize() const { return pieceSize_; }
    int NumberSquare() const { return numberSquare_; }
    const std::shared_ptr<const TextureImage>& Texture() const { return texture_; }
    // The picture to cut, as LoadTexture would leave it (an already decoded texture).
    void SetTexture(std::shared_ptr<const TextureImage> texture) { texture_ = std::move(texture); }

    // The pattern of the view's model, looked up on every use; nothing if unknown.
    const PatternConfig* Pattern() const;
    // The pattern's piece, shadow and outline materials, those that exist.
    std::vector<const MaterialConfig*> PatternMaterials() const;
    // The row counted from the top of the picture.
    int RevertY(int y) const { return numberSquare_ - 1 - y; }

private:
    PieceViewCreator() = default;

    std::shared_ptr<Sprite> CreateSprite(Vector2Int position) const;
    QRectF ExpandSprite(const QRectF& rect, Vector2Int position) const;
    void AdjustRenderPosition(PieceView* piece) const;
    QColor FindColorMaskAt(Vector2Int position) const;

    float TextureWith() const { return texture_ ? float(texture_->width()) : 0.0f; }
    float TextureHeight() const { return texture_ ? float(texture_->height()) : 0.0f; }
    // Side of a cell in texels; only the picture's width sets it.
    float PieceTextureSize() const { return TextureWith() / float(numberSquare_); }
    float HalfPieceTextureSize() const { return PieceTextureSize() * 0.5f; }
    float HalfPieceSize() const { return pieceSize_ * 0.5f; }
    float QuartPieceSize() const { return pieceSize_ * 0.25f; }
    int MaxIndex() const { return numberSquare_ - 1; }

    JigsawView* jigsawView_ = nullptr;
    std::shared_ptr<TemplateLoad> pieceViewTemplate_;
    int numberSquare_ = 0;
    float pieceSize_ = 0.0f;
    std::shared_ptr<const TextureImage> texture_;
};
