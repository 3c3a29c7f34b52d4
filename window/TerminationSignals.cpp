/*
 * Carries a termination signal from the handler, where few calls are allowed, over a socket pair
 * into the Qt event loop, which runs the callback. The pair is global because a handler receives
 * no object, so one instance at a time can use it. The constructor creates the pair before
 * installing handlers; the destructor restores default handling before closing it.
 */
#include "window/TerminationSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace window {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The two ends of the pipe: the handler writes into [0], the event loop reads [1].
std::array<int, 2> g_pipe{-1, -1};

extern "C" void OnTerminationSignal(int signal)
{
    // The interrupted code may be about to test errno, which write() can change.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    // Nothing to do if the pipe is full: a signal is already waiting to be read.
    [[maybe_unused]] const ssize_t wrote = ::write(g_pipe[0], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : m_onSignal(std::move(onSignal))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe.data()) != 0) {
        g_pipe = {-1, -1};
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[1], QSocketNotifier::Read);
    QObject::connect(
        m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { Read(); });

    struct sigaction action { };
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    for (const int signal : kSignals) {
        std::signal(signal, SIG_DFL);
    }
    m_notifier.reset();
    for (int& end : g_pipe) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
}

void TerminationSignals::Read()
{
    unsigned char number = 0;
    while (::read(g_pipe[1], &number, 1) == 1) {
        // Only the first signal reaches the callback; later bytes are still drained, or the
        // notifier would keep firing.
        if (m_received == 0) {
            m_received = number;
            m_onSignal(number);
        }
    }
}

} // namespace window
