#pragma once

#include "platform/render/Material.h"
#include "platform/sprite/Sprite.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class RenderMaterial;

// An image item that draws a sprite (a region of a shared texture) stretched
// over its rectangle, through a material and with a colour. Nothing is copied:
// every image over one texture uses one scene-graph texture per window.
class SpriteImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Passed to the material: a tint for Sprite, the piece's mask colour for PieceMask.
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    // Where this image lies off the image whose shape it shadows (item units, y down).
    Q_PROPERTY(QPointF castOffset READ CastOffset WRITE SetCastOffset NOTIFY castOffsetChanged)
    // Whether the image takes touches (see Raycast.h); declared here so a template
    // that turns it off gives the image no property of its own to build.
    Q_PROPERTY(bool raycastTarget MEMBER raycastTarget_ FINAL)

public:
    // Sides and corners of a piece, as seen on screen.
    enum Side {
        Left = 1,
        Right = 2,
        Top = 4,
        Bottom = 8,
        TopLeft = 16,
        TopRight = 32,
        BottomLeft = 64,
        BottomRight = 128
    };

    explicit SpriteImage(QQuickItem* parent = nullptr);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    // Nothing draws nothing (except PictureMask, which needs no sprite).
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shows the whole of `texture` (a raw image): a sprite over all its texels.
    void SetTexture(std::shared_ptr<const TextureImage> texture);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    const MaterialPtr& GetMaterial() const { return material_; }
    // Nothing draws the plain sprite.
    void SetMaterial(MaterialPtr material);
    QPointF CastOffset() const { return castOffset_; }
    void SetCastOffset(QPointF offset);
    // For the piece materials: the sides and corners (Side flags) whose neighbour
    // is joined to the piece and so drawn without a seam, and the centre of the piece's
    // cell in this image's coordinates (of the shape, for a shadow).
    void SetSeams(int sides, QPointF cellCentre);
    int Seams() const { return seams_; }

signals:
    void colorChanged();
    void castOffsetChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    // A new scene-graph material for the image's shader, without textures; the
    // effects give their own shader and parameter. Render thread.
    virtual RenderMaterial* CreateRenderMaterial() const;

private:
    std::shared_ptr<Sprite> sprite_;
    MaterialPtr material_;
    QColor color_ = Qt::white;
    QPointF castOffset_;
    int seams_ = 0;
    QPointF cellCentre_;
    bool raycastTarget_ = true;
};
