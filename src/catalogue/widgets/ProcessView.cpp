/*
 * Keeps one fraction and pushes it to the label and, through percentChanged, to whatever is bound
 * to the fill. SetupProcessing is the single place that changes the fraction; the smooth variant
 * calls it for each tween value. SetupCompleted only swaps the two roots, and a later
 * SetupProcessing swaps them back.
 */
#include "catalogue/widgets/ProcessView.h"

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

ProcessView::ProcessView(QQuickItem* parent)
    : Component(parent)
{}

void ProcessView::setRootProcessing(QQuickItem* item)
{
    if (rootProcessing_ == item)
        return;
    rootProcessing_ = item;
    emit rootProcessingChanged();
}

void ProcessView::setRootCompleted(QQuickItem* item)
{
    if (rootCompleted_ == item)
        return;
    rootCompleted_ = item;
    emit rootCompletedChanged();
}

void ProcessView::setPercentLabel(QQuickItem* item)
{
    if (percentLabel_ == item)
        return;
    percentLabel_ = item;
    emit percentLabelChanged();
}

void ProcessView::setFormatPercent(const QString& format)
{
    if (formatPercent_ == format)
        return;
    formatPercent_ = format;
    emit formatPercentChanged();
}

void ProcessView::SetupProcessing(float percent)
{
    percent_ = percent;
    // Raised before the label is written, and also when the value is the same as before.
    emit percentChanged();
    if (percentLabel_) {
        // Truncated toward zero, so a bar short of its end never reads 100.
        const int whole = int(percent * 100.0f);
        // With the default format, 0.426 becomes 42 and the label reads 42%.
        percentLabel_->setProperty("text", Log::Format(formatPercent_, {QString::number(whole)}));
    }
    // Each root is optional; a missing one is skipped.
    if (rootProcessing_)
        SetActive(rootProcessing_, true);
    if (rootCompleted_)
        SetActive(rootCompleted_, false);
}

TweenHandle ProcessView::ProcessingSmoothly(float percent, float anim)
{
    // The tween starts from the fraction held at the moment of the call, so a bar already at 0.3
    // continues from there.
    return DoValue(
        percent_, percent, anim, [this](float value) { SetupProcessing(value); }, this);
}

void ProcessView::SetupCompleted()
{
    if (rootProcessing_)
        SetActive(rootProcessing_, false);
    if (rootCompleted_)
        SetActive(rootCompleted_, true);
}
