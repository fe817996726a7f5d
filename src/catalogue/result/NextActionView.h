#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>
#include <QString>

// The bar under a finished game: home, and, when the puzzle's category has
// one after it, the next puzzle. Either way the bar goes before anything
// opens, so a second tap opens nothing more. The back key is home. Once it
// has appeared it asks the mediation for an interstitial, which may cover the
// bar until the player closes it.
class NextActionView : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* homeButton MEMBER homeButton_ FINAL)
    Q_PROPERTY(QQuickItem* nextButton MEMBER nextButton_ FINAL)
    // The ad placement asked for each time the bar has appeared; none when empty.
    Q_PROPERTY(QString adPlacement MEMBER adPlacement_ FINAL)

public:
    static constexpr const char* kViewName = "Games.NextActionView";

    using BaseView::BaseView;

    const QString& puzzleId() const { return puzzleId_; }

    // Takes the NextActionArgument; one of another type is logged and the bar offers home only.
    void OnAdd(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;

    // The categories screen, once the bar has gone.
    Q_INVOKABLE void OnClickHome();
    // The new-game dialog of the next puzzle, once the bar has gone; leaving
    // that dialog brings a new bar for this puzzle.
    Q_INVOKABLE void OnClickNext();
    void OnBackPressed() override;

private:
    // Closes once, even for two taps in one frame, and runs `action` after the removal.
    void CloseThenRun(ViewBuilder::Action action);

    QPointer<QQuickItem> homeButton_;
    QPointer<QQuickItem> nextButton_;
    QString puzzleId_;
    QString nextPuzzleId_;
    QString adPlacement_;
};
