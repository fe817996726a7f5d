/*
 * Keeps the registry of debug commands, decides when the console opens and runs what testers ask
 * for. The functions share one State, reached through Console(). An application-wide event filter
 * turns F1 into Toggle and corner presses into the Pointer calls, while RunFrame, called from the
 * overlay's Update, times the long press and empties the queue. Both therefore need an overlay
 * under the scene root, which View() builds on demand. SetAvailable(true) has to come before Open,
 * Run or a gesture has any effect; registering commands and setting their fields work without it.
 */
#include "platform/debug/DebugConsole.h"

#include "platform/debug/DebugCommand.h"
#include "platform/debug/DebugConsoleView.h"
#include "platform/input/PointerInput.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

#include <algorithm>
#include <exception>

// Watches the application's events for the console's two gestures. It sits on
// the application rather than on a window so the console can be made available
// before the window exists; it only looks at events sent to the scene's window.
class DebugConsoleInput : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace {

// Holds a factory, a command or both: `command` stays null until Built first needs it, and
// `factory` is null for a command handed over ready-made.
struct Entry {
    QString path;
    DebugConsole::Factory factory;
    std::unique_ptr<DebugCommand> command;
};

// The QPointer goes null if the command is unregistered while it waits, and RunQueued then skips
// the run.
struct QueuedRun {
    QPointer<DebugCommand> command;
    int askedInFrame = 0;
};

struct State {
    std::vector<Entry> entries;
    std::vector<QueuedRun> queue;
    bool available = false;
    bool open = false;
    bool pressing = false;
    int pressFrame = 0;
    // Not owned here: it clears itself when the overlay is deleted, so test it before use.
    QPointer<DebugConsoleView> view;
    std::unique_ptr<DebugConsoleInput> input;
};

State& Console()
{
    // Made on the first call, so even a Register from another file's static initializer finds it
    // ready.
    static State state;
    return state;
}

// The pointer leads into the vector, so it holds only until the next Register or Unregister.
Entry* FindEntry(const QString& menuPath)
{
    auto& entries = Console().entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == menuPath; });
    return it == entries.end() ? nullptr : &*it;
}

DebugCommand* Built(Entry& entry)
{
    // A factory that returned nothing is asked again on the next call, and logs the error again.
    if (!entry.command && entry.factory) {
        entry.command = entry.factory();
        if (!entry.command)
            Log::Error(u"Debug command {0} could not be created", entry.path);
    }
    return entry.command.get();
}

QQuickWindow* SceneWindow()
{
    QQuickItem* root = Scene::Root();
    return root ? root->window() : nullptr;
}

bool InCorner(double x, double y)
{
    // The far edges are outside: 95.9 counts as in the corner, 96 does not.
    return x >= 0 && y >= 0 && x < DebugConsole::kCornerSize && y < DebugConsole::kCornerSize;
}

// The value `value` as a `type`, parsed from text when it is text; nothing when it does not fit.
QVariant Converted(const QVariant& value, QMetaType type)
{
    const bool isText = value.metaType().id() == QMetaType::QString;
    bool ok = true;
    switch (type.id()) {
    case QMetaType::Bool:
        if (!isText)
            return value.toBool();
        // Text has to match exactly, so "True", "1" or " true" is refused.
        if (value.toString() == u"true" || value.toString() == u"false")
            return value.toString() == u"true";
        return {};
    case QMetaType::Int: {
        // Text is trimmed first: " 42 " gives 42, while "4.5" or an empty text clears `ok` and
        // gives an invalid QVariant, which SetField reports.
        const int number = isText ? value.toString().trimmed().toInt(&ok) : value.toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case QMetaType::Float: {
        const float number = isText ? value.toString().trimmed().toFloat(&ok) : value.toFloat(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case QMetaType::Double: {
        const double number = isText ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    // An empty text is still a valid QVariant, so a text field can be cleared.
    case QMetaType::QString: return value.toString();
    default: return {};
    }
}

} // namespace

bool DebugConsoleInput::eventFilter(QObject* watched, QEvent* event)
{
    // An application filter sees the events of every object, and Qt passes a window's input on to
    // its items as well. Matching only the scene's window handles each event once. Without a scene
    // SceneWindow() is null and nothing matches.
    if (!DebugConsole::IsAvailable() || !watched->isWindowType() || watched != SceneWindow())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1)
            return false;
        // Holding F1 toggles once; the repeats are still swallowed below so that the game does not
        // see them.
        if (!key->isAutoRepeat())
            DebugConsole::Toggle();
        return true;
    }
    // The presses are only watched: the game and the overlay still get them.
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        DebugConsole::PointerPressed(mouse->position().x(), mouse->position().y());
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        DebugConsole::PointerMoved(mouse->position().x(), mouse->position().y());
        return false;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: DebugConsole::PointerReleased(); return false;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        auto* touch = static_cast<QTouchEvent*>(event);
        // A second finger is not a long press.
        if (touch->pointCount() != 1) {
            DebugConsole::PointerReleased();
            return false;
        }
        const QPointF at = touch->point(0).scenePosition();
        if (event->type() == QEvent::TouchBegin)
            DebugConsole::PointerPressed(at.x(), at.y());
        else
            DebugConsole::PointerMoved(at.x(), at.y());
        return false;
    }
    default: return false;
    }
}

bool DebugConsole::Register(const QString& menuPath, Factory factory)
{
    if (FindEntry(menuPath)) {
        Log::Warning(u"Debug command {0} is already registered", menuPath);
        return false;
    }
    // The command learns its path as it is built.
    Factory named = [menuPath, factory = std::move(factory)]() -> std::unique_ptr<DebugCommand> {
        // An empty or failing factory yields null here, and Built logs it when the command is
        // first needed.
        std::unique_ptr<DebugCommand> command = factory ? factory() : nullptr;
        if (command)
            SetPath(*command, menuPath);
        return command;
    };
    Console().entries.push_back({menuPath, std::move(named), nullptr});
    NotifyCommandsChanged();
    return true;
}

bool DebugConsole::Register(const QString& menuPath, std::unique_ptr<DebugCommand> command)
{
    if (!command) {
        Log::Warning(u"Debug command {0} is empty", menuPath);
        return false;
    }
    // On a refusal the command passed in is deleted along with the parameter that owns it.
    if (FindEntry(menuPath)) {
        Log::Warning(u"Debug command {0} is already registered", menuPath);
        return false;
    }
    SetPath(*command, menuPath);
    Console().entries.push_back({menuPath, nullptr, std::move(command)});
    NotifyCommandsChanged();
    return true;
}

bool DebugConsole::Unregister(const QString& menuPath)
{
    auto& entries = Console().entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == menuPath; });
    if (it == entries.end())
        return false;
    // The overlay's model still points at the command: drop the model first.
    std::unique_ptr<DebugCommand> command = std::move(it->command);
    // `command` outlives the erase and the notification, and is deleted only on return. Runs still
    // queued for it are dropped by their QPointer.
    entries.erase(it);
    NotifyCommandsChanged();
    return true;
}

QStringList DebugConsole::Paths()
{
    QStringList paths;
    for (const Entry& entry : Console().entries)
        paths.append(entry.path);
    return paths;
}

std::vector<DebugCommand*> DebugConsole::Commands()
{
    std::vector<DebugCommand*> commands;
    // Commands that cannot be built are left out, so this list can be shorter than Paths().
    for (Entry& entry : Console().entries)
        if (DebugCommand* command = Built(entry))
            commands.push_back(command);
    return commands;
}

DebugCommand* DebugConsole::Find(const QString& menuPath)
{
    Entry* entry = FindEntry(menuPath);
    return entry ? Built(*entry) : nullptr;
}

QString DebugConsole::GroupOf(const QString& menuPath)
{
    // Splits at the last slash: "A/B/C" is in group "A/B" and "Crash" is in the empty group.
    const qsizetype slash = menuPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : menuPath.left(slash);
}

QString DebugConsole::NameOf(const QString& menuPath)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole path.
    return menuPath.mid(menuPath.lastIndexOf(u'/') + 1);
}

void DebugConsole::SetAvailable(bool available)
{
    State& state = Console();
    if (!available) {
        Close();
        state.available = false;
        // A press still being timed is dropped, or it could open the console when it is made
        // available again.
        state.pressing = false;
        return;
    }
    state.available = true;
    // Installed once and kept; while the console is unavailable the filter ignores what it sees.
    // With no application yet `input` stays null, so the next call tries again.
    if (!state.input) {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            state.input = std::make_unique<DebugConsoleInput>();
            application->installEventFilter(state.input.get());
        } else {
            Log::Warning(u"Debug console has no application to take its keys from");
        }
    }
    // Built now when the scene is there, so the first toggle need not wait for it.
    View();
}

bool DebugConsole::IsAvailable()
{
    return Console().available;
}

bool DebugConsole::IsOpen()
{
    return Console().open;
}

void DebugConsole::Open()
{
    State& state = Console();
    if (!state.available || state.open)
        return;
    // Fetched before any state changes: without a scene the console stays closed and the game
    // keeps its input.
    DebugConsoleView* view = View();
    if (!view)
        return;
    state.open = true;
    view->SetOpen(true);
    SetGameInputSuspended(true);
}

void DebugConsole::Close()
{
    State& state = Console();
    if (!state.open)
        return;
    state.open = false;
    // The overlay may have gone with its scene; the game's input has to be resumed all the same.
    if (state.view)
        state.view->SetOpen(false);
    SetGameInputSuspended(false);
}

void DebugConsole::Toggle()
{
    if (IsOpen())
        Close();
    else
        Open();
}

bool DebugConsole::Run(const QString& menuPath)
{
    State& state = Console();
    if (!state.available) {
        Log::Warning(u"Debug console is not available; {0} does not run", menuPath);
        return false;
    }
    DebugCommand* command = Find(menuPath);
    if (!command) {
        Log::Warning(u"Debug command {0} is not registered", menuPath);
        return false;
    }
    // The overlay's frame runs the queue.
    if (!View())
        return false;
    // Stamped with the current frame: a run asked for in frame 7 becomes due in frame 8. Asking
    // twice runs the command twice.
    state.queue.push_back({command, FrameLoop::Instance().Clock().FrameCount()});
    return true;
}

bool DebugConsole::SetField(const QString& menuPath, const QString& field, const QVariant& value)
{
    DebugCommand* command = Find(menuPath);
    if (!command) {
        Log::Warning(u"Debug command {0} is not registered", menuPath);
        return false;
    }
    const QMetaObject* meta = command->metaObject();
    const int index = meta->indexOfProperty(field.toUtf8().constData());
    // Indices count the base class first: objectName is 0 and path is 1, so a command's own
    // properties start at 2. The test also catches -1, the answer for an unknown name.
    if (index < DebugCommand::staticMetaObject.propertyCount() || !meta->property(index).isWritable()) {
        Log::Warning(u"Debug command {0} has no field {1}", menuPath, field);
        return false;
    }
    const QMetaProperty property = meta->property(index);
    const QVariant converted = Converted(value, property.metaType());
    // The validity check has to come before the write, because Qt takes an invalid QVariant as a
    // request to reset the property.
    if (!converted.isValid() || !property.write(command, converted)) {
        Log::Warning(u"Debug command {0}: {1} is not a valid {2}", menuPath, value.toString(), field);
        return false;
    }
    return true;
}

DebugConsoleView* DebugConsole::View()
{
    State& state = Console();
    QQuickItem* root = Scene::Root();
    if (!root)
        return nullptr;
    // An overlay under an earlier root does not count: after a scene change a new one is built
    // under the current root.
    if (state.view && state.view->parentItem() == root)
        return state.view;
    QString error;
    QQuickItem* item = Scene::Instantiate(QString::fromUtf8(kTemplate), root, &error);
    auto* view = qobject_cast<DebugConsoleView*>(item);
    // Null both when nothing was instantiated and when the template's root is of another type;
    // deleting a null item is harmless.
    if (!view) {
        delete item;
        Log::Error(u"Debug console cannot be built: {0}", error);
        return nullptr;
    }
    view->setObjectName(QStringLiteral("DebugConsole"));
    // An overlay built while the console is open has to show itself open at once.
    view->SetOpen(state.open);
    state.view = view;
    return view;
}

void DebugConsole::RunFrame()
{
    State& state = Console();
    // About a second at the target frame rate, whatever the game's time scale.
    if (state.pressing
        && FrameLoop::Instance().Clock().FrameCount() - state.pressFrame >= FrameLoop::Instance().TargetFrameRate()) {
        // Cleared before toggling, so one press toggles once however long it is held. At a target
        // of 60, a press in frame 100 toggles in frame 160.
        state.pressing = false;
        Toggle();
    }
    RunQueued();
}

void DebugConsole::RunQueued()
{
    State& state = Console();
    const int frame = FrameLoop::Instance().Clock().FrameCount();
    std::vector<QueuedRun> due;
    std::vector<QueuedRun> later;
    for (QueuedRun& run : state.queue)
        (run.askedInFrame < frame ? due : later).push_back(std::move(run));
    // The queue is replaced before anything executes, so a command that calls Run adds to the new
    // queue without disturbing the loop over `due`.
    state.queue = std::move(later);
    for (const QueuedRun& run : due) {
        if (!run.command)
            continue;
        // Copied so that the handlers below can log it without touching the command after Execute.
        const QString path = run.command->path();
        Log::Info(u"Debug command {0}", path);
        // A broken command must not take the others queued with it down.
        try {
            run.command->Execute();
        } catch (const std::exception& e) {
            Log::Error(u"Debug command {0} failed: {1}", path, e.what());
        } catch (...) {
            Log::Error(u"Debug command {0} failed", path);
        }
    }
}

void DebugConsole::PointerPressed(double x, double y)
{
    State& state = Console();
    // A touch can also arrive as a mouse press made from it: the first one counts.
    if (state.pressing || !InCorner(x, y))
        return;
    state.pressing = true;
    state.pressFrame = FrameLoop::Instance().Clock().FrameCount();
    // The press is timed by the overlay's Update, so without an overlay it would never ripen.
    View();
}

void DebugConsole::PointerMoved(double x, double y)
{
    // Leaving the corner ends the press for good; coming back needs a new one.
    if (!InCorner(x, y))
        Console().pressing = false;
}

void DebugConsole::PointerReleased()
{
    Console().pressing = false;
}

void DebugConsole::NotifyCommandsChanged()
{
    // Without an overlay there is nobody to tell: a new one reads the registry when it asks for
    // its groups.
    if (DebugConsoleView* view = Console().view)
        emit view->groupsChanged();
}

void DebugConsole::Reset()
{
    SetAvailable(false);
    State& state = Console();
    // SetAvailable(false) leaves queued runs in place, so they are cleared here.
    state.queue.clear();
    // Only the pointer is dropped; the next View() builds a fresh overlay.
    state.view = nullptr;
}

void DebugConsole::SetPath(DebugCommand& command, const QString& path)
{
    command.path_ = path;
}

void DebugConsole::SetGameInputSuspended(bool suspended)
{
    // The game's pointer input takes the window's presses before Qt Quick does;
    // the overlay's controls need them while it is open.
    if (PointerInput* input = PointerInput::Instance())
        input->SetSuspended(suspended);
}
