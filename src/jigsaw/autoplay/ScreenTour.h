#pragma once

#include "jigsaw/autoplay/AutoPlayer.h"
#include "jigsaw/autoplay/SyntheticPointer.h"
#include "platform/routine/Routine.h"

#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <functional>
#include <optional>

class BaseView;
class QQuickItem;

// The demo from the start: the scripted player walks the screens with real
// taps on what it finds by object name. The first-run game, if the boot opens
// one, gets a few moves and is left through the menu; then a category (the
// one named, else the first; its pictures downloaded first by its Download
// button when they are missing), its first puzzle, the first pattern, Play
// (or Resume for a saved game), a few moves, and home through the menu.
class ScreenTour {
public:
    using Action = std::function<void()>;

    // `category` is the shown name of the category to visit (empty: the first).
    // `onDone` runs once the tour is back home, `onGaveUp` when something it
    // needs is not to be found; the log says what.
    ScreenTour(QQuickWindow* window, AutoPlayer::Mode mode, QString category, Action onDone, Action onGaveUp);
    ~ScreenTour();

private:
    Routine Walk();
    Routine VisitCategory(bool& ok);
    // Logs the progress the first puzzle's entry shows.
    Routine LookAtProgress(const QPointer<BaseView>& category);
    Routine Download(QQuickItem* entry, bool& ok);
    Routine PlayAndLeave(bool& ok);
    // Waits until the view of class `className` is open and its appearance is over.
    Routine WaitForView(const char* className, QPointer<BaseView>& view);
    // Whether `view` opened; if not, the tour gives up saying that `what` did not open.
    bool Opened(const QPointer<BaseView>& view, const char* what, bool& ok);
    // Waits for the tappable item `objectName` on `view` and taps its centre.
    // The name is taken by value: callers pass temporaries, and a routine
    // outlives the expression that starts it.
    Routine TapOn(const QPointer<BaseView>& view, QString objectName, bool& ok);
    Routine Tap(QQuickItem* item);
    QQuickItem* FindCategoryEntry() const;
    void GiveUp(const QString& what);

    QPointer<QQuickWindow> window_;
    AutoPlayer::Mode mode_;
    QString category_;
    Action onDone_;
    Action onGaveUp_;
    std::optional<SyntheticPointer> pointer_;
    RoutineHandle walk_;
};
