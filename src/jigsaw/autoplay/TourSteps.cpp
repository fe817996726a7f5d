/*
 * Turns the tour's steps into coroutines that poll in short waits of game time and act by posting
 * input. The outcome travels through the references the awaiting routine passes in: TapToOpen runs
 * TapOn and then WaitForView, CloseAd runs TapOn and then WaitUntilClosed, and both stop early
 * when `ok` comes back false. A tap on either layer ends in TapCentre, which can first wait on the
 * frame count that the window's signal keeps. Giving up only reports, so a caller has to test `ok`
 * or the view before its next step.
 */
#include "jigsaw/autoplay/TourSteps.h"

#include "jigsaw/autoplay/OpenViews.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "services/ads/HouseAdView.h"
#include "views/core/BaseView.h"
#include "views/core/Views.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

using TourTiming::kAppearSeconds;
using TourTiming::kLookSeconds;
using TourTiming::kPollSeconds;

namespace {

// Frames a drawing asked for may take to come (they come at the real rate while the window draws).
constexpr int kDrawnFrames = 600;

} // namespace

TourSteps::TourSteps(QQuickWindow* window, SyntheticPointer& pointer, GiveUpAction giveUp, TapTiming timing)
    : window_(window)
    , pointer_(pointer)
    , giveUp_(std::move(giveUp))
    , timing_(timing)
{
    // The window may swap frames on its render thread; naming it as the context brings the count
    // to the window's own thread.
    drawnConnection_ = QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++framesDrawn_; });
}

TourSteps::~TourSteps()
{
    // The lambda holds a bare `this`, and the window can outlive these steps.
    QObject::disconnect(drawnConnection_);
}

void TourSteps::GiveUp(const QString& what) const
{
    if (giveUp_)
        giveUp_(what);
}

Routine TourSteps::WaitForView(const char* className, QPointer<BaseView>& view)
{
    for (float waited = 0; waited < kAppearSeconds; waited += kPollSeconds) {
        view = OpenViews::Find(window_->contentItem(), className);
        if (view && !OpenViews::IsArriving(view)) {
            const WaitSeconds look(kLookSeconds);
            co_await look;
            // The view can be destroyed during the look; the search then goes on with the time
            // left.
            if (view)
                co_return;
        }
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // A view found but still arriving at the deadline would otherwise count as opened.
    view = nullptr;
}

bool TourSteps::Opened(const QPointer<BaseView>& view, const char* what, bool& ok)
{
    ok = view != nullptr;
    if (!ok)
        GiveUp(QStringLiteral("the %1 did not open").arg(QLatin1String(what)));
    return ok;
}

Routine TourSteps::TapOn(QPointer<BaseView> view, QString objectName, bool& ok)
{
    ok = false;
    for (float waited = 0; waited < kAppearSeconds && view; waited += kPollSeconds) {
        if (QQuickItem* item = OpenViews::FindTappable(view, objectName)) {
            Log::Info(u"Tour taps {0}", objectName);
            Routine tap = Tap(item);
            co_await tap;
            ok = true;
            co_return;
        }
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    // Reached after about 200 polls (20 s / 0.1 s), or sooner when the view is destroyed.
    GiveUp(QStringLiteral("no %1 to tap").arg(objectName));
}

Routine TourSteps::TapToOpen(QPointer<BaseView> from, QString objectName, const char* className, const char* what,
    QPointer<BaseView>& opened, bool& ok)
{
    Routine tap = TapOn(from, objectName, ok);
    co_await tap;
    // TapOn has already given up here, so there is no second report.
    if (!ok)
        co_return;
    Routine open = WaitForView(className, opened);
    co_await open;
    Opened(opened, what, ok);
}

Routine TourSteps::Tap(QQuickItem* item)
{
    return TapCentre(item, Layer::Canvas);
}

Routine TourSteps::TapInWindow(QQuickItem* item)
{
    return TapCentre(item, Layer::Window);
}

Routine TourSteps::TapCentre(QQuickItem* item, Layer layer)
{
    // The item can be deleted while the draw is awaited.
    const QPointer<QQuickItem> target = item;
    if (timing_ == TapTiming::OnceDrawn) {
        Routine drawn = Drawn();
        co_await drawn;
    }
    if (!target)
        co_return;
    const QVector2D centre = layer == Layer::Canvas
        ? WorldPosition(target)
        : pointer_.WorldPoint(target->mapToScene({target->width() / 2, target->height() / 2}));
    pointer_.Press(centre);
    // Press and release go out a frame apart, so that the game handles the press first.
    const NextFrame pressed;
    co_await pressed;
    pointer_.Release(centre);
    const NextFrame released;
    co_await released;
}

Routine TourSteps::PressBack()
{
    Log::Info(u"Tour presses back");
    if (window_) {
        QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    }
    const NextFrame pressed;
    co_await pressed;
}

Routine TourSteps::WaitUntilClosed(QPointer<BaseView> view)
{
    // Running out of time here ends the wait silently, without giving up.
    for (float waited = 0; view && Views::FindBuilder(view) && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
}

Routine TourSteps::CloseAd(bool& ok)
{
    ok = true;
    const ViewBuilderPtr ad = Views::FindBuilder(QString::fromUtf8(HouseAdView::kViewName));
    if (!ad)
        co_return;
    // The ad's view may still be on its way in.
    for (float waited = 0; !ad->view && !ad->removing && waited < kAppearSeconds; waited += kPollSeconds) {
        const WaitSeconds poll(kPollSeconds);
        co_await poll;
    }
    const QPointer<BaseView> view = ad->view.data();
    // An ad already leaving, or one that never came, leaves `ok` true.
    if (ad->removing || !view)
        co_return;
    Log::Info(u"Tour closes the ad");
    Routine close = TapOn(view, QStringLiteral("AdCloseButton"), ok);
    co_await close;
    if (!ok)
        co_return;
    Routine gone = WaitUntilClosed(view);
    co_await gone;
}

Routine TourSteps::Drawn()
{
    const int before = framesDrawn_;
    if (window_)
        window_->update();
    // A swap counted after the request ends the wait; a window that does not draw ends it after
    // 600 frames.
    for (int frame = 0; window_ && framesDrawn_ == before && frame < kDrawnFrames; ++frame) {
        const NextFrame next;
        co_await next;
    }
}
