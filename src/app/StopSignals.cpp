/*
 * Carries a stop signal out of the handler and into the Qt event loop through a socket pair. A
 * signal handler gets no object to work on, so the sockets and the former handlers are file-level
 * state, which is why two instances cannot coexist.
 */
#include "app/StopSignals.h"

#include "platform/log/Log.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> kStopSignals = {SIGTERM, SIGINT};
// [0] is written by the handler, [1] read by the notifier.
int sockets[2] = {-1, -1};
// Entry i belongs to kStopSignals[i]; the constructor fills it and the destructor puts it back.
struct sigaction previous[kStopSignals.size()];

void OnSignal(int)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    // Async-signal-safe; a full socket already holds a pending stop.
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &byte, 1);
    errno = saved;
}

} // namespace

StopSignals::StopSignals(std::function<void()> onStop)
    : onStop_(std::move(onStop))
{
    // Neither end blocks: the handler returns at once even when the socket is full, and the
    // draining read ends when nothing is left.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0) {
        Log::Error(u"Stop signals cannot be caught: {0}", QString::fromLocal8Bit(std::strerror(errno)));
        // notifier_ stays null, so the signals keep their former handling and the destructor has
        // nothing to undo.
        return;
    }
    notifier_ = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Unread bytes would fire the notifier again; several signals waiting together become one
        // onStop call.
        while (::read(sockets[1], bytes, sizeof bytes) > 0) {
        }
        onStop_();
    });
    // The handlers go in last, when the socket they write to is ready.
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals()
{
    if (!notifier_)
        return;
    // Handlers go back before the sockets close, so that no signal writes to a closed descriptor.
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &previous[i], nullptr);
    delete notifier_;
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets[0] = sockets[1] = -1;
}
