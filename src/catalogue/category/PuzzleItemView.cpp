/*
 * Shows one puzzle as a thumbnail that may be reused for another puzzle at any time. Setup fills
 * in name and lock at once, stops what the previous puzzle left running and starts RoutineAppear
 * for the picture and the progress. That routine waits on the shared ItemAnim, which outlives the
 * reuse and remembers whether the entry has been shown before. The handles appearAnim_, fade_ and
 * progress_ exist so that the next Setup can stop the work of this one.
 */
#include "catalogue/category/PuzzleItemView.h"

#include "catalogue/config/Catalogue.h"
#include "catalogue/config/PuzzleConfig.h"
#include "catalogue/newgame/NewGameDialog.h"
#include "catalogue/widgets/ProcessView.h"
#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "requests/TextureRequest.h"
#include "views/core/Views.h"

PuzzleItemView::PuzzleItemView(QQuickItem* parent)
    : ListItemWrapper(parent)
{}

void PuzzleItemView::setFrameName(QQuickItem* item)
{
    if (frameName_ == item)
        return;
    frameName_ = item;
    emit frameNameChanged();
}

void PuzzleItemView::setLabelName(QQuickItem* item)
{
    if (labelName_ == item)
        return;
    labelName_ = item;
    emit labelNameChanged();
}

void PuzzleItemView::setRootLocked(QQuickItem* item)
{
    if (rootLocked_ == item)
        return;
    rootLocked_ = item;
    emit rootLockedChanged();
}

void PuzzleItemView::setRootUnlocked(QQuickItem* item)
{
    if (rootUnlocked_ == item)
        return;
    rootUnlocked_ = item;
    emit rootUnlockedChanged();
}

void PuzzleItemView::setProcessView(ProcessView* view)
{
    if (processView_ == view)
        return;
    processView_ = view;
    emit processViewChanged();
}

void PuzzleItemView::setProcessAnim(float seconds)
{
    if (processAnim_ == seconds)
        return;
    processAnim_ = seconds;
    emit processAnimChanged();
}

void PuzzleItemView::setFadeTime(float seconds)
{
    if (fadeTime_ == seconds)
        return;
    fadeTime_ = seconds;
    emit fadeTimeChanged();
}

// A flagged puzzle with none before it counts as open, so a category can always be started.
// Without the JigsawData record no completion can be proved, and a flagged puzzle with a
// predecessor stays locked.
bool PuzzleItemView::IsLocked(const PuzzleConfig& puzzle)
{
    if (!puzzle.locked)
        return false;
    const PuzzleConfig* previous = Catalogue::FindPreviousPuzzle(puzzle.id());
    if (!previous)
        return false;
    auto* jigsawData = Database::Find<JigsawData>();
    return !jigsawData || !jigsawData->FindOrCreate(previous->id()).Completed();
}

void PuzzleItemView::Setup(std::shared_ptr<CategoryView::ItemAnim> itemAnim)
{
    puzzleConfig_ = itemAnim->config;
    SetActive(this, true);

    if (labelName_)
        labelName_->setProperty("text", puzzleConfig_->name);
    // An unnamed puzzle shows no empty name frame.
    if (frameName_)
        SetActive(frameName_, !puzzleConfig_->name.isEmpty());

    const bool locked = IsLocked(*puzzleConfig_);
    if (rootLocked_)
        SetActive(rootLocked_, locked);
    if (rootUnlocked_)
        SetActive(rootUnlocked_, !locked);

    // The earlier setup's animations stop where they are: this one starts afresh.
    if (fade_)
        fade_->Kill();
    if (progress_)
        progress_->Kill();
    if (appearAnim_.IsRunning())
        StopRoutine(appearAnim_);
    // Back to zero, since SetupProcess leaves the bar untouched for a puzzle neither in progress
    // nor completed.
    if (processView_)
        processView_->SetupProcessing(0);

    // Copied before the parameter is moved into the routine on the next line, after which it is
    // empty.
    itemAnim_ = itemAnim;
    appearAnim_ = StartRoutine(RoutineAppear(std::move(itemAnim)));
}

// Only hides the cell; Setup makes it active again when the cell is reused for a puzzle.
void PuzzleItemView::Invisible()
{
    SetActive(this, false);
}

// One sprite serves every image of the thumbnail; null entries in the list are skipped.
void PuzzleItemView::SetMainImage(const std::shared_ptr<Sprite>& sprite)
{
    for (SpriteImage* image : mainImages_)
        if (image)
            image->SetSprite(sprite);
}

// Goes from transparent through two waits, first for the screen's turn, then for the picture. An
// entry that has appeared before passes the first wait directly and skips the fade. The wait
// conditions hold their own shared pointers, so the entry and the request live on even if the
// screen drops its list meanwhile.
Routine PuzzleItemView::RoutineAppear(std::shared_ptr<CategoryView::ItemAnim> item)
{
    SetCanvasAlpha(this, 0.0f);
    const WaitUntil canAppear([item] { return item->CanAppear(); });
    co_await canAppear;

    item->RequestTexture();
    const std::shared_ptr<TextureRequest> request = item->textureRequest;
    // A picture that cannot be had leaves the thumbnail transparent.
    const WaitUntil loaded([request] { return request->IsSuccess(); });
    co_await loaded;
    SetMainImage(request->CreateSprite());

    // The fade is not awaited, so it runs alongside the progress animation.
    if (item->appeared)
        SetCanvasAlpha(this, 1.0f);
    else
        fade_ = DoFade(this, 1.0f, fadeTime_);

    Routine process = SetupProcess();
    co_await process;
    // Set only at the end: a thumbnail reused before its progress has finished will fade in again
    // on its next setup.
    item->appeared = true;
}

// Animates the bar to the record's state and ends when the animation does. A puzzle completed once
// and now being played again shows its current progress, without the completed look.
Routine PuzzleItemView::SetupProcess()
{
    auto* jigsawData = Database::Find<JigsawData>();
    if (!jigsawData || !processView_)
        co_return;
    const PuzzleData& record = jigsawData->FindOrCreate(puzzleConfig_->id());
    // A game in progress outranks an earlier completion.
    if (record.IsPlaying()) {
        progress_ = processView_->ProcessingSmoothly(record.PercentProcessing(), processAnim_);
        co_await progress_;
    } else if (record.Completed()) {
        progress_ = processView_->ProcessingSmoothly(1.0f, processAnim_);
        co_await progress_;
        // Waits for the bar to fill first, so that the completed look does not cut the animation
        // short.
        processView_->SetupCompleted();
    }
}

void PuzzleItemView::OnClick()
{
    // The lock is read again rather than taken from Setup, so completing the previous puzzle opens
    // this one even before the thumbnail is refreshed.
    if (!puzzleConfig_ || IsLocked(*puzzleConfig_))
        return;
    Views::AddView<NewGameDialog>(NewGameDialog::Argument::Make(puzzleConfig_->id()));
}
