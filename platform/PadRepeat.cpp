/*
 * Press gives the first move and sets when the next is due, Advance gives the later ones, and
 * NextDue tells the caller when to call Advance again. All the times must come from one clock.
 * `held` follows the control itself while `moving` says whether it repeats, so a direction can be
 * held and still.
 */
#include "platform/PadRepeat.h"

namespace platform::gamepad {

bool DirectionRepeat::IsDirection(Control control)
{
    return control == Control::Left || control == Control::Right || control == Control::Down;
}

DirectionRepeat::Held& DirectionRepeat::Of(Control direction)
{
    return m_held[static_cast<std::size_t>(direction)];
}

DirectionRepeat::Held& DirectionRepeat::Opposite(Control direction)
{
    return Of(direction == Control::Left ? Control::Right : Control::Left);
}

std::vector<Control> DirectionRepeat::Press(Control direction, Milliseconds now)
{
    if (!IsDirection(direction)) {
        return {};
    }
    Held& held = Of(direction);
    held.held = true;
    if (direction != Control::Down && Opposite(direction).held) {
        // Both ways at once: neither.
        held.moving = false;
        Opposite(direction).moving = false;
        return {};
    }
    held.moving = true;
    held.due = now + kRepeatDelay;
    return {direction};
}

void DirectionRepeat::Release(Control direction)
{
    if (IsDirection(direction)) {
        Of(direction) = Held{};
    }
}

void DirectionRepeat::Forget()
{
    // `held` stays true, so pressing the opposite side still cancels.
    for (Held& held : m_held) {
        held.moving = false;
    }
}

std::vector<Control> DirectionRepeat::Advance(Milliseconds now)
{
    std::vector<Control> moves;
    for (const Control direction : {Control::Left, Control::Right, Control::Down}) {
        Held& held = Of(direction);
        if (!held.moving || held.due > now) {
            continue;
        }
        moves.push_back(direction);
        // Due at 170 and called at 175, the next is due at 220, in step with the last; called at
        // 400, 220 has passed too, so the next is due at 450.
        held.due += kRepeatInterval;
        if (held.due <= now) {
            held.due = now + kRepeatInterval;
        }
    }
    return moves;
}

std::optional<Milliseconds> DirectionRepeat::NextDue() const
{
    std::optional<Milliseconds> next;
    for (const Held& held : m_held) {
        if (held.moving && (!next || held.due < *next)) {
            next = held.due;
        }
    }
    return next;
}

} // namespace platform::gamepad
