#pragma once

#include <QSGGeometry>
#include <QSGMaterial>

class QSGTexture;

// The scene-graph side of an image's material: one material type per kind of
// shader, sharing one vertex layout (position, texture coordinate, the item's
// own 0..1 coordinate, colour). The colour is a vertex attribute, so images
// that differ only in colour (every piece has its tint) still compare equal
// and draw in one batch.
class RenderMaterial : public QSGMaterial {
public:
    enum class Kind { Sprite, PieceMask, PieceShadow, PictureMask, Shine, Dissolve, Count };

    // Vertex layout of every image's quad.
    struct Vertex {
        float x, y; // item coordinates
        float u, v; // the picture's texture coordinate (0..1, top-left origin)
        float localU, localV; // the item's own coordinate, 0..1 from its top-left
        float r, g, b, a; // the image colour, not premultiplied
        // A piece's sides (left, right, top, bottom) and corners (top left, top
        // right, bottom left, bottom right) joined to their neighbour there: 1, else 0.
        float left, right, top, bottom;
        float topLeft, topRight, bottomLeft, bottomRight;
        // The piece's cell centre in texture coordinates, and the step in texture
        // coordinates from a point of the image to where the piece's picture is
        // drawn there (non-zero for an image drawn offset, as a shadow is).
        float centreU, centreV, shiftU, shiftV;
    };
    static const QSGGeometry::AttributeSet& Attributes();

    explicit RenderMaterial(Kind kind);

    Kind GetKind() const { return kind_; }
    // Sampled at binding 1: the sprite's picture (the mask picture for PictureMask).
    QSGTexture* picture = nullptr;
    // Sampled at binding 2: the pattern's mask, read texel by texel (its size is a uniform).
    QSGTexture* mask = nullptr;
    // The effect's parameter: the shine band's progress or the dissolve factor.
    float value = 0;

    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode renderMode) const override;
    int compare(const QSGMaterial* other) const override;

private:
    Kind kind_;
};
