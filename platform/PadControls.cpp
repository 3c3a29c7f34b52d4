/*
 * Turns pad events into presses and releases of controls. For each control it keeps one flag per
 * way of reaching it; Take finds the flag an event touches and Set records it, reporting a change
 * only when the control as a whole goes from free to held or back. The stick is first reduced to a
 * side on each axis, which depends on the side it had before, so events must be given in the order
 * they happened.
 */
#include "platform/PadControls.h"

#include <algorithm>

namespace platform::gamepad {

namespace {

std::size_t Index(Control control) { return static_cast<std::size_t>(control); }

} // namespace

bool PadControls::Held(Control control) const
{
    const auto& ways = m_held[Index(control)];
    return std::any_of(ways.begin(), ways.end(), [](bool on) { return on; });
}

void PadControls::Set(Control control, Source source, bool on, std::vector<ControlChange>& changes)
{
    // With the D-pad already holding Left, the stick leaning left as well changes nothing, and
    // neither does the D-pad letting go while the stick still leans.
    const bool before = Held(control);
    m_held[Index(control)][source] = on;
    if (Held(control) != before) {
        changes.push_back({control, !before});
    }
}

int PadControls::StickSide(int value, int before)
{
    // From 0 a value of 13000 gives 0, from 1 it stays 1, and from -1 it gives 0; 20000 gives 1
    // from any side.
    const int lean = value < 0 ? -1 : 1;
    const int magnitude = value < 0 ? -value : value;
    if (magnitude >= kStickPress) {
        return lean;
    }
    // Inside the dead zone, or back across the centre, the stick lets go.
    if (magnitude < kStickRelease || lean != before) {
        return 0;
    }
    return before;
}

std::vector<ControlChange> PadControls::Take(const Event& event)
{
    std::vector<ControlChange> changes;
    switch (event.kind) {
    case Event::Kind::ButtonDown:
    case Event::Kind::ButtonUp: {
        const bool down = event.kind == Event::Kind::ButtonDown;
        switch (event.button) {
        case Button::A:
            Set(Control::Rotate, FaceButton, down, changes);
            break;
        case Button::DpadUp:
            Set(Control::Rotate, Dpad, down, changes);
            break;
        case Button::Start:
            Set(Control::Start, FaceButton, down, changes);
            break;
        case Button::Back:
            Set(Control::Back, FaceButton, down, changes);
            break;
        case Button::DpadDown:
            Set(Control::Down, Dpad, down, changes);
            break;
        case Button::DpadLeft:
            Set(Control::Left, Dpad, down, changes);
            break;
        case Button::DpadRight:
            Set(Control::Right, Dpad, down, changes);
            break;
        }
        break;
    }
    case Event::Kind::AxisMoved:
        if (event.axis == Axis::LeftX) {
            m_stickX = StickSide(event.value, m_stickX);
            // Let go before pressed, so that a stick swung across never holds both.
            Set(m_stickX < 0 ? Control::Right : Control::Left, Stick, false, changes);
            Set(m_stickX < 0 ? Control::Left : Control::Right, Stick, m_stickX != 0, changes);
        } else {
            // A negative value on this axis is up. At 0 both calls let go, so the stick holds
            // neither control.
            m_stickY = StickSide(event.value, m_stickY);
            Set(m_stickY < 0 ? Control::Down : Control::Rotate, Stick, false, changes);
            Set(m_stickY < 0 ? Control::Rotate : Control::Down, Stick, m_stickY != 0, changes);
        }
        break;
    case Event::Kind::Connected:
    case Event::Kind::Disconnected:
        break;
    }
    return changes;
}

} // namespace platform::gamepad
