/*
 * Tests the debug console from its registry of commands up to the overlay that edits and runs
 * them. Commands are registered under slash-separated paths, their fields are set by name, and a
 * run is queued and carried out in the next frame, so the tests step the frame loop before they
 * look at the results. SampleCommand notes what it saw on each run, while window events sent by
 * the fixture open and close the console. The registry is reached through static calls and shared
 * between tests, so the paths a test adds are remembered and taken out again in TearDown.
 */
#include "support/GameTest.h"

#include "platform/debug/DebugCommand.h"
#include "platform/debug/DebugConsole.h"
#include "platform/debug/DebugConsoleView.h"
#include "platform/input/PointerInput.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QPointingDevice>
#include <QTouchEvent>

#include <stdexcept>

namespace {

// A copy of the fields and the frame number at the moment Execute ran, so later edits to the
// command cannot change what a test compares.
struct RunRecord {
    int frame;
    bool anim;
    int count;
    float playedTime;
    QString label;
};

// A command with one field of each edited type, and one the console leaves out.
class SampleCommand : public DebugCommand {
    Q_OBJECT
    Q_PROPERTY(bool anim READ anim WRITE setAnim NOTIFY animChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(float playedTime READ playedTime WRITE setPlayedTime NOTIFY playedTimeChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QPointF spot READ spot WRITE setSpot)

public:
    bool anim() const { return anim_; }
    void setAnim(bool anim)
    {
        // An equal value returns early here and in the other setters that have a signal, so a
        // change signal means the field really changed.
        if (anim_ == anim)
            return;
        anim_ = anim;
        emit animChanged();
    }
    int count() const { return count_; }
    void setCount(int count)
    {
        if (count_ == count)
            return;
        count_ = count;
        emit countChanged();
    }
    float playedTime() const { return playedTime_; }
    void setPlayedTime(float playedTime)
    {
        if (playedTime_ == playedTime)
            return;
        playedTime_ = playedTime;
        emit playedTimeChanged();
    }
    QString label() const { return label_; }
    void setLabel(const QString& label)
    {
        if (label_ == label)
            return;
        label_ = label;
        emit labelChanged();
    }
    // Only the property's type matters: QPointF has no editor, so the getter returns a null point
    // and the setter drops its value.
    QPointF spot() const { return {}; }
    void setSpot(QPointF) {}

    void Execute() override
    {
        // The frame comes from the loop's clock at this moment, which is how a test tells a
        // deferred run from an immediate one.
        runs.push_back({FrameLoop::Instance().Clock().FrameCount(), anim_, count_, playedTime_, label_});
    }

    std::vector<RunRecord> runs;

signals:
    void animChanged();
    void countChanged();
    void playedTimeChanged();
    void labelChanged();

private:
    bool anim_ = false;
    int count_ = 0;
    // The overlay test expects this default and the next, 10 and AnimConfetti, in the text editors
    // before anything is edited.
    float playedTime_ = 10;
    QString label_ = QStringLiteral("AnimConfetti");
};

// A command without fields whose run fails, used to check that a failure is logged and does not
// stop the commands queued after it.
class ThrowingCommand : public DebugCommand {
    Q_OBJECT

public:
    void Execute() override { throw std::runtime_error("out of puzzles"); }
};

} // namespace

class DebugConsoleTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        DebugConsole::Reset();
    }
    void TearDown() override
    {
        // A path still taken would make the next test's registration fail, since the registry
        // keeps the first command of a path.
        for (const QString& path : registered_)
            DebugConsole::Unregister(path);
        DebugConsole::Reset();
        GameTest::TearDown();
    }

    // The raw pointer is taken before the command is moved into the registry, which owns it from
    // then on; callers read it but must not delete it. EXPECT is used because ASSERT cannot appear
    // in a function that returns a value.
    SampleCommand* AddSample(const QString& path)
    {
        auto command = std::make_unique<SampleCommand>();
        SampleCommand* raw = command.get();
        EXPECT_TRUE(DebugConsole::Register(path, std::move(command)));
        registered_ << path;
        return raw;
    }
    void Remember(const QString& path) { registered_ << path; }

    void SendKey(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(QuickWindow(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(QuickWindow(), &release);
    }
    void SendMouse(QEvent::Type type, QPointF at)
    {
        // After a release no button is held any more; for a press or a move the left one still is.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(QuickWindow(), &event);
    }
    void SendTouch(QEvent::Type type, QEventPoint::State state, QPointF at)
    {
        // Static because touch events refer to their device by pointer, and a begin and its end
        // must come from the same one. The point id 1 is likewise fixed, so both belong to one
        // finger.
        static QPointingDevice screen(QStringLiteral("test touch screen"), 4711, QInputDevice::DeviceType::TouchScreen,
            QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
        QTouchEvent event(type, &screen, Qt::NoModifier, {QEventPoint(1, state, at, at)});
        QCoreApplication::sendEvent(QuickWindow(), &event);
    }

    template <class T = QQuickItem>
    T* Item(const QString& name)
    {
        // The cast yields null both for a missing object and for one of another type.
        return qobject_cast<T*>(Scene::FindObject(name));
    }

private:
    QStringList registered_;
};

TEST_F(DebugConsoleTest, RegistryListsCommandsInOrderUnderTheirGroups)
{
    int built = 0;
    // The factory form counts its calls, to show below that registering and listing build nothing.
    ASSERT_TRUE(DebugConsole::Register(QStringLiteral("Tests/Zeta"), [&built] {
        ++built;
        return std::unique_ptr<DebugCommand>(std::make_unique<SampleCommand>());
    }));
    Remember(QStringLiteral("Tests/Zeta"));
    AddSample(QStringLiteral("Other Tests/Alpha"));
    ASSERT_TRUE(DebugConsole::Register<ThrowingCommand>(QStringLiteral("Tests/Beta")));
    Remember(QStringLiteral("Tests/Beta"));

    // A taken path keeps its first command.
    LogCapture log;
    EXPECT_FALSE(DebugConsole::Register<ThrowingCommand>(QStringLiteral("Tests/Zeta")));
    EXPECT_EQ(log.Texts(LogLevel::Warning), QStringList{"Debug command Tests/Zeta is already registered"});

    const QStringList paths = DebugConsole::Paths();
    // Commands registered elsewhere may come first, so the comparison starts at this test's first
    // path.
    const qsizetype first = paths.indexOf(QStringLiteral("Tests/Zeta"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(paths.mid(first), (QStringList{"Tests/Zeta", "Other Tests/Alpha", "Tests/Beta"}));

    // Factories run when the command is first needed, once.
    EXPECT_EQ(built, 0);
    DebugCommand* zeta = DebugConsole::Find(QStringLiteral("Tests/Zeta"));
    ASSERT_TRUE(qobject_cast<SampleCommand*>(zeta));
    EXPECT_EQ(DebugConsole::Find(QStringLiteral("Tests/Zeta")), zeta);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(zeta->path(), QStringLiteral("Tests/Zeta"));
    EXPECT_EQ(DebugConsole::Find(QStringLiteral("Tests/Nothing")), nullptr);

    struct PathParts {
        const char* path;
        const char* group;
        const char* name;
    };
    for (const PathParts& parts : {
             PathParts{"Jigsaw/Delete All Save", "Jigsaw", "Delete All Save"},
             PathParts{"Rate Me/Show Rate Me Dialog", "Rate Me", "Show Rate Me Dialog"},
             PathParts{"Cloud/Crash/Native", "Cloud/Crash", "Native"},
             PathParts{"Loose", "", "Loose"},
         }) {
        // The split is at the last slash: Cloud/Crash/Native gives Cloud/Crash and Native, and
        // Loose has no slash, so its group is empty.
        EXPECT_EQ(DebugConsole::GroupOf(QString::fromUtf8(parts.path)), QString::fromUtf8(parts.group));
        EXPECT_EQ(DebugConsole::NameOf(QString::fromUtf8(parts.path)), QString::fromUtf8(parts.name));
    }

    // The overlay's model: groups in order of first appearance, the commands of
    // each in registration order, only the editable fields.
    DebugConsole::SetAvailable(true);
    DebugConsoleView* view = DebugConsole::View();
    ASSERT_TRUE(view);
    QStringList shown;
    for (const QVariant& group : view->groups()) {
        const QVariantMap groupMap = group.toMap();
        if (!groupMap.value("name").toString().contains(u"Tests"))
            continue;
        for (const QVariant& command : groupMap.value("commands").toList()) {
            QStringList fields;
            for (const QVariant& field : command.toMap().value("fields").toList())
                fields << field.toMap().value("name").toString() + ":" + field.toMap().value("type").toString();
            shown << groupMap.value("name").toString() + " > " + command.toMap().value("name").toString() + " ("
                    + fields.join(u' ') + ")";
        }
    }
    // Beta moves ahead of Alpha, although it was registered later, because its group Tests
    // appeared first with Zeta. spot is missing from the fields.
    EXPECT_EQ(shown,
        (QStringList{
            "Tests > Zeta (anim:bool count:int playedTime:float label:text)",
            "Tests > Beta ()",
            "Other Tests > Alpha (anim:bool count:int playedTime:float label:text)",
        }));
}

TEST_F(DebugConsoleTest, EditedFieldsAreUsedWhenTheCommandRunsInTheNextFrame)
{
    SampleCommand* sample = AddSample(QStringLiteral("Tests/Sample"));
    ASSERT_TRUE(DebugConsole::Register<ThrowingCommand>(QStringLiteral("Tests/Throw")));
    Remember(QStringLiteral("Tests/Throw"));
    DebugConsole::SetAvailable(true);
    const QString path = QStringLiteral("Tests/Sample");

    // What the editors produce: text from text fields, numbers, booleans.
    EXPECT_TRUE(DebugConsole::SetField(path, QStringLiteral("count"), QStringLiteral(" 3 ")));
    EXPECT_TRUE(DebugConsole::SetField(path, QStringLiteral("playedTime"), QStringLiteral("2.5")));
    EXPECT_TRUE(DebugConsole::SetField(path, QStringLiteral("anim"), true));
    EXPECT_TRUE(DebugConsole::SetField(path, QStringLiteral("label"), QStringLiteral("Stars")));

    LogCapture log;
    // Each refusal has its own cause: text that is no number, empty text for a number, a field
    // that does not exist, path, which is not editable, and an unknown command. Each logs one
    // warning, five in all, and the earlier values stay.
    EXPECT_FALSE(DebugConsole::SetField(path, QStringLiteral("count"), QStringLiteral("many")));
    EXPECT_FALSE(DebugConsole::SetField(path, QStringLiteral("playedTime"), QStringLiteral("")));
    EXPECT_FALSE(DebugConsole::SetField(path, QStringLiteral("speed"), 1));
    EXPECT_FALSE(DebugConsole::SetField(path, QStringLiteral("path"), QStringLiteral("Elsewhere")));
    EXPECT_FALSE(DebugConsole::SetField(QStringLiteral("Tests/Nothing"), QStringLiteral("count"), 1));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 5);
    EXPECT_EQ(sample->count(), 3);
    EXPECT_EQ(sample->playedTime(), 2.5f);
    EXPECT_EQ(sample->path(), path);

    RunFrames(2);
    const int askedIn = Frame();
    ASSERT_TRUE(DebugConsole::Run(path));
    // Queued between two good runs to show that its exception does not cost the third its turn.
    ASSERT_TRUE(DebugConsole::Run(QStringLiteral("Tests/Throw")));
    ASSERT_TRUE(DebugConsole::Run(path));
    EXPECT_FALSE(DebugConsole::Run(QStringLiteral("Tests/Nothing")));
    // Run only queues: nothing has been executed in the frame that asked.
    EXPECT_TRUE(sample->runs.empty());

    log.Clear();
    Step();
    // Both runs, in the next frame, the failing command between them logged.
    ASSERT_EQ(sample->runs.size(), 2u);
    for (const RunRecord& run : sample->runs) {
        // Had the runs been asked for in frame 2, both records would hold 3.
        EXPECT_EQ(run.frame, askedIn + 1);
        EXPECT_TRUE(run.anim);
        EXPECT_EQ(run.count, 3);
        EXPECT_EQ(run.playedTime, 2.5f);
        EXPECT_EQ(run.label, QStringLiteral("Stars"));
    }
    EXPECT_EQ(log.Texts(),
        (QStringList{
            "Debug command Tests/Sample",
            "Debug command Tests/Throw",
            "Debug command Tests/Throw failed: out of puzzles",
            "Debug command Tests/Sample",
        }));
    // The queue was emptied by the first step, so more frames add no runs.
    RunFrames(3);
    EXPECT_EQ(sample->runs.size(), 2u);
}

TEST_F(DebugConsoleTest, UnavailableConsoleNeitherOpensNorRuns)
{
    SampleCommand* sample = AddSample(QStringLiteral("Tests/Sample"));
    LogCapture log;
    SendKey(Qt::Key_F1);
    DebugConsole::Open();
    SendMouse(QEvent::MouseButtonPress, {10, 10});
    RunFrames(90);
    SendMouse(QEvent::MouseButtonRelease, {10, 10});
    EXPECT_FALSE(DebugConsole::IsOpen());
    EXPECT_FALSE(DebugConsole::Run(QStringLiteral("Tests/Sample")));
    // A step is needed here: a wrongly queued run would show only in the next frame.
    Step();
    EXPECT_TRUE(sample->runs.empty());
    // Nothing was built for it either.
    EXPECT_EQ(Item(QStringLiteral("DebugConsole")), nullptr);

    DebugConsole::SetAvailable(true);
    SendKey(Qt::Key_F1);
    EXPECT_TRUE(DebugConsole::IsOpen());
    SendKey(Qt::Key_F1);
    EXPECT_FALSE(DebugConsole::IsOpen());
    SendKey(Qt::Key_F2);
    EXPECT_FALSE(DebugConsole::IsOpen());

    // Taken away while open, it closes.
    SendKey(Qt::Key_F1);
    ASSERT_TRUE(DebugConsole::IsOpen());
    DebugConsole::SetAvailable(false);
    EXPECT_FALSE(DebugConsole::IsOpen());
    EXPECT_FALSE(DebugConsole::View()->open());
    SendKey(Qt::Key_F1);
    EXPECT_FALSE(DebugConsole::IsOpen());
}

TEST_F(DebugConsoleTest, LongPressInTheTopLeftCornerToggles)
{
    DebugConsole::SetAvailable(true);
    // The hold is measured in frames. At a rate of 60, for example, 59 frames leave the console
    // closed and the 60th opens it.
    const int second = Loop().TargetFrameRate();
    // The game's input takes the window's presses; the console still sees them.
    PointerInput input;
    input.Attach(QuickWindow());

    // A mouse press held for a second opens it; held on, it does not close again.
    SendMouse(QEvent::MouseButtonPress, {10, 10});
    RunFrames(second - 1);
    EXPECT_FALSE(DebugConsole::IsOpen());
    Step();
    EXPECT_TRUE(DebugConsole::IsOpen());
    // One press toggles once, however long it lasts.
    RunFrames(2 * second);
    EXPECT_TRUE(DebugConsole::IsOpen());
    SendMouse(QEvent::MouseButtonRelease, {10, 10});
    // Pressed again, on the open overlay, it closes.
    SendMouse(QEvent::MouseButtonPress, {90, 5});
    RunFrames(second);
    EXPECT_FALSE(DebugConsole::IsOpen());
    SendMouse(QEvent::MouseButtonRelease, {90, 5});

    // A finger does the same, over the closed game and over the open overlay.
    SendTouch(QEvent::TouchBegin, QEventPoint::State::Pressed, {40, 30});
    RunFrames(second);
    EXPECT_TRUE(DebugConsole::IsOpen());
    SendTouch(QEvent::TouchEnd, QEventPoint::State::Released, {40, 30});
    SendTouch(QEvent::TouchBegin, QEventPoint::State::Pressed, {40, 30});
    RunFrames(second);
    EXPECT_FALSE(DebugConsole::IsOpen());
    SendTouch(QEvent::TouchEnd, QEventPoint::State::Released, {40, 30});

    // What is no long press in the corner changes nothing.
    const auto pressAndHold = [&](QPointF at, int frames, QPointF moveTo) {
        SendMouse(QEvent::MouseButtonPress, at);
        // Five frames pass before the move, so the press is under way when the pointer leaves; the
        // remaining frames - 5 keep the total hold at frames.
        RunFrames(5);
        SendMouse(QEvent::MouseMove, moveTo);
        RunFrames(frames - 5);
        SendMouse(QEvent::MouseButtonRelease, moveTo);
        // Runs on after the release, in case a press let go early were still being timed.
        RunFrames(second);
    };
    pressAndHold({200, 10}, 2 * second, {200, 10});
    pressAndHold({10, 200}, 2 * second, {10, 200});
    pressAndHold({10, 10}, second - 2, {10, 10});
    // Starts in the corner but leaves it after five frames, so the long hold does not count; the
    // call before stops two frames short of a second.
    pressAndHold({10, 10}, 2 * second, {300, 300});
    EXPECT_FALSE(DebugConsole::IsOpen());
}

TEST_F(DebugConsoleTest, OverlayShowsTheCommandsEditsThemAndRunsThem)
{
    SampleCommand* sample = AddSample(QStringLiteral("Tests/Sample"));
    PointerInput input;
    input.Attach(QuickWindow());
    LogCapture log;
    DebugConsole::SetAvailable(true);
    // Making the console available builds the overlay, so errors from that step are already in the
    // log, which was opened before it.
    ASSERT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
    DebugConsoleView* view = DebugConsole::View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parentItem(), Scene::Root());
    QQuickItem* panel = Item(QStringLiteral("DebugConsolePanel"));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());

    DebugConsole::Open();
    EXPECT_TRUE(panel->isVisible());
    // Its controls need the pointer while it is open.
    EXPECT_TRUE(input.IsSuspended());
    ASSERT_TRUE(Item(QStringLiteral("DebugCommand:Tests/Sample")));
    const QString field = QStringLiteral("DebugField:Tests/Sample:");
    QQuickItem* played = Item(field + "playedTime");
    QQuickItem* label = Item(field + "label");
    QQuickItem* anim = Item(field + "anim");
    QQuickItem* count = Item(field + "count");
    ASSERT_TRUE(played && label && anim && count);
    EXPECT_EQ(Item(field + "spot"), nullptr);
    EXPECT_EQ(played->property("text").toString(), QStringLiteral("10"));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("AnimConfetti"));

    // Editing as a tester does: type and finish, tick the box.
    played->setProperty("text", QStringLiteral("12.5"));
    // Setting the text from code is no finished edit, so the signal that hands the value on is
    // raised by name.
    QMetaObject::invokeMethod(played, "editingFinished");
    label->setProperty("text", QStringLiteral("Stars"));
    QMetaObject::invokeMethod(label, "editingFinished");
    anim->setProperty("checked", true);
    QMetaObject::invokeMethod(anim, "toggled");
    count->setProperty("value", 7);
    QMetaObject::invokeMethod(count, "valueModified");
    EXPECT_EQ(sample->playedTime(), 12.5f);
    EXPECT_EQ(sample->label(), QStringLiteral("Stars"));
    EXPECT_TRUE(sample->anim());
    EXPECT_EQ(sample->count(), 7);

    // A value that does not fit is refused and the editor shows the field again.
    played->setProperty("text", QStringLiteral("soon"));
    QMetaObject::invokeMethod(played, "editingFinished");
    EXPECT_EQ(sample->playedTime(), 12.5f);
    EXPECT_EQ(played->property("text").toString(), QStringLiteral("12.5"));
    // A field changed elsewhere shows up in its editor.
    sample->setPlayedTime(0.1f);
    // The float is shown in its short form, 0.1, not as the longer number it becomes when widened
    // to double.
    EXPECT_EQ(played->property("text").toString(), QStringLiteral("0.1"));

    QQuickItem* run = Item(QStringLiteral("DebugRun:Tests/Sample"));
    ASSERT_TRUE(run);
    QMetaObject::invokeMethod(run, "clicked");
    // The button queues the run just as Run does; it happens in the next step.
    EXPECT_TRUE(sample->runs.empty());
    Step();
    ASSERT_EQ(sample->runs.size(), 1u);
    EXPECT_EQ(sample->runs[0].label, QStringLiteral("Stars"));

    QQuickItem* close = Item(QStringLiteral("DebugConsoleClose"));
    ASSERT_TRUE(close);
    QMetaObject::invokeMethod(close, "clicked");
    EXPECT_FALSE(DebugConsole::IsOpen());
    EXPECT_FALSE(panel->isVisible());
    // Closing hands the pointer back to the game's input.
    EXPECT_FALSE(input.IsSuspended());

    // A command registered later appears in the open overlay.
    AddSample(QStringLiteral("Tests/Later"));
    // The panel was closed above, yet the new command's item exists: the list follows the registry
    // while hidden too.
    EXPECT_TRUE(Item(QStringLiteral("DebugCommand:Tests/Later")));
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
}

#include "DebugConsoleTest.moc"
