#pragma once

#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Button;
class Toggle;
class PatternConfig;
class PatternSelection;
class ProcessView;
class PuzzleConfig;
class SpriteImage;
struct PuzzleData;

// The dialog before a game: for a puzzle without a game in progress it offers
// the cut patterns and starts a new game; for one with a saved game it shows
// how far that game has come and offers to resume it or, after a confirmation,
// to delete it (the dialog then turns into the new-game form). Every way out
// closes the dialog first; what follows runs once it has been removed.
class NewGameDialog : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("catalogue/newgame/PatternSelection.h")
    Q_MOC_INCLUDE("catalogue/widgets/ProcessView.h")
    Q_MOC_INCLUDE("platform/render/SpriteImage.h")
    Q_MOC_INCLUDE("platform/ui/Button.h")
    Q_MOC_INCLUDE("platform/ui/Toggle.h")
    Q_PROPERTY(SpriteImage* mainImage MEMBER mainImage_ FINAL)
    Q_PROPERTY(SpriteImage* patternImage MEMBER patternImage_ FINAL)
    Q_PROPERTY(QQuickItem* rootNewGame MEMBER rootNewGame_ FINAL)
    Q_PROPERTY(QQuickItem* headerNewGame MEMBER headerNewGame_ FINAL)
    Q_PROPERTY(PatternSelection* patternSelection MEMBER patternSelection_ FINAL)
    Q_PROPERTY(QQuickItem* rootResume MEMBER rootResume_ FINAL)
    Q_PROPERTY(QQuickItem* headerResumeGame MEMBER headerResumeGame_ FINAL)
    // Text items.
    Q_PROPERTY(QQuickItem* playingTime MEMBER playingTime_ FINAL)
    Q_PROPERTY(QQuickItem* numberPieces MEMBER numberPieces_ FINAL)
    Q_PROPERTY(ProcessView* process MEMBER process_ FINAL)
    // Not interactable until a game can be started.
    Q_PROPERTY(Button* playButton MEMBER playButton_ FINAL)
    // Off when the dialog opens; on, the new game's pieces leave the tray turned.
    Q_PROPERTY(Toggle* rotateToggle MEMBER rotateToggle_ FINAL)
    // Title and text of the delete confirmation.
    Q_PROPERTY(QString messageTitle MEMBER messageTitle_ FINAL)
    Q_PROPERTY(QString messageContent MEMBER messageContent_ FINAL)

public:
    static constexpr const char* kViewName = "Games.NewGameDialog";

    // The puzzle to offer, and what its opener wants to hear of the outcome.
    class Argument : public ViewArgument {
    public:
        QString puzzleId;
        // Run when the player starts or resumes the game, before the play screen opens.
        std::function<void()> onPlay;
        // Run when the player leaves without playing, once the dialog has gone.
        std::function<void()> onCancel;

        static std::shared_ptr<Argument> Make(
            const QString& puzzleId, std::function<void()> onPlay = {}, std::function<void()> onCancel = {});
    };

    using BaseView::BaseView;

    const PuzzleConfig* puzzleConfig() const { return puzzleConfig_.get(); }
    const PatternConfig* patternSelected() const { return patternSelected_; }
    const std::shared_ptr<Argument>& argument() const { return argument_; }
    // No game of the puzzle is in progress.
    bool isNewGame() const;
    // Refresh has run, and a new game has a pattern to cut.
    bool CanPlay() const;

    // Takes the argument; one of another type or for an unknown puzzle is logged and the dialog closes.
    void OnAdd(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;

    // Shows the form that fits the puzzle's record: new game or resume.
    void Refresh();
    Q_INVOKABLE void OnClickPlay();
    // onPlay, then the play screen with a new game of the selected pattern (turning
    // its pieces when the rotate switch is on) or the saved game.
    void PlayGame();
    Q_INVOKABLE void OnClickDelete();
    Q_INVOKABLE void OnClickClose();
    void OnBackPressed() override;

private:
    Routine RoutinePicture();
    void SelectPattern(const PatternConfig* pattern);
    void SetupResume();
    void ShowForm(bool newGame);
    void UpdatePlayButton();
    // The puzzle's record entry; nothing without a game record.
    PuzzleData* Record() const;
    // Closes once, even for two taps in one frame, and runs `action` after the removal.
    void CloseThenRun(std::function<void()> action);

    QPointer<SpriteImage> mainImage_;
    QPointer<SpriteImage> patternImage_;
    QPointer<QQuickItem> rootNewGame_;
    QPointer<QQuickItem> headerNewGame_;
    QPointer<PatternSelection> patternSelection_;
    QPointer<QQuickItem> rootResume_;
    QPointer<QQuickItem> headerResumeGame_;
    QPointer<QQuickItem> playingTime_;
    QPointer<QQuickItem> numberPieces_;
    QPointer<ProcessView> process_;
    QPointer<Button> playButton_;
    QPointer<Toggle> rotateToggle_;
    QString messageTitle_;
    QString messageContent_;

    std::shared_ptr<Argument> argument_;
    std::shared_ptr<const PuzzleConfig> puzzleConfig_;
    const PatternConfig* patternSelected_ = nullptr;
    bool refreshed_ = false;
};
