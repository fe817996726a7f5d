/*
 * Holds a shared sprite and paints its region of the texture over the whole item, whatever the
 * proportions.
 */
#include "catalogue/widgets/SpriteImage.h"

#include "platform/sprite/Sprite.h"

#include <QPainter>

SpriteImage::SpriteImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{}

void SpriteImage::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite_ == sprite)
        return;
    sprite_ = std::move(sprite);
    emit spriteChanged();
    // The item repaints on request only, so a new sprite needs this call to become visible.
    update();
}

void SpriteImage::paint(QPainter* painter)
{
    if (!sprite_ || !sprite_->Texture())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), *sprite_->Texture(), sprite_->ImageRect());
}
