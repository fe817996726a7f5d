/*
 * Offers the way on from a finished game. OnAdd works out the next puzzle once and keeps its id;
 * an empty id means there is none, which hides the button and makes OnClickNext do nothing. Both
 * choices leave through CloseThenRun, which closes the bar first and opens the chosen view
 * afterwards.
 */
#include "catalogue/result/NextActionView.h"

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/config/Catalogue.h"
#include "catalogue/config/PuzzleConfig.h"
#include "catalogue/newgame/NewGameDialog.h"
#include "framework/registry/Ref.h"
#include "jigsaw/result/NextActionArgument.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "services/ads/Mediation.h"
#include "views/actions/ViewAnimations.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

void NextActionView::OnAdd(const ViewArgumentPtr& argument)
{
    const auto next = std::dynamic_pointer_cast<NextActionArgument>(argument);
    if (next)
        puzzleId_ = next->puzzleId;
    else
        Log::Error(u"NextActionView must be opened with a NextActionArgument; it offers home only");
    // With a wrong argument the lookup is skipped, which leads to the same state as a puzzle with
    // no successor.
    const PuzzleConfig* puzzle = next ? Catalogue::FindNextPuzzle(puzzleId_) : nullptr;
    nextPuzzleId_ = puzzle ? puzzle->id() : QString();
    if (nextButton_)
        SetActive(nextButton_, puzzle != nullptr);
}

Routine NextActionView::AnimAppear()
{
    Routine slide = BaseViewAnimExtension::MoveLeftToCenter(this);
    co_await slide;
    // The interstitial comes after the slide, so it does not cut into the bar's own appearance.
    if (adPlacement_.isEmpty())
        co_return;
    if (auto* mediation = Ref::Find<Mediation>())
        mediation->Interstitial(adPlacement_);
}

// It goes at once: whatever the player picked opens only after the bar has gone.
Routine NextActionView::AnimDisappear()
{
    co_return;
}

void NextActionView::OnClickHome()
{
    CloseThenRun([] { Views::AddView<CategoriesView>(); });
}

void NextActionView::OnClickNext()
{
    if (nextPuzzleId_.isEmpty())
        return;
    // Copied out because the action runs after the bar has been removed, when its members may no
    // longer be read.
    const QString current = puzzleId_;
    const QString next = nextPuzzleId_;
    // The new-game dialog gets the next puzzle's id, while its callback keeps the current one, so
    // the bar it brings back offers the same next puzzle again.
    CloseThenRun([current, next] {
        Views::AddView<NewGameDialog>(NewGameDialog::Argument::Make(
            next, {}, [current] { Views::AddView<NextActionView>(NextActionArgument::Make(current)); }));
    });
}

void NextActionView::OnBackPressed()
{
    OnClickHome();
}

void NextActionView::CloseThenRun(ViewBuilder::Action action)
{
    const ViewBuilderPtr builder = Builder();
    // `removing` is already set when a second tap arrives, so only the first action is kept.
    if (!builder || builder->removing)
        return;
    CloseThenCall(this, std::move(action));
}
