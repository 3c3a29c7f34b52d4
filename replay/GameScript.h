#pragma once

// A game as a script of the events the window handled, one a line, so that a game can be
// recorded and played again exactly: the piece sequence is fixed and every change happens
// inside one handler.
//
//   start | pause | stop          the three game commands
//   tick [N]                      N ticks of the gravity timer (default 1)
//   key VK [N]                    N key presses of virtual-key code VK (default 1)
//   speed N                       the speed dialog confirmed with N (1..20)
//   color 0xBBGGRR                the colour dialog confirmed with that colour
//   keys DOWN LEFT RIGHT ROTATE   the key dialog confirmed with these codes (0 keeps one)
//   sound on|off                  the sound dialog confirmed with the switch
//   paint                         the window asks to be painted
//
// '#' starts a comment; blank lines are ignored; numbers are decimal or 0x hexadecimal.

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

struct GameEvent {
    enum class Kind { Start, Pause, Stop, Tick, Key, Speed, Color, Keys, Sound, Paint };
    Kind kind = Kind::Paint;
    // Tick and Key: how many times. Key: the code. Speed: the speed. Color: the colour.
    // Keys: down, left, right, rotate. Sound: 1 on, 0 off.
    std::array<std::uint32_t, 4> values{};
    std::uint32_t count = 1;
    int line = 0;

    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// The largest count a tick or key line may carry: enough for any game, small enough that a
// typing slip cannot keep a replay busy for hours.
inline constexpr std::uint32_t kMaxCount = 1'000'000;

struct ParseError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<GameEvent> events;
    std::optional<ParseError> error;
};

// Reads a whole script; stops at the first line that is wrong.
ParsedScript ParseScript(std::istream& in);
// One line read: an event, an error, or neither for a blank or comment line.
struct ParsedLine {
    std::optional<GameEvent> event;
    std::optional<ParseError> error;
};
ParsedLine ParseLine(std::string_view line, int number);

// The line that stands for an event, as a recording writes it.
std::string FormatEvent(const GameEvent& event);

} // namespace replay
