/*
 * Shows a finished game's times against the previous best, then waits for a tap and removes
 * itself. OnAdd stores the argument and fills in the name, pattern and times; Appear then slides
 * the view in, awaits AnimProcess for the count and any new best, and starts TapToContinue. The
 * routines depend on the stored argument, so Appear stops at once without it. SetTime is static
 * and serves CompleteDialog as well.
 */
#include "catalogue/result/ResultView.h"

#include "catalogue/config/Catalogue.h"
#include "catalogue/config/PuzzleConfig.h"
#include "catalogue/newgame/PatternSelection.h"
#include "framework/helpers/TimeSpanExtension.h"
#include "jigsaw/result/ResultArgument.h"
#include "jigsaw/result/TapToContinue.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "views/actions/ViewAnimations.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

namespace {
// Seconds of one pulse of the times after a new best.
constexpr float kPulseTime = 1.0f;
} // namespace

// Anything under one second reads as "--", which covers a best time of 0, meaning none yet. It
// also shows briefly at the start of a count: 50 seconds at 0.01 is 0.5.
QString ResultView::TimeText(float second)
{
    return second < 1.0f ? QStringLiteral("--") : DisplayString(second);
}

void ResultView::SetTime(QQuickItem* label, float second)
{
    if (label)
        label->setProperty("text", TimeText(second));
}

void ResultView::OnAdd(const ViewArgumentPtr& argument)
{
    argument_ = std::dynamic_pointer_cast<ResultArgument>(argument);
    if (!argument_) {
        Log::Error(u"ResultView must be opened with a ResultArgument; it closes");
        CloseDefault();
        return;
    }
    const PuzzleConfig* puzzle = Catalogue::FindPuzzle(argument_->puzzleId);
    // An unknown puzzle does not close the view: the name is hidden, the patterns are left alone
    // and the times still show.
    if (!puzzle)
        Log::Error(u"ResultView found no puzzle {0} in the catalogue; it shows the times only", argument_->puzzleId);
    if (puzzleNameRoot_)
        SetActive(puzzleNameRoot_, puzzle && !puzzle->name.isEmpty());
    if (labelPuzzleName_)
        labelPuzzleName_->setProperty("text", puzzle ? puzzle->name : QString());
    if (puzzle && patterns_) {
        patterns_->Setup(puzzle->patterns);
        // Follows Setup, which supplies the patterns to choose from.
        patterns_->SetDefaultPatter(argument_->pattern);
    }
    SetTime(labelPlayTime_, argument_->playedTime);
    SetTime(labelBestTime_, argument_->previousBestTime);
}

bool ResultView::IsNewBestTime() const
{
    if (!argument_)
        return false;
    // A previous best of 0 or less counts as none, so a first finish is a new best. Otherwise the
    // time must be strictly shorter: against 80 seconds, 75 is a new best and 80 is not.
    return argument_->previousBestTime <= 0.0f || argument_->previousBestTime > argument_->playedTime;
}

// The steps run as this view's own routine, so they end with the view should
// it go before they have.
Routine ResultView::AnimAppear()
{
    const RoutineHandle steps = StartRoutine(Appear());
    const WaitUntil ended([steps] { return !steps.IsRunning(); });
    co_await ended;
}

Routine ResultView::Appear()
{
    if (!argument_)
        co_return;
    Routine slide = BaseViewAnimExtension::MoveLeftToCenter(this);
    co_await slide;
    if (animRadial_)
        SetActive(animRadial_, true);
    Routine process = AnimProcess();
    co_await process;
    const WaitSeconds delay{delayProcessTime_};
    co_await delay;
    // Started rather than awaited, so the appearance counts as finished while the prompt is still
    // waiting for the player.
    StartRoutine(TapToContinue());
}

Routine ResultView::AnimProcess()
{
    const WaitSeconds before{delayProcessTime_};
    co_await before;
    const float played = argument_->playedTime;
    // Scales the time played by 0 to 1: 90 seconds show as 45 at the midpoint.
    const TweenHandle count = DoValue(
        0.0f, 1.0f, processTime_, [this, played](float value) { SetTime(labelPlayTime_, played * value); }, this);
    co_await count;
    SetTime(labelPlayTime_, played);
    // Without a new best the sequence ends here, and the previous best stays on its label.
    if (!IsNewBestTime())
        co_return;
    const WaitSeconds stars{delayProcessTime_};
    co_await stars;
    if (animStars_)
        SetActive(animStars_, true);
    SetTime(labelBestTime_, played);
    if (labelBestTime_)
        DoFade(labelBestTime_, 0.5f, kPulseTime)->SetLoops(-1, LoopType::Yoyo);
    // Delayed by one pulse against the best time's label, so the two do not start fading together.
    if (labelPlayTime_)
        DoFade(labelPlayTime_, 0.5f, kPulseTime)->SetDelay(kPulseTime).SetLoops(-1, LoopType::Yoyo);
}

Routine ResultView::TapToContinue()
{
    // The leading :: names the prompt's view class; inside this class the plain name means the
    // member function.
    const ViewBuilderPtr prompt = Views::AddView<::TapToContinue>();
    if (prompt) {
        Routine removed = WaitForRemove(prompt);
        co_await removed;
    }
    // Reached once the prompt has gone, or straight away if none could be opened, so the view does
    // not stay up with no way on.
    Views::Remove(this);
}

Routine ResultView::AnimDisappear()
{
    if (animRadial_)
        SetActive(animRadial_, false);
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

// The back key does nothing here; the view leaves by way of the prompt.
void ResultView::OnBackPressed() {}
