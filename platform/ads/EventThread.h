#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One thread of its own that runs the events handed to it, in order. Built on
// the standard library's thread and locks so that a thread checker sees every
// hand-over.
class EventThread {
public:
    EventThread() = default;
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    // Any thread. The thread starts with the first event.
    void Post(std::function<void()> event);
    // Blocks until every event posted so far has run; at once on the thread itself.
    void WaitForIdle();

private:
    void Run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> events_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
