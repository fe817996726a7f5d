#include "platform/loop/FrameDriver.h"

#include "platform/loop/FrameLoop.h"
#include "platform/net/HttpGet.h"
#include "platform/scene/TemplateLoad.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>

namespace {

// A stall (a debugger, a slow disk) must not make the game leap ahead.
constexpr float kMaximumFrameSeconds = 1.0f / 3.0f;

int FrameRate()
{
    return std::max(1, FrameLoop::Instance().TargetFrameRate());
}

// Work the game waits for outside its frames: layouts compiling, files read by workers, downloads.
bool BackgroundWorkInFlight()
{
    return TemplateLoad::AnyLoading() || QThreadPool::globalInstance()->activeThreadCount() > 0
        || HttpGet::AnyInFlight();
}

} // namespace

FrameDriver::FrameDriver(Pace pace, float quitAfterSeconds, std::function<void()> beforeQuit, QObject* parent)
    : QObject(parent)
    , pace_(pace)
    , quitAfterSeconds_(quitAfterSeconds)
    , beforeQuit_(std::move(beforeQuit))
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FrameDriver::Tick);
}

void FrameDriver::Start()
{
    FollowPace();
    elapsed_.start();
    timer_.start();
}

void FrameDriver::FollowPace()
{
    // Unthrottled frames still wait at the target rate while background work
    // is in flight, so game time does not outrun a load as it never would in
    // a real-time run.
    const bool waits = pace_ == Pace::RealTime || BackgroundWorkInFlight();
    const int interval = waits ? std::max(1, 1000 / FrameRate()) : 0;
    if (interval == intervalMs_)
        return;
    intervalMs_ = interval;
    timer_.setInterval(interval);
}

void FrameDriver::Tick()
{
    FrameLoop& loop = FrameLoop::Instance();
    if (pace_ == Pace::Unthrottled) {
        const float step = 1.0f / float(FrameRate());
        loop.Step(step, step);
    } else {
        const double seconds = double(elapsed_.nsecsElapsed()) / 1e9;
        elapsed_.restart();
        loop.Step(std::min(float(seconds), kMaximumFrameSeconds), seconds);
    }
    FollowPace();
    if (quitAfterSeconds_ > 0 && loop.Clock().Time() >= quitAfterSeconds_) {
        timer_.stop();
        if (beforeQuit_)
            beforeQuit_();
        QCoreApplication::quit();
    }
}
