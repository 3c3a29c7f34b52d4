#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace window {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly end: the signal handler only writes the
// signal's number into a pipe, and the event loop, reading it, calls the callback, which can
// end the run the usual way (files written and closed, the recording complete). The default
// handling comes back when this object goes.
class TerminationSignals final {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The signal that ended the run, or 0.
    int Received() const { return m_received; }

private:
    void Read();

    std::function<void(int)> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_received = 0;
};

} // namespace window
