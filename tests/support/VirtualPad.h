#pragma once

// A gamepad that exists only in SDL: plugged in as the test makes it, its buttons and stick
// moved by the test, unplugged when it goes. SDL reports it as it would a real pad, through
// its game controller API; the pad reads as a standard one (A is button 0, and so on in the
// order of SDL_GameControllerButton) unless SDL_GAMECONTROLLERCONFIG maps it otherwise.

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace testing_support {

class VirtualPad {
public:
    explicit VirtualPad(const char* name)
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            throw std::runtime_error(SDL_GetError());
        }
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&description);
        if (index < 0) {
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
            throw std::runtime_error(SDL_GetError());
        }
        m_joystick = SDL_JoystickOpen(index);
        if (m_joystick == nullptr) {
            SDL_JoystickDetachVirtual(index);
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
            throw std::runtime_error(SDL_GetError());
        }
        m_id = SDL_JoystickInstanceID(m_joystick);
    }
    ~VirtualPad()
    {
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // The pad's GUID, as SDL_GAMECONTROLLERCONFIG names it.
    std::string Guid() const
    {
        char text[64] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(m_joystick), text, sizeof text);
        return text;
    }

    // Held down, or let go, as the pad's own button `button` (in SDL's standard order).
    void Press(int button) { SDL_JoystickSetVirtualButton(m_joystick, button, SDL_PRESSED); }
    void Release(int button) { SDL_JoystickSetVirtualButton(m_joystick, button, SDL_RELEASED); }
    void Lean(SDL_GameControllerAxis axis, Sint16 value)
    {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
    }

    // Whether SDL has read the pad's button held, or its axis at `value`: SDL reads the pads
    // whenever their reader asks it what happened, so whoever reads them on this thread has
    // been told of it by then. A press and release between two readings are never seen.
    bool Reads(int button) { return SDL_JoystickGetButton(m_joystick, button) == SDL_PRESSED; }
    bool Reads(SDL_GameControllerAxis axis, Sint16 value)
    {
        return SDL_JoystickGetAxis(m_joystick, axis) == value;
    }

    void Unplug()
    {
        if (m_joystick == nullptr) {
            return;
        }
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == m_id) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

private:
    SDL_Joystick* m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
};

} // namespace testing_support
