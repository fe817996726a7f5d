#include "platform/scene/HostWindow.h"
#include "render/RenderShot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPixmap>
#include <QQuickWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const QColor kHostColour(0x20, 0x20, 0x28);
const QColor kSceneColour(0xe0, 0x80, 0x40);

// Runs the event loop until `done` holds, for at most five seconds; whether it does.
bool Until(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

// What the display shows of the window, children included.
QImage OnTheScreen(QWindow& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

// The keys a window is sent, in order, pressed (positive) or released (negative).
class KeyLog : public QObject {
public:
    std::vector<int> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            keys.push_back(event->type() == QEvent::KeyPress ? key : -key);
        }
        return QObject::eventFilter(watched, event);
    }
};

void SendKey(QWindow& window, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

class Nothing : public ::testing::Test {};
using RenderCheckHostWindow = OnTheDisplay<Nothing>;

} // namespace

TEST_F(RenderCheckHostWindow, ShowsItsColourAtOnceThenTheEmbeddedSceneFillingItAsItResizes)
{
    HostWindow host(kHostColour, QSize(200, 300));
    ASSERT_TRUE(Until([&] { return host.isExposed(); }));
    QImage shot;
    ASSERT_TRUE(Until([&] {
        shot = OnTheScreen(host);
        return ShareOf(shot, shot.rect(), kHostColour, 4) > 0.99;
    })) << "the host shows its colour before any scene";

    QQuickWindow scene;
    scene.setColor(kSceneColour);
    scene.setTitle(QStringLiteral("Scene"));
    host.Embed(&scene);
    host.resize(320, 480);
    ASSERT_TRUE(Until([&] { return scene.isExposed() && scene.size() == host.size(); }));
    EXPECT_EQ(scene.position(), QPoint(0, 0));
    EXPECT_EQ(host.title(), QStringLiteral("Scene"));
    EXPECT_TRUE(Until([&] {
        shot = OnTheScreen(host);
        return shot.size() == QSize(320, 480) && ShareOf(shot, shot.rect(), kSceneColour, 4) > 0.99;
    })) << "the scene covers the whole host";
    SaveArtifact(shot, QStringLiteral("host-window.png"));
}

// The window system gives the keyboard to the top-level window, the host: the
// keys it gets (the back key, the debug console's) are the scene's.
TEST_F(RenderCheckHostWindow, TheKeysTheHostGetsGoToTheEmbeddedScene)
{
    HostWindow host(kHostColour, QSize(200, 300));
    SendKey(host, Qt::Key_Escape); // nothing embedded yet: the key goes nowhere
    QQuickWindow scene;
    KeyLog log;
    scene.installEventFilter(&log);
    host.Embed(&scene);
    SendKey(host, Qt::Key_F1);
    SendKey(host, Qt::Key_Escape);
    EXPECT_EQ(log.keys, (std::vector<int>{Qt::Key_F1, -Qt::Key_F1, Qt::Key_Escape, -Qt::Key_Escape}));
}
