#pragma once

// Gamepads are read through a module of their own, which the program loads only once a pad
// is there (or it is told to): the input libraries behind it are then neither loaded nor
// paid for in memory by a player who has none. This is what the program and the module
// agree on.

#include <string>
#include <vector>

namespace platform::gamepad {

// The pad's controls the game listens to, by their place on a standard pad (A is the lower
// of the four face buttons, whatever the maker prints on it).
enum class Button { A, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
enum class Axis { LeftX, LeftY };

// Axis values run from kAxisMin (left, up) to kAxisMax (right, down).
inline constexpr int kAxisMin = -32768;
inline constexpr int kAxisMax = 32767;

// What happened on the pads since the last look. `pad` tells the pads apart as long as they
// stay connected; a pad connected again may get another.
struct Event {
    enum class Kind { Connected, Disconnected, ButtonDown, ButtonUp, AxisMoved };
    Kind kind = Kind::Connected;
    int pad = 0;
    Button button = Button::A; // ButtonDown, ButtonUp
    Axis axis = Axis::LeftX;   // AxisMoved
    int value = 0;             // AxisMoved
    std::string name;          // Connected: what the pad calls itself
};

// The pads as the module sees them. Made, asked and destroyed on one thread.
class Pads {
public:
    virtual ~Pads() = default;
    // What happened since the last call, oldest first; the pads connected already when the
    // module loads come first, each as Connected.
    virtual std::vector<Event> Poll() = 0;
};

// Raised whenever Pads, Event or the entry points below change, so that a module left over
// from another build is refused instead of called wrongly.
inline constexpr int kVersion = 1;

// The pads, or nullptr when `version` is not the module's own or the pads cannot be read
// (then `error`, `errorSize` bytes long, says why). Made with the first, given back to the
// second.
inline constexpr const char* kCreateEntry = "zaptile3_open_gamepads";
inline constexpr const char* kDestroyEntry = "zaptile3_close_gamepads";
using CreateFunction = Pads* (*)(int version, char* error, unsigned long errorSize);
using DestroyFunction = void (*)(Pads* pads);

// The module's file name, beside the sound module.
inline constexpr const char* kFileName = "zaptile3-gamepad.so";

} // namespace platform::gamepad
