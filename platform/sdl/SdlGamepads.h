#pragma once

// The pads through SDL's game controllers: SDL's own database (and SDL_GAMECONTROLLERCONFIG)
// says which button is which on each make of pad.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/GamepadModule.h"

namespace platform {

class SdlGamepads final : public gamepad::Pads {
public:
    // Starts SDL's game controllers, and only them: the sound module may have SDL's audio
    // going in the same process. Throws std::runtime_error with SDL's reason.
    SdlGamepads();
    ~SdlGamepads() override;

    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    std::vector<gamepad::Event> Poll() override;

private:
    void Take(const SDL_Event& event, std::vector<gamepad::Event>& events);
    void Open(int deviceIndex, std::vector<gamepad::Event>& events);
    void Close(SDL_JoystickID pad, std::vector<gamepad::Event>& events);

    // The pads open, by SDL's instance id.
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
};

} // namespace platform
