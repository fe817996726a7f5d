#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// Drives the frame loop in the app from a precise timer at the loop's target
// frame rate. (The window's own frame signals stop when nothing animates, so
// they cannot drive the game.) It never asks the window to redraw: Qt Quick
// draws a frame when an item has changed, so a still screen costs nothing.
// With `quitAfterSeconds` > 0 the application quits once that much game time
// has passed, after running `beforeQuit`.
class FrameDriver : public QObject {
    Q_OBJECT

public:
    enum class Pace {
        // Each frame steps by the real time elapsed.
        RealTime,
        // Each frame steps by 1 / target frame rate, with no wait in between,
        // for tests and benchmarks; events are still delivered between frames.
        Unthrottled,
    };

    FrameDriver(Pace pace, float quitAfterSeconds, std::function<void()> beforeQuit = nullptr,
                QObject* parent = nullptr);

    void Start();

private:
    void Tick();
    void FollowPace();

    Pace pace_;
    float quitAfterSeconds_;
    std::function<void()> beforeQuit_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    int intervalMs_ = -1;
};
