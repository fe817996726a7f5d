#pragma once

#include "platform/ui/RecyclingList.h"
#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>

#include <memory>
#include <vector>

class CategoryConfig;
class CategoryItemView;
class TextureRequest;

// The game's home: every category of the catalogue in catalogue order, one
// entry each. Entry pictures load one at a time, at least `delayAppear`
// seconds apart, and each entry fades in once its picture is there. The back
// key asks whether to quit.
class CategoriesView : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RecyclingList* scrollView READ scrollView WRITE setScrollView NOTIFY scrollViewChanged FINAL)
    Q_PROPERTY(float delayAppear READ delayAppear WRITE setDelayAppear NOTIFY delayAppearChanged FINAL)
    Q_PROPERTY(float fadeTime READ fadeTime WRITE setFadeTime NOTIFY fadeTimeChanged FINAL)

public:
    static constexpr const char* kViewName = "Games.CategoriesView";

    // The shared state of one entry, kept here so recycled list items pick it up.
    struct ItemAppearAnim {
        // A copy of the catalogue's category: it is also the argument the
        // category screen opens with, and outlives a replaced catalogue.
        std::shared_ptr<CategoryConfig> config;
        // The entry's picture; nothing until the appear routine reaches it.
        std::shared_ptr<TextureRequest> textureRequest;
        // The appear routine has reached and passed the entry.
        bool appear = false;
    };

    using BaseView::BaseView;

    // One category per entry.
    RecyclingList* scrollView() const { return scrollView_; }
    void setScrollView(RecyclingList* list);
    // The least time between the starts of two picture loads.
    float delayAppear() const { return delayAppear_; }
    void setDelayAppear(float seconds);
    // The fade-out when the screen leaves.
    float fadeTime() const { return fadeTime_; }
    void setFadeTime(float seconds);

    // The argument is ignored: the screen always shows the whole catalogue.
    void OnAdd(const ViewArgumentPtr& argument) override;
    Routine AnimDisappear() override;
    // Asks whether to quit: a red "Exit" and a blue "Keep playing".
    void OnBackPressed() override;

    // A list item now shows the entry of its index.
    void OnReload(CategoryItemView* item);

    const std::vector<std::shared_ptr<ItemAppearAnim>>& Items() const { return items_; }

signals:
    void scrollViewChanged();
    void delayAppearChanged();
    void fadeTimeChanged();

private:
    Routine RoutineAppear();

    QPointer<RecyclingList> scrollView_;
    float delayAppear_ = 0;
    float fadeTime_ = 0;
    std::vector<std::shared_ptr<ItemAppearAnim>> items_;
};
