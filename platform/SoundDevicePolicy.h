#pragma once

// When the sound module's audio device may close. An open device costs a wake-up every few
// milliseconds even in silence, so it closes once nothing has played for a while; but from
// Prepare to Rest (a game with sound on is running) it stays open, since a sound started on a
// device that has only just opened loses its beginning. After a Rest it closes once all has
// been quiet for the quiet time, counted from the Rest at the earliest, so that a game paused
// and resumed at once keeps its device.
//
// It reads no clock: every moment is handed to it, so that it can be tried on any timeline.
// Its owner tells it what the device did and asks it when to close.

#include <chrono>
#include <optional>

namespace platform {

class SoundDevicePolicy {
public:
    using Clock = std::chrono::steady_clock;

    explicit SoundDevicePolicy(Clock::duration quietBeforeClosing) : m_quiet(quietBeforeClosing) { }

    // A game with sound on begins or resumes: the device stays open.
    void Prepare() { m_prepared = true; }
    // It pauses, stops or ends, at `now`.
    void Rest(Clock::time_point now);

    // The device opened at `now`: quiet from then on.
    void Opened(Clock::time_point now);
    // A sound of `length` started at `now` on the open device: quiet once it is over.
    void Playing(Clock::time_point now, Clock::duration length);
    // The device closed, or went away.
    void Closed() { m_open = false; }

    // When the device is to close; nothing while it is closed or kept open.
    std::optional<Clock::time_point> CloseTime() const;
    // Whether it is to close at `now`.
    bool MayClose(Clock::time_point now) const;

private:
    Clock::duration m_quiet;
    bool m_prepared = false;
    Clock::time_point m_restedAt{}; // the last Rest
    bool m_open = false;
    Clock::time_point m_quietFrom{}; // when the last sound ends, or the device opened
};

} // namespace platform
