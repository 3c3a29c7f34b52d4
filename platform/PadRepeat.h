#pragma once

// Held directions repeat as a keyboard's keys do: one move at the press, more after a delay,
// then at a steady pace. Time is the caller's, so that the pace can be played through with
// any clock.

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/PadControls.h"

namespace platform::gamepad {

using Milliseconds = std::chrono::milliseconds;

// A keyboard's usual pace.
inline constexpr Milliseconds kRepeatDelay{170};
inline constexpr Milliseconds kRepeatInterval{50};

// Left, Right and Down, each held or not. Left and right held together move neither way;
// when one of them is let go the other stays still until it is pressed again, as does any
// direction that was held when Forget was called.
class DirectionRepeat {
public:
    // The moves the press makes at once: the direction, unless it cancels the other.
    std::vector<Control> Press(Control direction, Milliseconds now);
    void Release(Control direction);
    // Every direction held stays still until pressed again (the game stopped listening).
    void Forget();
    // The moves due by `now`, at most one each: a late caller does not get a burst.
    std::vector<Control> Advance(Milliseconds now);
    // When the next move is due, if any is.
    std::optional<Milliseconds> NextDue() const;

private:
    struct Held {
        bool held = false;
        bool moving = false; // held and repeating
        Milliseconds due{};
    };

    static bool IsDirection(Control control);
    Held& Of(Control direction);
    Held& Opposite(Control direction);

    // Left, Right, Down in the order of Control.
    std::array<Held, 3> m_held{};
};

} // namespace platform::gamepad
