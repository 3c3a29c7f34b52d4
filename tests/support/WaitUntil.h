#pragma once

// The one way a test waits for something it cannot be told of (a file written, a window
// shown, a module loaded by another thread): it asks again and again until the answer is yes
// or the time is up, never waiting for a fixed time. Qt-free; QtWaitUntil.h adds the wait
// that lets the test's own Qt events run in between.

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// How long a wait pauses between two questions.
inline constexpr std::chrono::milliseconds kPollInterval{20};

// Asks `done` until it answers true or `timeout` has passed, calling `pause` with the time to
// pause for in between (a sleep unless told). Whether it answered true: the last question is
// asked at the end of the time, so a late yes still counts.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
    const std::function<void(std::chrono::milliseconds)>& pause = {})
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) {
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero()) {
            return done();
        }
        const auto nap = std::min(left, kPollInterval);
        if (pause) {
            pause(nap);
        } else {
            std::this_thread::sleep_for(nap);
        }
    }
}

} // namespace testing_support
