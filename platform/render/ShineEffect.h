#pragma once

#include "platform/render/SpriteImage.h"
#include "platform/tween/Tween.h"

// A picture with a bright band sweeping across it once per play.
class ShineEffect : public SpriteImage {
    Q_OBJECT
    QML_ELEMENT
    // Where the band is: 0 before the picture's left edge, 1 past its right edge.
    Q_PROPERTY(qreal progress READ Progress WRITE SetProgress NOTIFY progressChanged)
    // Seconds of one sweep.
    Q_PROPERTY(qreal duration MEMBER duration_ NOTIFY durationChanged)

public:
    using SpriteImage::SpriteImage;

    // Starts the sweep from its start on the game clock.
    void Play();
    qreal Progress() const { return progress_; }
    void SetProgress(qreal progress);

signals:
    void progressChanged();
    void durationChanged();

protected:
    RenderMaterial* CreateRenderMaterial() const override;

private:
    TweenHandle tween_;
    qreal progress_ = 1;
    qreal duration_ = 1;
};
