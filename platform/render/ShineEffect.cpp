/*
 * Sweeps a progress value from 0 to 1 and passes it to the shine shader through the material made
 * for each repaint.
 */
#include "platform/render/ShineEffect.h"

#include "platform/render/RenderMaterial.h"
#include "platform/tween/Tweens.h"

void ShineEffect::Play()
{
    // Ends a sweep still running, which would otherwise keep writing its own progress against the
    // new one.
    if (tween_)
        tween_->Kill();
    // Puts the band back at its start before the tween takes its first step.
    SetProgress(0);
    tween_ = DoValue(
        0, 1, float(duration_), [this](float progress) { SetProgress(progress); }, this);
    tween_->SetEase(Ease::Linear);
}

void ShineEffect::SetProgress(qreal progress)
{
    // An unchanged value neither signals nor repaints, so a two-way binding settles.
    if (progress_ == progress)
        return;
    progress_ = progress;
    emit progressChanged();
    update();
}

RenderMaterial* ShineEffect::CreateRenderMaterial() const
{
    auto* material = new RenderMaterial(RenderMaterial::Kind::Shine);
    material->value = float(progress_);
    return material;
}
