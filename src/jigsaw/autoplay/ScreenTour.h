#pragma once

#include "jigsaw/autoplay/AutoPlayer.h"
#include "jigsaw/autoplay/SyntheticPointer.h"
#include "jigsaw/autoplay/TourSteps.h"
#include "platform/routine/Routine.h"

#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <functional>

class BaseView;
class QQuickItem;

// The demo from the start: the scripted player walks the screens with real
// taps on what it finds by object name. The first-run game, if the boot opens
// one, gets a few moves and is left through the menu; then a category (the
// one named, else the first; its pictures downloaded first by its Download
// button when they are missing), after a look into "My pictures" (scrolled
// to, opened and left by its back button), its first puzzle, the first pattern, Play
// (or Resume for a saved game), a few moves, and home through the menu. A game
// left so has its start animation tapped short, its moves made with the
// tray's edge filter tapped on, and the menu's edge switch turned off again
// before home.
// Told to solve, it plays that game to the end instead and goes through the
// completion: the prompts, the result screen, the rate-me questions when they
// come, then Next to the following puzzle, solved as well, and home from the
// bar (home at once when the puzzle is the last of its category); an ad over
// a bar is closed by its close control first. With the
// debug console available it ends by asking the rate-me questions from there.
class ScreenTour {
public:
    using Action = std::function<void()>;

    // `category` is the shown name of the category to visit (empty: the first).
    // `onDone` runs once the tour is back home, `onGaveUp` when something it
    // needs is not to be found; the log says what.
    ScreenTour(
        QQuickWindow* window, AutoPlayer::Mode mode, QString category, bool solve, Action onDone, Action onGaveUp);
    ~ScreenTour();

private:
    Routine Walk();
    Routine VisitCategory(bool& ok);
    // Scrolls the categories screen down to "My pictures", opens it, looks and comes back.
    Routine VisitMyPictures(bool& ok);
    // Waits until the categories screen's `entry` has faded in (or is gone).
    Routine FadeIn(QPointer<QQuickItem> entry);
    // Taps the category button of `entry` (`name` in the log, `shownAs` in a
    // give-up) and waits for the screen of `className` it opens, `what` in a give-up.
    Routine OpenEntry(QPointer<QQuickItem> entry, QString name, QString shownAs, const char* className,
        const char* what, QPointer<BaseView>& opened, bool& ok);
    // Drags the categories list up by a screen part, as a finger does, and lets it settle.
    Routine ScrollCategories(QPointer<BaseView> home);
    // The entry named `name` on the categories screen when it lies wholly in the list's window.
    QQuickItem* FindShownEntry(BaseView* home, const QString& name) const;
    // Logs the progress the first puzzle's entry shows.
    Routine LookAtProgress(QPointer<BaseView> category);
    Routine Download(QQuickItem* entry, bool& ok);
    Routine PlayAndLeave(bool& ok);
    // Taps the play screen's start animation short, if it is still playing.
    Routine SkipStartAnimation();
    // The wheel zooms the board in before the moves (the player pans to its
    // targets); a double tap on empty space fits the board again after them.
    Routine ZoomIn(QPointer<BaseView> screen);
    Routine FitBoard(QPointer<BaseView> screen, bool& ok);
    // Lets the scripted player play `screen` until it is done (`maxDrops` drops
    // at most, 0 for no limit); `player` is that player, or nothing without a play screen.
    Routine Play(QPointer<BaseView> screen, int maxDrops, QPointer<AutoPlayer>& player, bool& ok);
    // The first pattern the dialog lists, once its row has been laid out;
    // already chosen, it is left as it is (a chosen toggle takes no tap).
    Routine PickFirstPattern(QPointer<BaseView> dialog, bool& ok);
    // The category's game to its end, then the next puzzle's, and home.
    Routine PlayToTheEnd(bool& ok);
    // Waits for a play screen other than `finished` and solves its puzzle; `screen` is that play screen.
    Routine Solve(QPointer<BaseView> finished, QPointer<BaseView>& screen, bool& ok);
    // Solve, then through the completion to the next-action bar, `bar`, with any ad over it closed.
    Routine SolveToTheBar(QPointer<BaseView> finished, QPointer<BaseView>& screen, QPointer<BaseView>& bar, bool& ok);
    // From the solved board to the next-action bar: taps the prompts away,
    // reads the result screen and answers the rate-me questions if they come.
    Routine ThroughResult(bool& ok);
    // Logs the times the result screen shows: the best before as it first
    // shows, then both once the counting is over.
    Routine ReadResult(QPointer<BaseView> result, bool& ok);
    // Taps Home on `from` (the next-action bar or the in-game menu) and waits for the categories screen.
    Routine GoHome(QPointer<BaseView> from, bool& ok);
    // The rate-me question answered with its positive answer, then the thanks
    // closed with "Not now": the store page opens only from the rate button,
    // which the tour leaves alone, so no link leaves the game.
    Routine AnswerRateMe(bool& ok);
    // A long press in the corner opens the console; its Run of the rate-me
    // command, then Close, and the questions are answered.
    Routine AskRateMeFromConsole(bool& ok);
    QQuickItem* FindCategoryEntry() const;
    void GiveUp(const QString& what);

    QPointer<QQuickWindow> window_;
    AutoPlayer::Mode mode_;
    QString category_;
    bool solve_ = false;
    Action onDone_;
    Action onGaveUp_;
    SyntheticPointer pointer_;
    TourSteps steps_;
    RoutineHandle walk_;
};
