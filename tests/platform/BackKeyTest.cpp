#include "InputTest.h"

#include "platform/component/Component.h"
#include "platform/input/BackKey.h"

#include <QKeyEvent>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Notes the frames in which its update saw the back key go down, as a view does.
class BackKeyWatcher : public Component {
public:
    std::vector<int> frames;

protected:
    void Update() override
    {
        if (BackKey::WentDown())
            frames.push_back(FrameLoop::Instance().Clock().FrameCount());
    }
};

// Sees the key events the game's input lets through to Qt Quick.
class KeySpy : public QObject {
public:
    std::vector<int> pressed;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            pressed.push_back(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

class BackKeyTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // Filters run newest first: installed before the input, the spy sees what it passes on.
        input.Detach();
        QuickWindow()->installEventFilter(&spy);
        input.Attach(QuickWindow());
        watcher = CreateComponent<BackKeyWatcher>(Root());
        RunFrames(2);
    }

    KeySpy spy;
    BackKeyWatcher* watcher = nullptr;
};

TEST_F(BackKeyTest, APressShowsInExactlyTheNextFrame)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Back");
        watcher->frames.clear();
        const int pressedIn = Frame();
        TapKey(QuickWindow(), key);
        EXPECT_FALSE(BackKey::WentDown()) << "not before the next frame runs";
        RunFrames(3);
        EXPECT_THAT(watcher->frames, ElementsAre(pressedIn + 1));
    }
    EXPECT_THAT(spy.pressed, IsEmpty()) << "the game takes the back key";
}

TEST_F(BackKeyTest, RepeatsAndOtherKeysAreNoPress)
{
    TapKey(QuickWindow(), Qt::Key_Escape, true);
    TapKey(QuickWindow(), Qt::Key_A);
    TapKey(QuickWindow(), Qt::Key_Backspace);
    RunFrames(2);
    EXPECT_THAT(watcher->frames, IsEmpty());
    EXPECT_THAT(spy.pressed, ElementsAre(Qt::Key_A, Qt::Key_Backspace));

    // Two presses before a frame are one press in it; a press in each of two frames shows in both.
    TapKey(QuickWindow(), Qt::Key_Escape);
    TapKey(QuickWindow(), Qt::Key_Escape);
    const int first = Frame() + 1;
    Step();
    TapKey(QuickWindow(), Qt::Key_Escape);
    RunFrames(2);
    EXPECT_THAT(watcher->frames, ElementsAre(first, first + 1));
}

TEST_F(BackKeyTest, SuspendedInputLeavesTheBackKeyToQtQuick)
{
    input.SetSuspended(true);
    TapKey(QuickWindow(), Qt::Key_Escape);
    RunFrames(2);
    EXPECT_THAT(watcher->frames, IsEmpty());
    EXPECT_THAT(spy.pressed, ElementsAre(Qt::Key_Escape));
}

// A press from an earlier window (or test) never shows up after the clock restarts.
TEST_F(BackKeyTest, AttachingForgetsAnEarlierPress)
{
    TapKey(QuickWindow(), Qt::Key_Escape);
    const int shownIn = Frame() + 1;
    Loop().Reset();
    input.Attach(QuickWindow());
    watcher = CreateComponent<BackKeyWatcher>(Root());
    RunFrames(shownIn + 1);
    EXPECT_THAT(watcher->frames, IsEmpty());
}

} // namespace
