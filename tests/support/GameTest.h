#pragma once

#include "platform/loop/FrameLoop.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class CachingBridge;
class RunnerBridge;

// Base fixture: a fresh temporary data folder, the frame loop back at frame 0,
// empty registries and database, and a window (never shown) whose content holds
// the scene root (720 x 1280, the world root), with a QML engine for templates.
// Time passes only through Step/RunFrames/RunFor; each step first delivers
// pending Qt events (queued calls) and lets template loads in progress finish,
// as the app's event loop does between frames on a fast device.
class GameTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    FrameLoop& Loop() { return FrameLoop::Instance(); }
    void Step(float seconds = 1.0f / 60.0f) { Step(seconds, seconds); }
    // A frame of `seconds` of game time after `realSeconds` of real time, as
    // the app's driver steps after a stall or a spell in the background.
    void Step(float seconds, double realSeconds);
    void RunFrames(int frames, float secondsPerFrame = 1.0f / 60.0f);
    void RunFor(float seconds, float secondsPerFrame = 1.0f / 60.0f);
    // Steps frames and delivers events (network, worker results) until `done`
    // holds; false after five seconds of real time.
    bool WaitFor(const std::function<bool()>& done);
    int Frame() { return Loop().Clock().FrameCount(); }
    float Time() { return Loop().Clock().Time(); }

    // The persistent runner and cache components, awake and registered.
    RunnerBridge* AddRunner();
    CachingBridge* AddCaching();

    QString DataFolder() const { return dataFolder_->path(); }
    // A whole file's bytes; "<missing>" when it cannot be read, so comparisons show why.
    static QByteArray ReadAll(const QString& path);
    // Writes `bytes` to `path`, creating its folder (a test's hand-made stored file).
    static void WriteAll(const QString& path, const QByteArray& bytes);
    QQuickItem* Root() const { return root_.get(); }
    QQuickWindow* QuickWindow() const { return window_.get(); }
    // Render checks, on a real display: shows the window at the reference
    // canvas's size, once exposed, with the canvas scaled to fit it.
    void ShowOnTheDisplay();
    QQmlEngine& Engine() { return *engine_; }

private:
    std::unique_ptr<QTemporaryDir> dataFolder_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> root_;
};
