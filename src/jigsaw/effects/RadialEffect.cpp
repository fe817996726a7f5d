/*
 * Builds a ring of rays in Start, then scales, turns and fades the whole effect item in Update, so
 * the rays themselves are never touched again.
 */
#include "jigsaw/effects/RadialEffect.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>

void RadialEffect::Start()
{
    if (!ray_) {
        Log::Error(u"RadialEffect {0} has no ray", objectName());
        FrameLoop::Instance().Destroy(this);
        return;
    }
    for (int i = 0; i < count_; ++i) {
        QQuickItem* item = Scene::CreateChild(*ray_, this);
        if (!item)
            continue;
        // Each ray turns about the effect's centre: its bottom middle sits there.
        SetLocalPosition(item, {0, float(item->height()) * 0.5f});
        item->setTransformOrigin(QQuickItem::Bottom);
        // Spreads the rays evenly: 12 rays stand 30 degrees apart, the first upright.
        item->setRotation(360.0 * i / count_);
        rays_.push_back(item);
    }
    // Nothing shows until the first Update sets a scale.
    setScale(0);
}

void RadialEffect::Update()
{
    if (rays_.empty())
        return;
    elapsed_ += FrameLoop::Instance().Clock().DeltaTime();
    const float progress = duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    // Out fast, then hold while it fades over the second half.
    const float grow = 1.0f - (1.0f - progress) * (1.0f - progress);
    setScale(grow);
    setRotation(turn_ * progress);
    setOpacity(std::clamp(2.0f * (1.0f - progress), 0.0f, 1.0f));
    if (progress >= 1.0f) {
        rays_.clear();
        FrameLoop::Instance().Destroy(this);
    }
}
