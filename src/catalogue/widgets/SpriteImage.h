#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Sprite;

// An image item whose picture is a sprite (a region of a shared decoded
// texture), drawn stretched over the item. Painted with QPainter: the
// catalogue shows few of these at a time, so no texture node of its own is
// worth it. Without a sprite it draws nothing.
class SpriteImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SpriteImage(QQuickItem* parent = nullptr);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    // Shows `sprite` (nothing: shows no picture).
    void SetSprite(std::shared_ptr<Sprite> sprite);

    void paint(QPainter* painter) override;

signals:
    void spriteChanged();

private:
    std::shared_ptr<Sprite> sprite_;
};
