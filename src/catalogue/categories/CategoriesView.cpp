/*
 * Fills the category list and paces the appearance of its entries. OnAdd starts RoutineAppear,
 * which builds one shared ItemAppearAnim per category, makes the list reload, then loads the icons
 * in order. OnReload hands a list item the state of its index, and the item watches that state to
 * learn when it may fade in. The two sides meet only in this state, so an item can be set up
 * before or after its icon has loaded.
 */
#include "catalogue/categories/CategoriesView.h"

#include "catalogue/categories/CategoryItemView.h"
#include "catalogue/config/Catalogue.h"
#include "catalogue/config/CategoryConfig.h"
#include "platform/loop/FrameLoop.h"
#include "platform/ui/ReloadedEntries.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"
#include "services/dialogs/ButtonArgument.h"
#include "services/dialogs/MessageDialogArgument.h"

#include <QCoreApplication>

void CategoriesView::setScrollView(RecyclingList* list)
{
    if (KeepListReloading<CategoryItemView>(
            this, scrollView_, list, [this](CategoryItemView* entry) { OnReload(entry); }))
        emit scrollViewChanged();
}

void CategoriesView::setDelayAppear(float seconds)
{
    // An unchanged value emits nothing, which keeps QML bindings from being evaluated again for no
    // reason.
    if (delayAppear_ == seconds)
        return;
    delayAppear_ = seconds;
    emit delayAppearChanged();
}

void CategoriesView::setFadeTime(float seconds)
{
    if (fadeTime_ == seconds)
        return;
    fadeTime_ = seconds;
    emit fadeTimeChanged();
}

void CategoriesView::OnAdd(const ViewArgumentPtr&)
{
    StartRoutine(RoutineAppear());
}

Routine CategoriesView::AnimDisappear()
{
    const TweenHandle fade = DOFade(0.0f, fadeTime_);
    co_await fade;
}

void CategoriesView::OnBackPressed()
{
    MessageDialogArgument::Make(QString(), QStringLiteral("Are you sure you want to quit the game?"))
        ->AddButton(ButtonArgument::MakeRed(QStringLiteral("Exit"), [] { QCoreApplication::quit(); }))
        ->AddButton(ButtonArgument::MakeBlue(QStringLiteral("Keep playing"), {}))
        ->Show();
}

void CategoriesView::OnReload(CategoryItemView* item)
{
    // An index outside items_ leaves the item as it is. The sign is tested first, since -1 cast to
    // std::size_t would become a huge number.
    const int index = item->index();
    if (index >= 0 && std::size_t(index) < items_.size())
        item->Setup(items_[std::size_t(index)]);
}

Routine CategoriesView::RoutineAppear()
{
    items_.clear();
    for (std::shared_ptr<CategoryConfig>& category : Catalogue::Categories()) {
        auto item = std::make_shared<ItemAppearAnim>();
        item->config = std::move(category);
        items_.push_back(std::move(item));
    }
    // Every visible item is set up afresh, also when the count is unchanged.
    if (scrollView_) {
        if (scrollView_->count() == int(items_.size()))
            scrollView_->Reload();
        else
            scrollView_->setCount(int(items_.size()));
    }
    const FrameClock& clock = FrameLoop::Instance().Clock();
    for (const std::shared_ptr<ItemAppearAnim>& item : items_) {
        // The time is noted before the request, so loading counts towards the delay. With
        // delayAppear at 0.5, an icon that took 0.2 seconds is followed by about 0.3 seconds of
        // waiting, and one that took 0.8 by no further delay.
        const double noted = clock.PreciseTime();
        item->textureRequest = TextureRequest::Request(item->config->icon, TextureSize::Mid, TextureFormat::ARGB32);
        Routine loaded = item->textureRequest->WaitFinish();
        co_await loaded;
        // Set without looking at the result of the load: the entry tests IsSuccess itself, and the
        // loop goes on to the next icon either way.
        item->appear = true;
        const WaitUntil paced([this, &clock, noted] { return clock.PreciseTime() - noted > double(delayAppear_); });
        co_await paced;
    }
}
