#pragma once

#include "catalogue/category/CategoryView.h"
#include "catalogue/widgets/ListItemWrapper.h"
#include "catalogue/widgets/ProcessView.h"
#include "platform/tween/Tween.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

#include <memory>

class PuzzleConfig;
class Sprite;
class SpriteImage;

// One thumbnail of the category screen: the picture, the name, the lock, and
// the player's progress on the puzzle. Its own item is its canvas group.
class PuzzleItemView : public ListItemWrapper {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/render/SpriteImage.h")
    Q_PROPERTY(QQmlListProperty<SpriteImage> mainImages READ mainImages CONSTANT FINAL)
    Q_PROPERTY(QQuickItem* frameName READ frameName WRITE setFrameName NOTIFY frameNameChanged FINAL)
    // A text item.
    Q_PROPERTY(QQuickItem* labelName READ labelName WRITE setLabelName NOTIFY labelNameChanged FINAL)
    Q_PROPERTY(QQuickItem* rootLocked READ rootLocked WRITE setRootLocked NOTIFY rootLockedChanged FINAL)
    Q_PROPERTY(QQuickItem* rootUnlocked READ rootUnlocked WRITE setRootUnlocked NOTIFY rootUnlockedChanged FINAL)
    Q_PROPERTY(ProcessView* processView READ processView WRITE setProcessView NOTIFY processViewChanged FINAL)
    Q_PROPERTY(float processAnim READ processAnim WRITE setProcessAnim NOTIFY processAnimChanged FINAL)
    Q_PROPERTY(float fadeTime READ fadeTime WRITE setFadeTime NOTIFY fadeTimeChanged FINAL)

public:
    explicit PuzzleItemView(QQuickItem* parent = nullptr);

    QQmlListProperty<SpriteImage> mainImages() { return {this, &mainImages_}; }
    QQuickItem* frameName() const { return frameName_; }
    void setFrameName(QQuickItem* item);
    QQuickItem* labelName() const { return labelName_; }
    void setLabelName(QQuickItem* item);
    QQuickItem* rootLocked() const { return rootLocked_; }
    void setRootLocked(QQuickItem* item);
    QQuickItem* rootUnlocked() const { return rootUnlocked_; }
    void setRootUnlocked(QQuickItem* item);
    ProcessView* processView() const { return processView_; }
    void setProcessView(ProcessView* view);
    // Seconds of the progress animation; 1 by default.
    float processAnim() const { return processAnim_; }
    void setProcessAnim(float seconds);
    // Seconds of the first fade-in; 0.5 by default.
    float fadeTime() const { return fadeTime_; }
    void setFadeTime(float seconds);

    // The puzzle shown; nothing before the first setup.
    const PuzzleConfig* puzzleConfig() const { return puzzleConfig_; }

    // Shows the puzzle of `itemAnim`: name, lock and progress read afresh, and
    // the picture once the screen lets it appear. Stops an earlier setup's appearing.
    void Setup(std::shared_ptr<CategoryView::ItemAnim> itemAnim);
    // The empty cell after an odd last puzzle.
    void Invisible();
    void SetMainImage(const std::shared_ptr<Sprite>& sprite);
    // Opens the new game dialog for the puzzle unless it is locked.
    Q_INVOKABLE void OnClick();

    // Locked: its flag is set and the puzzle before it in its category has never been completed.
    static bool IsLocked(const PuzzleConfig& puzzle);

signals:
    void frameNameChanged();
    void labelNameChanged();
    void rootLockedChanged();
    void rootUnlockedChanged();
    void processViewChanged();
    void processAnimChanged();
    void fadeTimeChanged();

private:
    Routine RoutineAppear(std::shared_ptr<CategoryView::ItemAnim> item);
    Routine SetupProcess();

    QList<SpriteImage*> mainImages_;
    QPointer<QQuickItem> frameName_;
    QPointer<QQuickItem> labelName_;
    QPointer<QQuickItem> rootLocked_;
    QPointer<QQuickItem> rootUnlocked_;
    QPointer<ProcessView> processView_;
    float processAnim_ = 1.0f;
    float fadeTime_ = 0.5f;
    const PuzzleConfig* puzzleConfig_ = nullptr;
    std::shared_ptr<CategoryView::ItemAnim> itemAnim_;
    RoutineHandle appearAnim_;
    // The fade and the progress animation of the running appear routine.
    TweenHandle fade_;
    TweenHandle progress_;
};
