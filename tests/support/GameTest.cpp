/*
 * Gives each test its own data folder, window, scene root and QML engine, and resets the
 * process-wide state that would otherwise leak between tests. Every way of passing time ends in
 * the two-argument Step, which delivers Qt events and waits for template loads before it advances
 * the frame loop. TearDown undoes the set-up in an order that follows who owns or uses what.
 */
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "framework/registry/CachingBridge.h"
#include "framework/registry/Ref.h"
#include "framework/runner/Runner.h"
#include "framework/runner/RunnerBridge.h"
#include "platform/component/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QThread>
#include <QThreadPool>

void GameTest::SetUp()
{
    dataFolder_ = std::make_unique<QTemporaryDir>();
    // A failure here skips the test body but not TearDown, which then resets pointers that are
    // still null.
    ASSERT_TRUE(dataFolder_->isValid());
    DataPaths::SetDataFolder(dataFolder_->path());
    Loop().Reset();
    Ref::Map().clear();
    Database::Clear();
    engine_ = std::make_unique<QQmlEngine>();
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(720, 1280);
    root_ = std::make_unique<QQuickItem>(window_->contentItem());
    root_->setSize({720, 1280});
    root_->setObjectName(QStringLiteral("Root"));
    Scene::Setup(engine_.get(), window_->contentItem());
    SetWorldRoot(root_.get());
}

void GameTest::TearDown()
{
    // Workers started by the test must end before the objects and folder they may use go away.
    QThreadPool::globalInstance()->waitForDone();
    Loop().Reset();
    // The root is a child of the window's content item: were the window destroyed first, it would
    // delete the root and root_ would delete it again.
    root_.reset();
    window_.reset();
    engine_.reset();
    Ref::Map().clear();
    Database::Clear();
    SetWorldRoot(nullptr);
    Scene::Setup(nullptr, nullptr);
    DataPaths::SetDataFolder(QString());
    dataFolder_.reset();
}

void GameTest::Step(float seconds, double realSeconds)
{
    QCoreApplication::processEvents();
    // Templates compile on Qt's loader thread: give it the real time it needs
    // (bounded), so a load started in one frame is done by the next.
    QElapsedTimer waited;
    waited.start();
    while (TemplateLoad::AnyLoading() && waited.elapsed() < 5000) {
        QThread::msleep(1);
        // Load results reach this thread as events, so sleeping alone would not end the wait.
        QCoreApplication::processEvents();
    }
    Loop().Step(seconds, realSeconds);
}

bool GameTest::WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    // Checked before the first frame, so a condition that already holds costs no step.
    while (!done()) {
        if (waited.elapsed() > 5000)
            return false;
        // Lets sockets and timers make progress for a moment, then one frame.
        QEventLoop pause;
        // Game time can outrun real time here: each pass pauses for about 1 ms but steps 1/60 s.
        QTimer::singleShot(1, &pause, &QEventLoop::quit);
        pause.exec();
        Step();
    }
    return true;
}

void GameTest::RunFrames(int frames, float secondsPerFrame)
{
    for (int i = 0; i < frames; ++i)
        Step(secondsPerFrame);
}

void GameTest::RunFor(float seconds, float secondsPerFrame)
{
    const double end = Loop().Clock().PreciseTime() + double(seconds);
    while (!Loop().Clock().HasReached(end))
        Step(secondsPerFrame);
}

QByteArray GameTest::ReadAll(const QString& path)
{
    QFile file(path);
    // An empty file gives an empty array, distinct from the marker for an unreadable one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void GameTest::WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

RunnerBridge* GameTest::AddRunner()
{
    return CreateComponent<RunnerBridge>(Root());
}

CachingBridge* GameTest::AddCaching()
{
    return CreateComponent<CachingBridge>(Root());
}

void GameTest::ShowOnTheDisplay()
{
    window_->resize(720, 1280);
    window_->show();
    QElapsedTimer waited;
    waited.start();
    while (!window_->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // Items scale about their centre by default; at 0.75 the left edge would move to x = 90.
    root_->setTransformOrigin(QQuickItem::TopLeft);
    // The smaller ratio keeps the whole canvas visible: a 720 x 960 window gives min(1, 0.75), so
    // the canvas covers 540 x 960.
    root_->setScale(std::min(window_->width() / 720.0, window_->height() / 1280.0));
}
