#pragma once

#include <QObject>
#include <QString>

// Base of the debug console's commands. A command's editable fields are its own
// Q_PROPERTYs (bool, int, float, double and QString are shown and edited; the
// console leaves other types out); Execute does its work with their current
// values. The console gives each command its menu path ("Cloud/Crash") when it
// is registered.
class DebugCommand : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString path READ path CONSTANT)

public:
    explicit DebugCommand(QObject* parent = nullptr)
        : QObject(parent)
    {}

    // Runs on the main thread, from the frame loop.
    virtual void Execute() = 0;

    // The menu path it is listed under; empty until it is registered.
    QString path() const { return path_; }

private:
    friend class DebugConsole;
    QString path_;
};
