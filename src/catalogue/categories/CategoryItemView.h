#pragma once

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/widgets/ListItemWrapper.h"
#include "catalogue/widgets/ProcessView.h"
#include "platform/render/SpriteImage.h"

#include <QPointer>

#include <memory>

class CategoryConfig;

// One entry of the categories screen: the category's picture, name, number
// of puzzles and completion, and for a category still to be downloaded its
// download controls. It fades in once the screen has reached its entry and
// the picture is there.
class CategoryItemView : public ListItemWrapper {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* nameLabel MEMBER nameLabel_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(QQuickItem* numberPuzzleLabel MEMBER numberPuzzleLabel_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(SpriteImage* mainImage MEMBER mainImage_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(ProcessView* process MEMBER process_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(QQuickItem* canvasGroup MEMBER canvasGroup_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(QQuickItem* groupDownload MEMBER groupDownload_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(ProcessView* processDownload MEMBER processDownload_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(QQuickItem* downloadButton MEMBER downloadButton_ NOTIFY partsChanged FINAL)
    Q_PROPERTY(float fadeTime MEMBER fadeTime_ NOTIFY timesChanged FINAL)
    Q_PROPERTY(float processingTime MEMBER processingTime_ NOTIFY timesChanged FINAL)
    Q_PROPERTY(float intervalUpdate MEMBER intervalUpdate_ NOTIFY timesChanged FINAL)

public:
    using ItemAppearAnim = CategoriesView::ItemAppearAnim;

    explicit CategoryItemView(QQuickItem* parent = nullptr);

    // Shows `appearAnim`'s category and starts the entry's appear routine.
    void Setup(std::shared_ptr<ItemAppearAnim> appearAnim);
    // The download button: downloads the pictures still missing.
    Q_INVOKABLE void OnClickDownload();
    // The entry: downloads what is missing, if anything, and opens the category screen.
    Q_INVOKABLE void OnClick();

    const std::shared_ptr<ItemAppearAnim>& AppearAnim() const { return appearAnim_; }

    // Every puzzle picture is in the downloaded content (true without puzzles).
    static bool DownloadedContent(const CategoryConfig& category);
    // Neither built in nor downloaded.
    static bool ShouldDownLoad(const CategoryConfig& category);
    // The share of puzzles completed at least once; 0 for a category without puzzles.
    static float CompletedFraction(const CategoryConfig& category);

signals:
    void partsChanged();
    void timesChanged();

private:
    Routine RoutineAppear();
    Routine RoutineDownload(std::shared_ptr<CategoryConfig> category);
    void SetupDownloadControls();
    void SetDownloadGroupActive(bool active);
    QQuickItem* Group() { return canvasGroup_ ? canvasGroup_.data() : this; }

    QPointer<QQuickItem> nameLabel_;
    QPointer<QQuickItem> numberPuzzleLabel_;
    QPointer<SpriteImage> mainImage_;
    QPointer<ProcessView> process_;
    QPointer<QQuickItem> canvasGroup_;
    QPointer<QQuickItem> groupDownload_;
    QPointer<ProcessView> processDownload_;
    QPointer<QQuickItem> downloadButton_;
    float fadeTime_ = 0.5f;
    float processingTime_ = 1.0f;
    float intervalUpdate_ = 0.5f;

    std::shared_ptr<ItemAppearAnim> appearAnim_;
};
