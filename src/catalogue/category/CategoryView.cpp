/*
 * Runs the screen that shows one category's puzzles and hands each thumbnail its shared state.
 * OnAdd stores the category, and AnimAppear then starts RoutineAppear, which fills items_, makes
 * the list reload its rows and marks the entries ready one by one. Reloaded rows come back through
 * OnReloadRow and OnReloadPuzzle, which pair a thumbnail with its entry by index. The entries hold
 * raw pointers into category_, so the two must be replaced together.
 */
#include "catalogue/category/CategoryView.h"

#include "catalogue/category/PuzzleItemView.h"
#include "catalogue/config/CategoryConfig.h"
#include "catalogue/widgets/ListRowItem.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"
#include "views/core/Views.h"

void CategoryView::ItemAnim::RequestTexture()
{
    textureRequest = TextureRequest::Request(config->image, TextureSize::Small, TextureFormat::ARGB32);
}

void CategoryView::setHeaderLabel(QQuickItem* label)
{
    if (headerLabel_ == label)
        return;
    headerLabel_ = label;
    emit headerLabelChanged();
}

void CategoryView::setScrollView(RecyclingList* list)
{
    if (scrollView_ == list)
        return;
    // The former list must stop reporting here, otherwise its rows would still be set up from this
    // screen's entries.
    if (scrollView_)
        disconnect(scrollView_, nullptr, this, nullptr);
    scrollView_ = list;
    // The thumbnails are built by their rows from a template of their own, which
    // cannot name this screen: the screen takes up every row's reload instead.
    if (scrollView_)
        connect(scrollView_, &RecyclingList::itemReloaded, this, [this](QQuickItem* row) { OnReloadRow(row); });
    emit scrollViewChanged();
}

void CategoryView::setDelayAppear(float seconds)
{
    if (delayAppear_ == seconds)
        return;
    delayAppear_ = seconds;
    emit delayAppearChanged();
}

void CategoryView::setFadeTime(float seconds)
{
    if (fadeTime_ == seconds)
        return;
    fadeTime_ = seconds;
    emit fadeTimeChanged();
}

int CategoryView::numberPuzzles() const
{
    return category_ ? category_->NumberPuzzles() : 0;
}

// Rounds up: 5 puzzles give 2 + 1 = 3 rows, 4 give 2 + 0 = 2, and no category gives 0.
int CategoryView::numberRow() const
{
    return numberPuzzles() / 2 + numberPuzzles() % 2;
}

void CategoryView::OnAdd(const ViewArgumentPtr& argument)
{
    // The cast yields null both for a missing argument and for one of another type, so one check
    // covers both.
    category_ = std::dynamic_pointer_cast<const CategoryConfig>(argument);
    if (!category_) {
        Log::Error(u"CategoryView must be opened with a CategoryConfig; it closes");
        CloseDefault();
    }
}

Routine CategoryView::AnimAppear()
{
    // Set even without a category, so that a later ShowCategory starts the appearing itself.
    appearing_ = true;
    if (category_)
        appear_ = StartRoutine(RoutineAppear());
    co_await NextFrame{};
}

void CategoryView::ShowCategory(std::shared_ptr<const CategoryConfig> category)
{
    category_ = std::move(category);
    // Before the screen appears, its appearing shows the category.
    if (!appearing_)
        return;
    // The old routine walks items_ between its waits; it must end before a new one clears that
    // vector.
    if (appear_.IsRunning())
        StopRoutine(appear_);
    if (category_)
        appear_ = StartRoutine(RoutineAppear());
}

Routine CategoryView::AnimDisappear()
{
    co_await DOFade(0.0f, fadeTime_);
}

Routine CategoryView::RoutineAppear()
{
    if (headerLabel_)
        headerLabel_->setProperty("text", category_->name);
    // The entries must be rebuilt before the list is touched below, because reloading rows looks
    // them up in items_.
    items_.clear();
    for (const PuzzleConfig& puzzle : category_->puzzles) {
        auto item = std::make_shared<ItemAnim>();
        item->config = &puzzle;
        items_.push_back(std::move(item));
    }
    // Every thumbnail is set up afresh, also when the number of rows is unchanged.
    if (scrollView_) {
        if (scrollView_->count() == numberRow())
            scrollView_->Reload();
        else
            scrollView_->setCount(numberRow());
    }
    for (const std::shared_ptr<ItemAnim>& item : items_) {
        const FrameClock& clock = FrameLoop::Instance().Clock();
        // The time is noted anew for each entry, so a late frame delays the rest instead of
        // releasing several at once. With a delay of 0.1 the first entry is ready at once, the
        // third after more than 0.2 seconds.
        const double noted = clock.PreciseTime();
        item->appear = true;
        const WaitUntil paced([this, &clock, noted] { return clock.PreciseTime() - noted > double(delayAppear_); });
        co_await paced;
    }
}

void CategoryView::OnReloadRow(QQuickItem* row)
{
    auto* rowItem = qobject_cast<ListRowItem*>(row);
    if (!rowItem)
        return;
    for (QQuickItem* item : rowItem->Items())
        if (auto* puzzleItem = qobject_cast<PuzzleItemView*>(item))
            OnReloadPuzzle(puzzleItem);
}

// With 5 puzzles in 3 rows, the sixth cell has index 5 and is hidden. The size of items_ is
// checked as well because category_ is set earlier than the entries, which RoutineAppear creates.
void CategoryView::OnReloadPuzzle(PuzzleItemView* puzzleItem)
{
    const int index = puzzleItem->index();
    if (index >= 0 && index < numberPuzzles() && std::size_t(index) < items_.size())
        puzzleItem->Setup(items_[std::size_t(index)]);
    else
        puzzleItem->Invisible();
}

void CategoryView::OnBack()
{
    Views::AddView(QString::fromUtf8(kCategoriesViewName));
}

void CategoryView::OnBackPressed()
{
    OnBack();
}
