#include "support/GameTest.h"

#include "framework/helpers/TimeSpanExtension.h"
#include "platform/component/Component.h"
#include "platform/loop/FrameDriver.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// Frames the real driver draws in a shown window on a virtual display, over
// real seconds of a running event loop. (Under the offscreen platform nothing
// is drawn either way, so only a real display can tell.)
class IdleFrames : public GameTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb")
            GTEST_SKIP() << "frame counts need a real display (xcb), not "
                         << QGuiApplication::platformName().toStdString();
        GameTest::SetUp();
        QQmlComponent text(&Engine());
        text.setData("import QtQuick\nText { font.pixelSize: 48; text: \"0s\" }", QUrl());
        label_ = qobject_cast<QQuickItem*>(text.create());
        ASSERT_TRUE(label_) << text.errorString().toStdString();
        label_->setParentItem(Root());
        label_->setParent(Root());
        owner_ = CreateComponent<Component>(Root());

        QQuickWindow* window = QuickWindow();
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++swapped_; }, Qt::DirectConnection);
        window->show();
        QElapsedTimer waited;
        waited.start();
        while (!window->isExposed() && waited.elapsed() < 5000)
            RunEventLoop(10);
        driver_ = std::make_unique<FrameDriver>(FrameDriver::Pace::RealTime, 0.0f);
        driver_->Start();
        // The first frames after showing the window are drawn whatever the game does.
        RunEventLoop(500);
    }

    void TearDown() override
    {
        driver_.reset();
        if (QGuiApplication::platformName() == u"xcb")
            GameTest::TearDown();
    }

    static void RunEventLoop(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Frames swapped while the event loop runs for `milliseconds`.
    int FramesOver(int milliseconds)
    {
        swapped_ = 0;
        RunEventLoop(milliseconds);
        return swapped_;
    }

    // The play screen's header in small: the time played, shown once a second.
    Routine ShowTimePlayed()
    {
        for (int second = 1;; ++second) {
            const WaitSeconds interval(1.0f);
            co_await interval;
            label_->setProperty("text", DisplayString(float(second)));
        }
    }

    QQuickItem* label_ = nullptr;
    Component* owner_ = nullptr;
    std::unique_ptr<FrameDriver> driver_;
    std::atomic<int> swapped_ = 0;
};

TEST_F(IdleFrames, AScreenWhoseOnlyChangeIsATimeLabelDrawsAboutOnceASecond)
{
    owner_->StartRoutine(ShowTimePlayed());
    const int frames = FramesOver(3000);
    EXPECT_GE(frames, 2) << "each new time is drawn";
    EXPECT_LE(frames, 6) << "the clock keeps stepping at 60 a second, but nothing else is drawn";
}

TEST_F(IdleFrames, AMovingItemIsDrawnEveryFrameWhileItMoves)
{
    DoMove(label_, {200.0f, -300.0f}, 1.0f);
    EXPECT_GE(FramesOver(1000), 15);
    RunEventLoop(200);
    EXPECT_LE(FramesOver(1000), 2) << "still again once the tween has ended";
}

} // namespace
