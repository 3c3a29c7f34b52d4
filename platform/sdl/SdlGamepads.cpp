#include "platform/sdl/SdlGamepads.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

using gamepad::Event;

std::optional<gamepad::Button> ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return gamepad::Button::A;
    case SDL_CONTROLLER_BUTTON_BACK:
        return gamepad::Button::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return gamepad::Button::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return gamepad::Button::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return gamepad::Button::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return gamepad::Button::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return gamepad::Button::DpadRight;
    default:
        return std::nullopt;
    }
}

std::optional<gamepad::Axis> AxisOf(Uint8 axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return gamepad::Axis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return gamepad::Axis::LeftY;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlGamepads::SdlGamepads()
{
    // The game handles its own signals, and listens to the pads whichever window is in
    // front: it decides itself when the board is listening.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL reads SDL_GAMECONTROLLERCONFIG here, and tells of the pads already connected as
    // they were added.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
}

SdlGamepads::~SdlGamepads()
{
    for (const auto& [pad, controller] : m_pads) {
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<Event> SdlGamepads::Poll()
{
    std::vector<Event> events;
    SDL_PumpEvents();
    // Only the joysticks' and controllers' own events: the rest of SDL's queue is not ours.
    // The joysticks' are read only to keep the queue from filling up.
    std::array<SDL_Event, 64> batch{};
    for (;;) {
        const int count = SDL_PeepEvents(batch.data(), static_cast<int>(batch.size()), SDL_GETEVENT,
            SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
        for (int index = 0; index < count; ++index) {
            Take(batch[static_cast<std::size_t>(index)], events);
        }
        if (count < static_cast<int>(batch.size())) {
            break;
        }
    }
    return events;
}

void SdlGamepads::Take(const SDL_Event& event, std::vector<Event>& events)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // A device index here, unlike every other event's instance id.
        Open(event.cdevice.which, events);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which, events);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = ButtonOf(event.cbutton.button);
            button && m_pads.contains(event.cbutton.which)) {
            Event pressed;
            pressed.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? Event::Kind::ButtonDown
                                                                  : Event::Kind::ButtonUp;
            pressed.pad = event.cbutton.which;
            pressed.button = *button;
            events.push_back(pressed);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = AxisOf(event.caxis.axis);
            axis && m_pads.contains(event.caxis.which)) {
            Event moved;
            moved.kind = Event::Kind::AxisMoved;
            moved.pad = event.caxis.which;
            moved.axis = *axis;
            moved.value = event.caxis.value;
            events.push_back(moved);
        }
        break;
    default:
        break;
    }
}

void SdlGamepads::Open(int deviceIndex, std::vector<Event>& events)
{
    SDL_GameController* const controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A pad may be told of twice as SDL starts: it is open once.
    if (m_pads.contains(pad)) {
        SDL_GameControllerClose(controller);
        return;
    }
    m_pads.emplace(pad, controller);
    Event connected;
    connected.kind = Event::Kind::Connected;
    connected.pad = pad;
    const char* name = SDL_GameControllerName(controller);
    connected.name = name != nullptr ? name : "";
    events.push_back(connected);
}

void SdlGamepads::Close(SDL_JoystickID pad, std::vector<Event>& events)
{
    const auto found = m_pads.find(pad);
    if (found == m_pads.end()) {
        return;
    }
    SDL_GameControllerClose(found->second);
    m_pads.erase(found);
    Event disconnected;
    disconnected.kind = Event::Kind::Disconnected;
    disconnected.pad = pad;
    events.push_back(disconnected);
}

} // namespace platform
