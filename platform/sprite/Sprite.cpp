#include "platform/sprite/Sprite.h"

std::shared_ptr<Sprite> Sprite::Create(
    std::shared_ptr<const TextureImage> texture, const QRectF& rect, QPointF pivot, float pixelsPerUnit)
{
    // The constructor is private so every sprite is shared; make_shared cannot reach it.
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return sprite;
}

QRectF Sprite::ImageRect() const
{
    const double height = texture_ ? texture_->height() : 0;
    return QRectF(rect_.x(), height - rect_.y() - rect_.height(), rect_.width(), rect_.height());
}
