#pragma once

// Whether the machine itself stood still. A virtual machine is now and then held up by its
// host for a tenth of a second, every program on it at once; no player can keep its sound
// going through that, so a test that judges a sound whole must know when it happened.

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace soundtest {

// The least sound the game's stream holds ahead of the speakers: it keeps about 33 ms and is
// topped up each time a quarter of its 44 ms latency has played, so a machine that stands
// still for this long may leave it with nothing to play.
inline constexpr std::chrono::milliseconds kLeastSoundAhead{20};

// A thread that sleeps a millisecond at a time at the priority the game's audio thread asks
// for (nice -20, where the system grants it, as it does to root), and counts each time it
// woke `longest` or more after it should have: then the player's thread, as high as it, was
// held up as long. Busy loops at an ordinary priority do not hold it up; only the machine
// standing still does.
class StallWatch {
public:
    explicit StallWatch(std::chrono::milliseconds longest);
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // How many times so far the machine stood still for `longest` or more.
    int Stalls() const { return m_stalls.load(); }
    // Whether it got the priority of the game's audio thread (known once it is made); if
    // not, busy loops hold it up as they hold up the game's.
    bool HighPriority() const { return m_highPriority.load(); }

private:
    void Run(std::chrono::milliseconds longest);

    std::atomic<int> m_stalls{0};
    std::atomic<bool> m_highPriority{false};
    std::atomic<bool> m_stopping{false};
    std::promise<void> m_started; // its priority is set
    std::thread m_thread;         // last: starts once the rest is there
};

} // namespace soundtest
