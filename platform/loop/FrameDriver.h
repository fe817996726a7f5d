#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QQuickWindow;

// Drives the frame loop in the app: a precise timer at the loop's target frame
// rate steps it by the real time elapsed, then asks the window to redraw. (The
// window's own frame signals stop when nothing animates, so they cannot drive
// the game.) With `quitAfterSeconds` > 0 the application quits once that much
// game time has passed, after running `beforeQuit`.
class FrameDriver : public QObject {
    Q_OBJECT

public:
    FrameDriver(QQuickWindow* window, float quitAfterSeconds, std::function<void()> beforeQuit = nullptr,
                QObject* parent = nullptr);

    void Start();

private:
    void Tick();
    void FollowTargetFrameRate();

    QPointer<QQuickWindow> window_;
    float quitAfterSeconds_;
    std::function<void()> beforeQuit_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    int frameRate_ = 0;
};
