#pragma once

#include "platform/render/SpriteImage.h"
#include "platform/tween/Tween.h"

// A picture that appears or vanishes texel by texel through a noise threshold.
class DissolveEffect : public SpriteImage {
    Q_OBJECT
    QML_ELEMENT
    // 1 shows the whole picture, 0 none of it.
    Q_PROPERTY(qreal factor READ Factor WRITE SetFactor NOTIFY factorChanged)
    // Seconds of the show transition.
    Q_PROPERTY(qreal duration MEMBER duration_ NOTIFY durationChanged)

public:
    using SpriteImage::SpriteImage;

    // Starts the show transition (factor 0 to 1) from its beginning on the game clock.
    void PlayShow();
    qreal Factor() const { return factor_; }
    void SetFactor(qreal factor);

signals:
    void factorChanged();
    void durationChanged();

protected:
    RenderMaterial* CreateRenderMaterial() const override;

private:
    TweenHandle tween_;
    qreal factor_ = 1;
    qreal duration_ = 2;
};
