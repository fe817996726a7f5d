#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>

#include <memory>

class PatternSelection;
class ResultArgument;

// The screen over a finished game: the puzzle's name, the pattern played, the
// time it took counted up, and the best time stored before; stars when this
// game beat it. It leaves through the tap-to-continue prompt. The back key
// does nothing while it shows.
class ResultView : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("catalogue/newgame/PatternSelection.h")
    Q_PROPERTY(PatternSelection* patterns MEMBER patterns_ FINAL)
    // Text items.
    Q_PROPERTY(QQuickItem* labelPlayTime MEMBER labelPlayTime_ FINAL)
    Q_PROPERTY(QQuickItem* labelBestTime MEMBER labelBestTime_ FINAL)
    Q_PROPERTY(QQuickItem* labelPuzzleName MEMBER labelPuzzleName_ FINAL)
    // Shown only for a puzzle with a name.
    Q_PROPERTY(QQuickItem* puzzleNameRoot MEMBER puzzleNameRoot_ FINAL)
    // Inactive until the counting starts, and until a new best.
    Q_PROPERTY(QQuickItem* animRadial MEMBER animRadial_ FINAL)
    Q_PROPERTY(QQuickItem* animStars MEMBER animStars_ FINAL)
    Q_PROPERTY(float delayProcessTime MEMBER delayProcessTime_ FINAL)
    Q_PROPERTY(float processTime MEMBER processTime_ FINAL)

public:
    static constexpr const char* kViewName = "Games.ResultView";

    using BaseView::BaseView;

    // "--" under one second, else the short text of the duration.
    static void SetTime(QQuickItem* label, float second);
    static QString TimeText(float second);

    // Takes the ResultArgument; one of another type is logged and the screen closes.
    void OnAdd(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;
    void OnBackPressed() override;

    // No stored best, or a stored best slower than this game; an equal time is not a new best.
    bool IsNewBestTime() const;
    const std::shared_ptr<ResultArgument>& argument() const { return argument_; }

    // Counts the played time up, then marks a new best.
    Routine AnimProcess();
    // Opens the prompt and, once it has gone, removes this screen.
    Routine TapToContinue();

private:
    // The appearance itself: slide, count up, then what follows.
    Routine Appear();
    QPointer<PatternSelection> patterns_;
    QPointer<QQuickItem> labelPlayTime_;
    QPointer<QQuickItem> labelBestTime_;
    QPointer<QQuickItem> labelPuzzleName_;
    QPointer<QQuickItem> puzzleNameRoot_;
    QPointer<QQuickItem> animRadial_;
    QPointer<QQuickItem> animStars_;
    float delayProcessTime_ = 0.2f; // seconds
    float processTime_ = 1.0f; // seconds of the count up

    std::shared_ptr<ResultArgument> argument_;
};
