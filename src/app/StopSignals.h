#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into `onStop` on the main thread, so a process told
// to stop quits normally and whatever runs on quitting (the game's save) runs.
// The handler only writes a byte to a socket; the socket's notifier calls
// `onStop` from the event loop. One at a time; the previous handlers come
// back when it goes.
class StopSignals : public QObject {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals() override;

private:
    std::function<void()> onStop_;
    QSocketNotifier* notifier_ = nullptr;
};
