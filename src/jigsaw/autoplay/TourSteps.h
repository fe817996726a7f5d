#pragma once

#include "jigsaw/autoplay/SyntheticPointer.h"
#include "platform/routine/Routine.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <functional>

class BaseView;
class QQuickItem;

// How long the tour waits, in game seconds.
namespace TourTiming {
// A screen or a button may take this long to show up before the tour gives up.
inline constexpr float kAppearSeconds = 20.0f;
// Between a screen's arrival and the tap, as a player looks before tapping.
inline constexpr float kLookSeconds = 0.3f;
inline constexpr float kPollSeconds = 0.1f;
} // namespace TourTiming

// The steps each part of the tour is made of: waiting for a screen to open
// and settle, waiting for a tappable item and tapping its centre, pressing
// back, and giving up with what was missing. Routines take their inputs by
// value, as a routine outlives the expression that starts it; what they write
// (`view`, `ok`) belongs to the routine that awaits them.
class TourSteps {
public:
    using GiveUpAction = std::function<void(const QString&)>;
    // Whether a tap first waits until the window has drawn: only a drawn frame
    // has the layout's positions, and a player taps what the screen shows.
    enum class TapTiming { AtOnce, OnceDrawn };

    TourSteps(QQuickWindow* window, SyntheticPointer& pointer, GiveUpAction giveUp, TapTiming timing);
    ~TourSteps();
    TourSteps(const TourSteps&) = delete;
    TourSteps& operator=(const TourSteps&) = delete;

    void GiveUp(const QString& what) const;

    // Waits until the view of class `className` is open and its appearance is
    // over; `view` is left empty when it does not come.
    Routine WaitForView(const char* className, QPointer<BaseView>& view);
    // Whether `view` opened; if not, the tour gives up saying that `what` did not open.
    bool Opened(const QPointer<BaseView>& view, const char* what, bool& ok);
    // Waits for the tappable item `objectName` on `view` and taps its centre.
    Routine TapOn(QPointer<BaseView> view, QString objectName, bool& ok);
    // Taps `objectName` on `from`, then waits for the view of class `className`
    // it opens into `opened`, giving up saying that `what` did not open.
    Routine TapToOpen(QPointer<BaseView> from, QString objectName, const char* className, const char* what,
        QPointer<BaseView>& opened, bool& ok);
    // Taps the item's centre where the window last drew it.
    Routine Tap(QQuickItem* item);
    // A tap on an item outside the game's canvas (the debug console's).
    Routine TapInWindow(QQuickItem* item);
    Routine PressBack();
    // Waits until `view` has gone through its disappearance, so the next tap reaches what lies under it.
    Routine WaitUntilClosed(QPointer<BaseView> view);
    // An ad opened over the screen is closed by its close control once that
    // appears, giving up when it does not; with no ad open there is nothing to do.
    Routine CloseAd(bool& ok);
    // Asks the window to draw and waits until it has.
    Routine Drawn();

private:
    // Where the item lies: on the game's canvas, or straight on the window.
    enum class Layer { Canvas, Window };
    Routine TapCentre(QQuickItem* item, Layer layer);

    QPointer<QQuickWindow> window_;
    SyntheticPointer& pointer_;
    GiveUpAction giveUp_;
    TapTiming timing_;
    QMetaObject::Connection drawnConnection_;
    int framesDrawn_ = 0;
};
