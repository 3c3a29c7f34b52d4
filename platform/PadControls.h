#pragma once

// What the game makes of a pad's buttons and stick, without the pad: the controls that are
// held, as the pad reports its changes.

#include <array>
#include <optional>
#include <vector>

#include "platform/GamepadModule.h"

namespace platform::gamepad {

// What a pad asks of the game. Left, Right and Down are held and repeat; the others act
// once a press.
enum class Control { Left, Right, Down, Rotate, Start, Back };
inline constexpr std::size_t kControlCount = 6;

struct ControlChange {
    Control control = Control::Left;
    bool pressed = false;

    friend bool operator==(const ControlChange&, const ControlChange&) = default;
};

// How far the stick must lean to count as held, and how far back it must come to let go:
// between the two it keeps what it was, so that a stick resting near the edge does not
// chatter. About half way, as a stick at rest may sit a quarter off its centre.
inline constexpr int kStickPress = 16384;
inline constexpr int kStickRelease = 12000;

// One pad: its D-pad and left stick move, A and up rotate, Start and Back are themselves.
// A control is held while any of the ways to it is; it changes only when the first of
// them is pressed or the last let go.
class PadControls {
public:
    // The controls that changed with `event`, if any (none for Connected and Disconnected).
    std::vector<ControlChange> Take(const Event& event);
    bool Held(Control control) const;

private:
    enum Source { Dpad, Stick, FaceButton, SourceCount };

    void Set(Control control, Source source, bool on, std::vector<ControlChange>& changes);
    // The stick's side on one axis after `value`, from the side it was on.
    static int StickSide(int value, int before);

    std::array<std::array<bool, SourceCount>, kControlCount> m_held{};
    int m_stickX = 0; // -1, 0, 1
    int m_stickY = 0;
};

} // namespace platform::gamepad
