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

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameEvent.h"

namespace replay {

// The events and their description belong to the game; scripts only read and write them.
using engine::GameEvent;
using engine::kMaxCount;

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
