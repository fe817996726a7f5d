#pragma once

#include "jigsaw/commands/ICommand.h"
#include "jigsaw/game/JigsawViewTask.h"
#include "jigsaw/model/JigsawModel.h"
#include "jigsaw/view/JigsawArgument.h"
#include "platform/json/Positions.h"
#include "views/core/BaseView.h"
#include "views/core/ViewObserver.h"

#include <memory>
#include <vector>

class AutoSave;
class BoardZone;
class JigsawSnapShot;
class ResultGameTask;
class StartGameTask;
class VisualEffectTask;
class FreeAreaZone;
class HeaderView;
class JigsawDraggableObserver;
class PullHint;
class PieceView;
class SortedZone;
class StartAnimSkip;
class ZoomArea;

// The screen a puzzle is played on: it owns the game's model and every piece,
// wires the tray, the free area and the board to the drop rules, and runs the
// player's moves as commands. The back key and the header's menu button open
// the in-game menu.
class JigsawView : public BaseView, public IBackButtonHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("jigsaw/zones/SortedZone.h")
    Q_MOC_INCLUDE("jigsaw/zones/FreeAreaZone.h")
    Q_MOC_INCLUDE("jigsaw/zones/BoardZone.h")
    Q_MOC_INCLUDE("jigsaw/drag/JigsawDraggableObserver.h")
    Q_MOC_INCLUDE("jigsaw/header/HeaderView.h")
    Q_MOC_INCLUDE("jigsaw/hint/PullHint.h")
    Q_MOC_INCLUDE("jigsaw/effects/StartAnimSkip.h")
    Q_MOC_INCLUDE("jigsaw/zoom/ZoomArea.h")
    Q_PROPERTY(SortedZone* sortedZone MEMBER sortedZone_ FINAL)
    Q_PROPERTY(FreeAreaZone* freeAreaZone MEMBER freeAreaZone_ FINAL)
    Q_PROPERTY(BoardZone* boardZone MEMBER boardZone_ FINAL)
    Q_PROPERTY(JigsawDraggableObserver* draggableObserver MEMBER draggableObserver_ FINAL)
    Q_PROPERTY(HeaderView* header MEMBER header_ FINAL)
    // Zooms and pans the board and the free area; nothing on a screen without zoom.
    Q_PROPERTY(ZoomArea* zoomArea MEMBER zoomArea_ FINAL)
    // Teaches the pull out of the tray on the first-run game.
    Q_PROPERTY(PullHint* pullHint MEMBER pullHint_ FINAL)
    // The cover a tap on which ends the start animation at once.
    Q_PROPERTY(StartAnimSkip* startSkip MEMBER startSkip_ FINAL)
    // The container that first receives every piece.
    Q_PROPERTY(QQuickItem* pieceGroup MEMBER pieceGroup_ FINAL)
    // Asset names of the game's effects, save writer and pipelines.
    Q_PROPERTY(QString visualEffect MEMBER visualEffect_ FINAL)
    Q_PROPERTY(QString snapShot MEMBER snapShot_ FINAL)
    Q_PROPERTY(QString startGame MEMBER startGame_ FINAL)
    Q_PROPERTY(QString resultGame MEMBER resultGame_ FINAL)

public:
    static constexpr const char* kViewName = "Jigsaw.JigsawView";

    explicit JigsawView(QQuickItem* parent = nullptr);

    // The game's model, shared with the game's save so the timer's additions show in both.
    std::shared_ptr<JigsawModel> Model = std::make_shared<JigsawModel>();

    SortedZone* GetSortedZone() const { return sortedZone_; }
    FreeAreaZone* GetFreeAreaZone() const { return freeAreaZone_; }
    BoardZone* GetBoardZone() const { return boardZone_; }
    JigsawDraggableObserver* DraggableObserver() const { return draggableObserver_; }
    // Saves between commands: after drops, on quitting and in the background.
    AutoSave* GetAutoSave() const { return autoSave_; }
    HeaderView* Header() const { return header_; }
    ZoomArea* GetZoomArea() const { return zoomArea_; }
    PullHint* GetPullHint() const { return pullHint_; }
    StartAnimSkip* StartSkip() const { return startSkip_; }
    QQuickItem* PieceGroup() const { return pieceGroup_; }
    // The configured assets; nothing (logged) when the name is not one.
    const VisualEffectTask* VisualEffect() const;
    const JigsawSnapShot* SnapShot() const;
    const StartGameTask* StartGame() const;
    const ResultGameTask* ResultGame() const;

    // Every piece in grid order: cell (x, y) at x + y * Model->number.
    const std::vector<PieceView*>& PieceViews() const { return pieceViews_; }
    int TotalPieces() const { return int(pieceViews_.size()); }
    // Appends the piece and moves it under the piece group, keeping its place on screen.
    void AddPieceView(PieceView* piece);
    // The piece of cell `position`; nothing for a cell off the grid.
    PieceView* FindPieceView(Vector2Int position) const;
    // Every piece is on the board.
    bool IsComplete() const;
    // The start pipeline has ended, the screen is not going away and the game
    // is not complete: the span in which the game is saved.
    bool IsPlaying() const;
    // The game is set up, every piece in its zone: called when the start pipeline ends.
    void BeginPlay() { started_ = true; }

    // Starts the move as a routine of this view at once; moves are not queued.
    void Execute(CommandPtr command);
    // Writes the game's save while the game is playing (IsPlaying).
    void Save();
    // Saves before the player leaves the game.
    void QuitGame();

    // Open the in-game menu while the game is playing and no menu is open;
    // once the puzzle is complete the result flow is the way on.
    Q_INVOKABLE void OnClickMenu();
    void OnBackPressed() override;

    // The opening argument; nothing when the view was opened without a game argument.
    const std::shared_ptr<JigsawArgument>& Argument() const { return argument_; }

    void OnAdd(const ViewArgumentPtr& argument) override;
    // Builds or restores the game: the whole start pipeline runs here.
    Routine AnimAppear() override;
    // Saves the game (unless complete) before the screen fades out.
    Routine AnimDisappear() override;

private:
    PieceView* FindPieceView(int x, int y) const;
    Routine RunStart();
    Routine InternalExecute(CommandPtr command);
    JigsawViewTaskList NewGameTask() const;
    JigsawViewTaskList RestoreGameTask() const;
    void OpenMenu();
    void CloseMenu();

    SortedZone* sortedZone_ = nullptr;
    FreeAreaZone* freeAreaZone_ = nullptr;
    BoardZone* boardZone_ = nullptr;
    JigsawDraggableObserver* draggableObserver_ = nullptr;
    HeaderView* header_ = nullptr;
    ZoomArea* zoomArea_ = nullptr;
    PullHint* pullHint_ = nullptr;
    StartAnimSkip* startSkip_ = nullptr;
    QQuickItem* pieceGroup_ = nullptr;
    QString visualEffect_;
    QString snapShot_;
    QString startGame_;
    QString resultGame_;
    std::vector<PieceView*> pieceViews_;
    std::shared_ptr<JigsawArgument> argument_;
    // The menu's opening until it has been removed: a second tap or key press
    // while it loads or shows opens no second menu.
    ViewBuilderPtr menu_;
    AutoSave* autoSave_ = nullptr; // a child
    // Set by the first move that finds the game complete: when the effects of
    // the last two moves overlap, both end on a complete board, and the result
    // sequence must run only once.
    bool resultStarted_ = false;
    // From the end of the start or restore pipeline until the screen begins to go.
    bool started_ = false;
};
