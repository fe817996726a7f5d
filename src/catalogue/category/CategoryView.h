#pragma once

#include "platform/ui/RecyclingList.h"
#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>

#include <memory>
#include <vector>

class CategoryConfig;
class PuzzleConfig;
class PuzzleItemView;
class TextureRequest;

// The puzzles of one category as thumbnails, two a row, under the category's
// name. Thumbnails become ready one after another at a steady pace and each
// loads its own picture. Opened with the category's CategoryConfig as its
// argument; back returns to the categories screen.
class CategoryView : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* headerLabel READ headerLabel WRITE setHeaderLabel NOTIFY headerLabelChanged FINAL)
    Q_PROPERTY(RecyclingList* scrollView READ scrollView WRITE setScrollView NOTIFY scrollViewChanged FINAL)
    Q_PROPERTY(float delayAppear READ delayAppear WRITE setDelayAppear NOTIFY delayAppearChanged FINAL)
    Q_PROPERTY(float fadeTime READ fadeTime WRITE setFadeTime NOTIFY fadeTimeChanged FINAL)

public:
    static constexpr const char* kViewName = "Games.CategoryView";
    static constexpr const char* kCategoriesViewName = "Games.CategoriesView";

    // The shared state of one thumbnail, kept here so recycled items pick it up.
    struct ItemAnim {
        const PuzzleConfig* config = nullptr;
        std::shared_ptr<TextureRequest> textureRequest;
        // The screen's appear routine has reached it.
        bool appear = false;
        // Shown fully (picture, fade, progress) at least once.
        bool appeared = false;

        bool CanAppear() const { return appeared || appear; }
        // Asks for the thumbnail picture; the request cache hands back the same request.
        void RequestTexture();
    };

    using BaseView::BaseView;

    // A text item.
    QQuickItem* headerLabel() const { return headerLabel_; }
    void setHeaderLabel(QQuickItem* label);
    // A list of two-thumbnail rows.
    RecyclingList* scrollView() const { return scrollView_; }
    void setScrollView(RecyclingList* list);
    // Seconds between two thumbnails becoming ready.
    float delayAppear() const { return delayAppear_; }
    void setDelayAppear(float seconds);
    // Seconds of the fade-out when the screen leaves.
    float fadeTime() const { return fadeTime_; }
    void setFadeTime(float seconds);

    // The category shown; nothing before OnAdd or when opened without one.
    const CategoryConfig* categoryConfig() const { return category_.get(); }
    int numberPuzzles() const;
    // Two thumbnails a row, the last row half full for an odd count.
    int numberRow() const;
    const std::vector<std::shared_ptr<ItemAnim>>& Items() const { return items_; }

    // Takes the category from the argument; anything else is logged and the screen closes.
    void OnAdd(const ViewArgumentPtr& argument) override;
    // Starts the screen's appear routine and ends a frame later, without waiting for thumbnails.
    Routine AnimAppear() override;
    Routine AnimDisappear() override;

    // A thumbnail now shows entry `index` of the list: set up, or hidden past the last puzzle.
    void OnReloadPuzzle(PuzzleItemView* puzzleItem);
    Q_INVOKABLE void OnBack();
    void OnBackPressed() override;

signals:
    void headerLabelChanged();
    void scrollViewChanged();
    void delayAppearChanged();
    void fadeTimeChanged();

protected:
    // Shows `category` in place of the one shown, every thumbnail set up afresh.
    void ShowCategory(std::shared_ptr<const CategoryConfig> category);

private:
    Routine RoutineAppear();
    void OnReloadRow(QQuickItem* row);

    QPointer<QQuickItem> headerLabel_;
    QPointer<RecyclingList> scrollView_;
    float delayAppear_ = 0.1f;
    float fadeTime_ = 0.3f;
    std::shared_ptr<const CategoryConfig> category_;
    std::vector<std::shared_ptr<ItemAnim>> items_;
    RoutineHandle appear_;
    bool appearing_ = false;
};
