/*
 * Runs one house ad from opening to close. OnAdd takes the callback and flags from the argument,
 * fills in the picture and text and starts the countdown; with a wrong argument, or over a view
 * that may not be covered, it starts the close routine instead. The countdown sets the flags that
 * OnClickClose and OnRemove read, and OnRemove reports the outcome through the callback.
 */
#include "services/ads/HouseAdView.h"

#include "platform/log/Log.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "services/ads/HouseAdArgument.h"

#include <QImage>

#include <cmath>

void HouseAdView::OnAdd(const ViewArgumentPtr& argument)
{
    const auto ad = std::dynamic_pointer_cast<HouseAdArgument>(argument);
    if (!ad) {
        Log::Error(u"HouseAdView must be opened with a HouseAdArgument");
        StartRoutine(RoutineCloseWhenAdded());
        return;
    }
    // Stored before the cover check, so an ad refused there still reports to its callback when the
    // view is removed.
    finished_ = ad->finished;
    rewarded_ = ad->rewarded;
    // The view below may have begun to close while this one loaded.
    if (!ad->cover.Allows(Builder().get())) {
        Log::Info(u"An ad may not cover {0}", AdCover::TopView(Builder().get()));
        StartRoutine(RoutineCloseWhenAdded());
        return;
    }
    if (picture_)
        picture_->SetTexture(std::make_shared<const TextureImage>(QImage::fromData(ad->ad.picture)));
    if (label_)
        label_->setProperty("text", ad->ad.text);
    canClose_ = rewarded_;
    if (closeButton_)
        SetActive(closeButton_, canClose_);
    StartRoutine(RoutineCountdown());
}

Routine HouseAdView::RoutineCountdown()
{
    float remaining = countdown_;
    const QString& format = rewarded_ ? rewardMessage_ : closeMessage_;
    // With a countdown of 2.5 the label shows 3, 2, 1 over waits of 1, 1 and 0.5 seconds; the last
    // wait is cut short so the total matches the countdown. Zero or less skips the loop and
    // finishes at once.
    while (remaining > 0) {
        if (countdownLabel_)
            countdownLabel_->setProperty("text", Log::Format(format, {QString::number(int(std::ceil(remaining)))}));
        const float step = std::min(1.0f, remaining);
        const WaitSeconds wait{step};
        co_await wait;
        remaining -= step;
    }
    watched_ = rewarded_;
    canClose_ = true;
    if (countdownLabel_)
        SetActive(countdownLabel_, false);
    if (closeButton_)
        SetActive(closeButton_, true);
}

Routine HouseAdView::RoutineCloseWhenAdded()
{
    // Closing while the opening still runs would race its last steps.
    const ViewBuilderPtr builder = Builder();
    const WaitUntil added([builder] { return !builder || !builder->adding.IsRunning(); });
    co_await added;
    Close(nullptr);
}

void HouseAdView::OnClickClose()
{
    if (canClose_)
        Close(nullptr);
}

void HouseAdView::OnBackPressed()
{
    OnClickClose();
}

void HouseAdView::OnRemove(const ViewArgumentPtr&)
{
    // The member is emptied before the call, so the callback runs at most once even if it leads
    // back here.
    if (auto finished = std::exchange(finished_, nullptr))
        finished(watched_);
}

Routine HouseAdView::AnimAppear()
{
    const NextFrame frame;
    co_await frame;
}

Routine HouseAdView::AnimDisappear()
{
    co_return;
}
