#pragma once

#include "framework/runner/DelayedQueueItem.h"
#include "platform/component/Component.h"

#include <functional>
#include <mutex>
#include <vector>

// The runner's live component. Every frame it starts at most one waiting
// background action, runs the actions handed to the main thread, then the
// delayed actions whose time has come.
class RunnerBridge : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Action = std::function<void()>;

    using Component::Component;

    // Callable from any thread. `time` is an absolute game-clock reading: zero
    // runs the action in the next action pass, any other value in the first
    // delayed pass whose clock reading is at least `time`.
    void MainThread(Action action, float time);
    // Main thread only.
    void AddQueueAsync(Action action) { queueAsync_.push_back(std::move(action)); }

    int PendingAsyncCount() const { return int(queueAsync_.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    void RunPendingBackgroundPass();
    void RunActionPass();
    void RunDelayedPass();

    std::vector<Action> queueAsync_;
    std::mutex queuesLock_;
    std::vector<Action> queues_;
    std::mutex delayedLock_;
    std::vector<DelayedQueueItem> queueDelayed_;
    std::vector<Action> currentActions_;
    std::vector<DelayedQueueItem> currentDelayed_;
};
