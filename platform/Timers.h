#pragma once

// The platform's timers: a timer asked to run at 0 ms runs at the shortest interval the
// platform has.

namespace platform {

inline constexpr int kShortestTimerInterval = 10;

// The interval, in milliseconds, a timer asked for `asked` milliseconds really runs at.
constexpr int TimerInterval(unsigned asked)
{
    return asked == 0 ? kShortestTimerInterval : static_cast<int>(asked);
}

} // namespace platform
