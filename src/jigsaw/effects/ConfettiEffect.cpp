/*
 * Throws a burst of papers in Start and moves them in Update until the time is up. Each position
 * is computed from the paper's start, its velocity and the total elapsed time, not stepped from
 * the last frame, so the path does not depend on the frame rate.
 */
#include "jigsaw/effects/ConfettiEffect.h"

#include "framework/helpers/ListExtension.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <random>

namespace {

float Uniform(float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(ListExtension::Generator());
}

} // namespace

void ConfettiEffect::Start()
{
    if (!paper_) {
        Log::Error(u"ConfettiEffect {0} has no paper", objectName());
        FrameLoop::Instance().Destroy(this);
        return;
    }
    // Local positions are measured from the centre with y upward, so the top edge lies at plus
    // half the height.
    const float halfWidth = float(width()) * 0.5f;
    const float top = float(height()) * 0.5f;
    for (int i = 0; i < count_; ++i) {
        QQuickItem* item = Scene::CreateChild(*paper_, this);
        if (!item)
            continue;
        if (!colors_.isEmpty())
            item->setProperty("color", colors_[i % colors_.size()]);
        const QVector2D start(Uniform(-halfWidth, halfWidth), top);
        SetLocalPosition(item, start);
        papers_.push_back({item, start, {Uniform(-spread_, spread_), Uniform(0, rise_)}, Uniform(-540, 540)});
    }
}

void ConfettiEffect::Update()
{
    if (papers_.empty())
        return;
    elapsed_ += FrameLoop::Instance().Clock().DeltaTime();
    const float t = std::min(elapsed_, duration_);
    // Full colour for the first half, then a fade to nothing at the end.
    const float alpha = duration_ > 0 ? std::clamp(2.0f * (1.0f - t / duration_), 0.0f, 1.0f) : 0.0f;
    for (const Paper& paper : papers_) {
        // With the default gravity of 900, a paper thrown up at 500 peaks after about 0.56 s, some
        // 139 units above its start.
        SetLocalPosition(paper.item,
            {paper.start.x() + paper.velocity.x() * t,
                paper.start.y() + paper.velocity.y() * t - 0.5f * gravity_ * t * t});
        paper.item->setRotation(paper.spin * t);
        paper.item->setOpacity(alpha);
    }
    if (elapsed_ >= duration_) {
        // With the list empty, any further Update returns at once.
        papers_.clear();
        FrameLoop::Instance().Destroy(this);
    }
}
