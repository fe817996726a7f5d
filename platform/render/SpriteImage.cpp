/*
 * Turns an item's sprite, material and colour into one textured quad. The setters store a changed
 * value and call update(); Qt later calls updatePaintNode, which takes a fresh material from
 * CreateRenderMaterial, gives it textures from the cache and writes four vertices carrying all
 * that is particular to this image. A subclass with its own shader overrides CreateRenderMaterial
 * and leaves the rest as it is.
 */
#include "platform/render/SpriteImage.h"

#include "platform/render/RenderMaterial.h"
#include "platform/render/TextureCache.h"

#include <QQuickWindow>
#include <QSGGeometryNode>

#include <memory>

namespace {

RenderMaterial::Kind KindOf(Material::Shader shader)
{
    switch (shader) {
    case Material::Shader::Sprite: return RenderMaterial::Kind::Sprite;
    case Material::Shader::PieceMask: return RenderMaterial::Kind::PieceMask;
    case Material::Shader::PieceShadow: return RenderMaterial::Kind::PieceShadow;
    case Material::Shader::PictureMask: return RenderMaterial::Kind::PictureMask;
    }
    return RenderMaterial::Kind::Sprite;
}

bool Usable(const std::shared_ptr<const TextureImage>& image)
{
    return image && !image->isNull();
}

} // namespace

SpriteImage::SpriteImage(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Qt calls updatePaintNode only for items with this flag.
    setFlag(ItemHasContents);
}

void SpriteImage::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite_ == sprite)
        return;
    sprite_ = std::move(sprite);
    update();
}

void SpriteImage::SetTexture(std::shared_ptr<const TextureImage> texture)
{
    if (!texture) {
        SetSprite(nullptr);
        return;
    }
    // Measured in its own statement because the next one moves `texture` away.
    const QRectF whole(0, 0, texture->width(), texture->height());
    SetSprite(Sprite::Create(std::move(texture), whole));
}

void SpriteImage::SetColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void SpriteImage::SetMaterial(MaterialPtr material)
{
    if (material_ == material)
        return;
    material_ = std::move(material);
    update();
}

void SpriteImage::SetCastOffset(QPointF offset)
{
    if (castOffset_ == offset)
        return;
    castOffset_ = offset;
    emit castOffsetChanged();
    update();
}

// Both values end up in the vertices, not in the material, so pieces with different seams can
// still share a batch.
void SpriteImage::SetSeams(int sides, QPointF cellCentre)
{
    if (seams_ == sides && cellCentre_ == cellCentre)
        return;
    seams_ = sides;
    cellCentre_ = cellCentre;
    update();
}

void SpriteImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the size enters the vertices; a move is handled by the item's transform.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

RenderMaterial* SpriteImage::CreateRenderMaterial() const
{
    return new RenderMaterial(KindOf(material_ ? material_->shader : Material::Shader::Sprite));
}

QSGNode* SpriteImage::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    // Owned here until the node takes it, so it is freed on the early returns and when the node
    // keeps its current material.
    std::unique_ptr<RenderMaterial> material(CreateRenderMaterial());
    const RenderMaterial::Kind kind = material->GetKind();
    // The outline picture is the mask itself, drawn over the whole image.
    const bool ownPicture = kind == RenderMaterial::Kind::PictureMask;
    const bool needsMask = kind == RenderMaterial::Kind::PieceMask || kind == RenderMaterial::Kind::PieceShadow;
    const std::shared_ptr<const TextureImage> mask = material_ ? material_->mask : nullptr;
    const std::shared_ptr<const TextureImage> picture = ownPicture ? mask : (sprite_ ? sprite_->Texture() : nullptr);
    // Qt takes the returned node as the replacement of the old one, so an image with nothing to
    // draw deletes its node and returns null. The size test also keeps the divisions by width()
    // and height() below from dividing by zero.
    if (!Usable(picture) || (needsMask && !Usable(mask)) || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    // Pictures and thin outline strokes are drawn well below their size, so
    // they are mipmapped; the mask is read texel by texel and needs no levels.
    material->picture = TextureCache::Get(window(), picture);
    material->mask = needsMask ? TextureCache::Get(window(), mask, false) : nullptr;
    if (!material->picture || (needsMask && !material->mask)) {
        delete node;
        return nullptr;
    }

    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(RenderMaterial::Attributes(), 4);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    }
    // Keep an equal material so the renderer need not rebuild its batches.
    auto* current = static_cast<RenderMaterial*>(node->material());
    // The type is tested first because compare casts its argument and expects the same kind. On a
    // difference release() hands the new material to the node, which deletes the one it owned.
    if (!current || current->type() != material->type() || current->compare(material.get()) != 0) {
        node->setMaterial(material.release());
        node->markDirty(QSGNode::DirtyMaterial);
    }

    // The mask picture is drawn whole and may come without a sprite, so sprite_ is read only in
    // the other case.
    QRectF source(0, 0, 1, 1);
    if (!ownPicture) {
        const QRectF texels = sprite_->ImageRect();
        const double w = picture->width();
        const double h = picture->height();
        // Texels become fractions of the texture: a 100 x 50 region at (200, 100) of a 400 x 200
        // texture gives (0.5, 0.5, 0.25, 0.25).
        source = QRectF(texels.x() / w, texels.y() / h, texels.width() / w, texels.height() / h);
    }
    const float r = float(color_.redF());
    const float g = float(color_.greenF());
    const float b = float(color_.blueF());
    const float a = float(color_.alphaF());
    const float x0 = 0;
    const float y0 = 0;
    const float x1 = float(width());
    const float y1 = float(height());
    const float u0 = float(source.left());
    const float v0 = float(source.top());
    const float u1 = float(source.right());
    const float v1 = float(source.bottom());
    // Spreads the flags into one float each: seams of 5 (Left and Top) give 1 for those two and 0
    // for the other six.
    const auto side = [this](Side which) { return (seams_ & which) ? 1.0f : 0.0f; };
    const float left = side(Left);
    const float right = side(Right);
    const float top = side(Top);
    const float bottom = side(Bottom);
    const float topLeft = side(TopLeft);
    const float topRight = side(TopRight);
    const float bottomLeft = side(BottomLeft);
    const float bottomRight = side(BottomRight);
    // Texture distance per item unit. With a source 0.25 wide from 0.5 and an item 50 wide it is
    // 0.005, so a cell centre at x = 25 lies at 0.5 + 0.125 = 0.625.
    const float perU = float(source.width() / width());
    const float perV = float(source.height() / height());
    const float cu = u0 + float(cellCentre_.x()) * perU;
    const float cv = v0 + float(cellCentre_.y()) * perV;
    // A distance, not a position, so it is scaled without adding the origin: an offset of 4 at
    // 0.005 per unit is 0.02.
    const float su = float(castOffset_.x()) * perU;
    const float sv = float(castOffset_.y()) * perV;
    auto* vertices = static_cast<RenderMaterial::Vertex*>(node->geometry()->vertexData());
    const auto vertex = [&](float x, float y, float u, float v, float localU, float localV) {
        return RenderMaterial::Vertex{x, y, u, v, localU, localV, r, g, b, a, left, right, top, bottom, topLeft,
            topRight, bottomLeft, bottomRight, cu, cv, su, sv};
    };
    // Top left, bottom left, top right, bottom right: as a triangle strip, corners 0-1-2 and 1-2-3
    // make the two halves of the rectangle. Another order would leave a gap or an overlap.
    vertices[0] = vertex(x0, y0, u0, v0, 0, 0);
    vertices[1] = vertex(x0, y1, u0, v1, 0, 1);
    vertices[2] = vertex(x1, y0, u1, v0, 1, 0);
    vertices[3] = vertex(x1, y1, u1, v1, 1, 1);
    // The vertices are rewritten on every update, even when the material was kept, and the
    // renderer uploads them only once they are marked.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
