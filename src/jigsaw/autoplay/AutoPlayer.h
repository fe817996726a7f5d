#pragma once

#include "jigsaw/autoplay/SyntheticPointer.h"
#include "platform/component/Component.h"

#include <QPointer>
#include <QVector2D>

#include <optional>
#include <vector>

class BaseView;
class JigsawView;
class PieceView;

// The scripted player, the game's demo mode: once its play screen accepts
// input it solves the puzzle with real pointer gestures only (press on a tray
// piece, pull it up out of the tray, carry it, let go), then taps through the
// completion screens and leaves by the home button, closing an ad over the
// bar by its close control first. In link mode it first
// lays pieces down next to true neighbours lying in the free area, so groups
// form there, and carries a group to the board once it is big enough or the
// free area is full. It plays whatever the tray shows: when the tray's edge
// filter hides every piece left, it taps the filter's control off, and it
// never lays a piece over that control. A zoomed play area is panned to what
// it is about to touch, or fitted by a double tap (always before link moves).
// In a rotating game it taps a piece or group before
// carrying it until it shows the turn the move needs: upright for the board,
// the neighbour's turn beside a neighbour; a piece laid apart keeps its turn.
class AutoPlayer : public Component {
    Q_OBJECT

public:
    enum class Mode { Place, Link };

    // "" and "place" place every piece directly, "link" forms groups first; nothing for another text.
    static std::optional<Mode> ParseMode(const QString& text);
    // A player on `view` (its child, living as long as the view); it starts
    // playing in the first frame in which the view accepts input.
    static AutoPlayer* Attach(JigsawView* view, Mode mode);

    Mode GetMode() const { return mode_; }
    // Pieces a group needs in link mode before it is carried to the board.
    int groupSize = 3;
    // Frames a carry from the pick-up to the drop point takes.
    int carryFrames = 12;
    // Seconds of rest after each drop, for the move's slides to settle.
    float restSeconds = 0.25f;
    // Stop after this many drops (0: play to the end).
    int maxDrops = 0;
    // Tap through the completion screens and press home (off: stop at the last piece).
    bool leaveResult = true;

    int Drops() const { return drops_; }
    // Every piece has been placed.
    bool IsSolved() const;
    // The routine has ended: solved and, when asked, out of the completion screens, or stopped.
    bool IsDone() const { return done_; }
    // The routine has ended with the puzzle unsolved because gesture after
    // gesture failed, or solved with an ad over the bar that offered no close control.
    bool GaveUp() const { return gaveUp_; }

protected:
    void Start() override;

private:
    Routine Play();
    // Waits until no piece has moved for a frame (a few seconds at most).
    Routine Settle();
    Routine PlayPlace(bool& moved);
    Routine PlayLink(bool& moved);
    Routine LeaveResult();
    // Taps the close control of the ad `ad` once it appears and waits until the ad has gone.
    Routine CloseAd(QPointer<BaseView> ad);
    // Takes a tray piece out, turned to `turn`, and drops it so it ends at `target` (world).
    Routine MoveTrayPiece(PieceView* piece, QVector2D target, int turn, bool& moved);
    // Taps the piece (in the tray, or a piece of its free group) until its group
    // shows `turn`; `turned` says whether it got there.
    Routine TurnTo(PieceView* piece, bool fromTray, int turn, bool& turned);
    // Picks a free group up by one of its pieces and drops its root at `target`.
    Routine MoveFreeGroup(PieceView* root, QVector2D target, bool& moved);
    // With the pointer down on the group, pulls straight up until its drag has
    // begun (and, for a tray piece, until it has left the tray).
    // Presses at `grab` (world), pulls until the drag has begun and carries the group
    // to `target`; `carried` stays false when the drag never began (the press is let go).
    Routine PressAndCarry(PieceView* root, QVector2D grab, bool fromTray, QVector2D target, bool& carried);
    Routine Pull(PieceView* root, bool fromTray, bool& began);
    // Carries the held group so its root ends at `target`, then lets go.
    Routine CarryAndDrop(PieceView* root, QVector2D target);
    // A horizontal drag along the tray that scrolls it by about `distance` world units.
    Routine ScrollTray(float distance);
    // Taps the tray's edge filter off when it hides every piece the tray still holds.
    Routine ShowHiddenTrayPieces();
    Routine Tap(QVector2D world);
    // Brings the piece's cell (and, for a free group, the group) into the zoomed
    // play area's view: pans there when it fits at this zoom, else fits the board.
    Routine ShowOnScreen(PieceView* piece, bool fromTray);
    // Zoom 1 by a double tap on empty space, for moves whose spots assume the fitted board.
    Routine FitBoard();
    // Whether a press at `world` reaches the empty zoomed play area (not a piece).
    bool IsEmptySpace(QVector2D world) const;

    bool AcceptsInput() const;
    // What the player starts from, for the log.
    void LogStart() const;
    QVector2D CellWorld(PieceView* piece) const;
    // World positions of every piece, in grid order.
    std::vector<QVector2D> PiecePositions() const;
    // Tray pieces whose slots lie on screen and that a press reaches, in slot order.
    std::vector<PieceView*> ReachableTrayPieces() const;
    // The roots of the groups lying in the free area, the largest first.
    std::vector<PieceView*> FreeRoots() const;
    // A point on one of the group's pieces where a press reaches that group; nothing if covered.
    std::optional<QVector2D> GrabPoint(PieceView* root) const;
    // Whether a press at the tray piece reaches the tray and not a piece lying over it.
    bool IsTrayPieceReachable(PieceView* piece) const;
    // Where a piece may rest in the free area with the pointer kept above the tray.
    bool IsRestingSpot(PieceView* piece, QVector2D world) const;
    // World height from the tray piece's centre down to the finger once it is lifted.
    float PointerReach(PieceView* piece) const;
    float LowestRestingY(PieceView* piece) const;
    bool IsSpotClear(QVector2D world, float size) const;
    // The tray's edge filter control; nothing on a play screen without one.
    QQuickItem* EdgeFilterControl() const;
    // Where the tray piece joins a free neighbour (world), and the turn it must show there.
    struct LinkPlace {
        QVector2D spot;
        int turn = 0;
    };
    std::optional<LinkPlace> LinkSpot(PieceView* piece) const;
    std::optional<QVector2D> ParkingSpot(PieceView* piece) const;

    QPointer<JigsawView> view_;
    Mode mode_ = Mode::Place;
    std::optional<SyntheticPointer> pointer_;
    int drops_ = 0;
    bool done_ = false;
    bool gaveUp_ = false;
};
