#pragma once

#include "platform/component/Component.h"

#include <QString>

class InvisibleCanvasGroup;
class ProcessView;

// The strip at the top of the play screen: the puzzle's name, the time played
// and the share of pieces on the board. Hidden until the game has been set up.
class HeaderView : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("catalogue/widgets/ProcessView.h")
    Q_MOC_INCLUDE("services/ui/InvisibleCanvasGroup.h")
    Q_PROPERTY(ProcessView* processView MEMBER processView_ FINAL)
    // Text items: their "text" property is set.
    Q_PROPERTY(QQuickItem* timeLabel MEMBER timeLabel_ FINAL)
    Q_PROPERTY(QQuickItem* puzzleNameLabel MEMBER puzzleNameLabel_ FINAL)
    // Holds the name label; hidden for a puzzle without a name.
    Q_PROPERTY(QQuickItem* puzzleNameRoot MEMBER puzzleNameRoot_ FINAL)
    Q_PROPERTY(InvisibleCanvasGroup* canvasGroup MEMBER canvasGroup_ FINAL)

public:
    using Component::Component;

    ProcessView* Process() const { return processView_; }
    QQuickItem* TimeLabel() const { return timeLabel_; }
    QQuickItem* PuzzleNameLabel() const { return puzzleNameLabel_; }
    QQuickItem* PuzzleNameRoot() const { return puzzleNameRoot_; }

    // Shows the name's container only for a non-empty name.
    void SetupName(const QString& puzzleName);
    // The time played as a duration text ("{0}m {1}s").
    void UpdateTimer(float second);
    // Progress 0 to 1.
    void UpdateProcess(float percent);
    void ProcessCompleted();
    // Makes the strip visible and lets it take touches.
    void Appear();

private:
    ProcessView* processView_ = nullptr;
    QQuickItem* timeLabel_ = nullptr;
    QQuickItem* puzzleNameLabel_ = nullptr;
    QQuickItem* puzzleNameRoot_ = nullptr;
    InvisibleCanvasGroup* canvasGroup_ = nullptr;
};
