#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "platform/sprite/TextureImage.h"

#include <memory>

// A region of a texture drawn as one picture. The texture is a decoded image
// shared by every sprite cut from it. The rectangle is in texels with its
// origin at the texture's bottom-left and y up, the way the cutting rules
// measure; ImageRect() gives the same region in the image's own top-left
// coordinates for drawing. The pivot is a fraction of the rectangle ((0.5,
// 0.5) is its centre) and the scale is texels per world unit. A sprite is the
// plain rectangle: no edge extrusion, no tight mesh.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // A sprite over `rect` of `texture`, which it shares (and keeps alive).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const TextureImage> texture, const QRectF& rect,
        QPointF pivot = {0.5, 0.5}, float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<const TextureImage>& Texture() const { return texture_; }
    // Texels, origin bottom-left, y up.
    const QRectF& Rect() const { return rect_; }
    const QPointF& Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    // The rectangle in image coordinates (origin top-left, y down).
    QRectF ImageRect() const;
    // The rectangle's size in world units.
    QSizeF WorldSize() const { return rect_.size() / double(pixelsPerUnit_); }

private:
    Sprite() = default;

    std::shared_ptr<const TextureImage> texture_;
    QRectF rect_;
    QPointF pivot_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};
