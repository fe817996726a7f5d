#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DebugCommand;
class DebugConsoleView;

// The in-game debug console for testers: a registry of command objects listed
// by menu path ("Jigsaw/Delete All Save": group "Jigsaw", entry "Delete All
// Save"), and an overlay (the template "Debug/DebugConsole") that shows them by
// group, edits their fields and runs them. Hidden by default; while the console
// is available, F1 toggles it on the desktop and a long press (about a second)
// in the window's top-left corner toggles it on phones. While it is open the
// game's pointer input is suspended. Commands run from the frame loop, in the
// frame after they were asked for. Main thread only.
class DebugConsole {
public:
    using Factory = std::function<std::unique_ptr<DebugCommand>()>;

    // The template of the overlay, under assets/views.
    static constexpr const char* kTemplate = "Debug/DebugConsole";
    // Side of the top-left square, in window units, that a long press opens it from.
    static constexpr int kCornerSize = 96;

    // Adds a command under `menuPath`, built by `factory` when it is first needed.
    // A path that is already taken keeps its first command (a warning); false then.
    static bool Register(const QString& menuPath, Factory factory);
    // Adds a command that already exists; the console owns it from now on.
    static bool Register(const QString& menuPath, std::unique_ptr<DebugCommand> command);
    template <class T>
    static bool Register(const QString& menuPath)
    {
        return Register(menuPath, Factory([] { return std::unique_ptr<DebugCommand>(std::make_unique<T>()); }));
    }
    // Forgets the command at `menuPath` (and deletes it); false if there was none.
    static bool Unregister(const QString& menuPath);

    // Every menu path, in registration order.
    static QStringList Paths();
    // Every command, in registration order (building those not built yet).
    static std::vector<DebugCommand*> Commands();
    // The command at `menuPath`, built if needed; nothing if none is registered there.
    static DebugCommand* Find(const QString& menuPath);

    // "Jigsaw" of "Jigsaw/Delete All Save" (all but the last part; empty without a '/').
    static QString GroupOf(const QString& menuPath);
    // "Delete All Save" of "Jigsaw/Delete All Save".
    static QString NameOf(const QString& menuPath);

    // Whether testers can use the console at all; off by default. Turning it off
    // closes it.
    static void SetAvailable(bool available);
    static bool IsAvailable();

    static bool IsOpen();
    // Open, Close and Toggle do nothing while the console is unavailable.
    static void Open();
    static void Close();
    static void Toggle();

    // Queues the command at `menuPath` to run in the next frame. False (and a
    // warning) when there is no such command or the console is unavailable.
    static bool Run(const QString& menuPath);
    // Sets a field of a command from what an editor produced (text from a text
    // field, a number, a boolean), converted to the property's type. False (and
    // a warning) when the command, the field or the value is not right.
    static bool SetField(const QString& menuPath, const QString& field, const QVariant& value);

    // The overlay, built under the scene root when first needed; nothing if
    // there is no scene yet.
    static DebugConsoleView* View();

    // Closed, unavailable, nothing queued (between tests). Commands stay registered.
    static void Reset();

private:
    friend class DebugConsoleView;
    friend class DebugConsoleInput;

    // Called by the overlay once per frame: runs what is due, times the long press.
    static void RunFrame();
    static void RunQueued();
    static void PointerPressed(double x, double y);
    static void PointerMoved(double x, double y);
    static void PointerReleased();
    static void NotifyCommandsChanged();
    static void SetGameInputSuspended(bool suspended);
    static void SetPath(DebugCommand& command, const QString& path);
};
