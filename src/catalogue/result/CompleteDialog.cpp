/*
 * Plays the completion dialog as a timed sequence and then lets the player leave. OnAdd must run
 * first: it stores the argument that the routines read and fills in the starting times. AnimAppear
 * then runs Appear, which slides the dialog in, awaits CountUp and shows the buttons last. The
 * three buttons share CloseToCategories.
 */
#include "catalogue/result/CompleteDialog.h"

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/result/CompleteArgument.h"
#include "catalogue/result/ResultView.h"
#include "catalogue/widgets/ProcessView.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "views/actions/ViewAnimations.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

void CompleteDialog::OnAdd(const ViewArgumentPtr& argument)
{
    // The buttons wait for the counting, whatever the template left them as.
    ShowButtons(false);
    // The cast gives null for a missing argument as well as for one of another type.
    arg_ = std::dynamic_pointer_cast<CompleteArgument>(argument);
    if (!arg_) {
        Log::Error(u"CompleteDialog must be opened with a CompleteArgument; it closes");
        CloseDefault();
        return;
    }
    ResultView::SetTime(labelPlayTime_, arg_->playTimeSecond);
    // The earlier best stays on show until CountUp puts the new one in its place.
    ResultView::SetTime(labelBestTime_, arg_->previousBestTimeSecond);
}

// The steps run as this view's own routine, so they end with the view should
// it go before they have.
Routine CompleteDialog::AnimAppear()
{
    const RoutineHandle steps = StartRoutine(Appear());
    const WaitUntil ended([steps] { return !steps.IsRunning(); });
    co_await ended;
}

Routine CompleteDialog::Appear()
{
    // Without its argument the dialog is already closing, and CountUp would read through a null
    // pointer.
    if (!arg_)
        co_return;
    Routine slide = BaseViewAnimExtension::MoveLeftToCenter(this);
    co_await slide;
    if (anim_)
        SetActive(anim_, true);
    Routine count = CountUp();
    co_await count;
    const WaitSeconds delay{delayProcessTime_};
    co_await delay;
    ShowButtons(true);
}

Routine CompleteDialog::CountUp()
{
    const WaitSeconds before{delayProcessTime_};
    co_await before;
    const float played = arg_->playTimeSecond;
    // The tween runs from 0 to 1 so that one value drives both the label and the bar. With 90
    // seconds played, 0.5 shows 45 seconds and a half-full bar.
    const TweenHandle count = DoValue(
        0.0f, 1.0f, processTime_,
        [this, played](float value) {
            ResultView::SetTime(labelPlayTime_, played * value);
            if (processView_)
                processView_->SetupProcessing(value);
        },
        this);
    co_await count;
    if (processView_)
        processView_->SetupCompleted();
    // Sets the exact time, whatever value the tween reported last.
    ResultView::SetTime(labelPlayTime_, played);
    const WaitSeconds best{delayProcessTime_};
    co_await best;
    ResultView::SetTime(labelBestTime_, arg_->bestTimeSecond);
    if (animProcessComplete_)
        SetActive(animProcessComplete_, true);
}

Routine CompleteDialog::AnimDisappear()
{
    if (anim_)
        SetActive(anim_, false);
    // The slide's routine is handed back as it is, since nothing has to follow it here.
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

void CompleteDialog::ShowButtons(bool shown)
{
    for (QQuickItem* button : {buttonHome_.data(), buttonReset_.data(), buttonNext_.data()})
        if (button)
            SetActive(button, shown);
}

void CompleteDialog::OnClickHome()
{
    CloseToCategories();
}

void CompleteDialog::OnClickReset()
{
    CloseToCategories();
}

void CompleteDialog::OnClickNext()
{
    CloseToCategories();
}

void CompleteDialog::CloseToCategories()
{
    const ViewBuilderPtr builder = Builder();
    // A second tap while the dialog is being removed stops here, so the categories screen is not
    // opened twice.
    if (!builder || builder->removing)
        return;
    CloseThenCall(this, [] { Views::AddView<CategoriesView>(); });
}
