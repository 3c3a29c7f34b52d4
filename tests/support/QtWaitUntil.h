#pragma once

// WaitUntil for tests with Qt: until a deadline, with the test's own Qt events (timers,
// a process's output, windows of its own) handled while it waits.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "WaitUntil.h"

namespace testing_support {

// Asks `done` until it answers true or the deadline passes; see WaitUntil.
inline bool WaitUntil(const std::function<bool()>& done, QDeadlineTimer deadline)
{
    const auto left = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
    return WaitUntil(done, deadline.isForever() ? std::chrono::hours(24) : left,
        [](std::chrono::milliseconds nap) {
            if (QCoreApplication::instance() != nullptr) {
                QCoreApplication::processEvents(
                    QEventLoop::AllEvents, static_cast<int>(nap.count()));
            }
            std::this_thread::sleep_for(nap);
        });
}

} // namespace testing_support
