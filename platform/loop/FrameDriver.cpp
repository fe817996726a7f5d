#include "platform/loop/FrameDriver.h"

#include "platform/loop/FrameLoop.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <algorithm>

namespace {

// A stall (a debugger, a slow disk) must not make the game leap ahead.
constexpr float kMaximumFrameSeconds = 1.0f / 3.0f;

} // namespace

FrameDriver::FrameDriver(QQuickWindow* window, float quitAfterSeconds, std::function<void()> beforeQuit,
                         QObject* parent)
    : QObject(parent)
    , window_(window)
    , quitAfterSeconds_(quitAfterSeconds)
    , beforeQuit_(std::move(beforeQuit))
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FrameDriver::Tick);
}

void FrameDriver::Start()
{
    FollowTargetFrameRate();
    elapsed_.start();
    timer_.start();
}

void FrameDriver::FollowTargetFrameRate()
{
    const int rate = std::max(1, FrameLoop::Instance().TargetFrameRate());
    if (rate == frameRate_)
        return;
    frameRate_ = rate;
    timer_.setInterval(std::max(1, 1000 / rate));
}

void FrameDriver::Tick()
{
    const float seconds = float(elapsed_.nsecsElapsed()) / 1e9f;
    elapsed_.restart();
    FrameLoop& loop = FrameLoop::Instance();
    loop.Step(std::min(seconds, kMaximumFrameSeconds));
    FollowTargetFrameRate();
    if (window_)
        window_->update();
    if (quitAfterSeconds_ > 0 && loop.Clock().Time() >= quitAfterSeconds_) {
        timer_.stop();
        if (beforeQuit_)
            beforeQuit_();
        QCoreApplication::quit();
    }
}
