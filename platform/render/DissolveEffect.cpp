/*
 * Animates a dissolve factor from 0 to 1 and passes it to the shader through the material made for
 * each repaint.
 */
#include "platform/render/DissolveEffect.h"

#include "platform/render/RenderMaterial.h"
#include "platform/tween/Tweens.h"

void DissolveEffect::PlayShow()
{
    // Two running tweens would both write the factor, so the earlier one ends first.
    if (tween_)
        tween_->Kill();
    // Hides the picture at once, without waiting for the tween's first step.
    SetFactor(0);
    tween_ = DoValue(
        0, 1, float(duration_), [this](float factor) { SetFactor(factor); }, this);
    tween_->SetEase(Ease::Linear);
}

void DissolveEffect::SetFactor(qreal factor)
{
    if (factor_ == factor)
        return;
    factor_ = factor;
    emit factorChanged();
    update();
}

RenderMaterial* DissolveEffect::CreateRenderMaterial() const
{
    auto* material = new RenderMaterial(RenderMaterial::Kind::Dissolve);
    // Read when the node is updated, which is why SetFactor asks for a repaint.
    material->value = float(factor_);
    return material;
}
