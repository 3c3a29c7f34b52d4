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
//   hint on|off                   the window's hint switched (the game ignores it)
//
// '#' starts a comment; blank lines are ignored; numbers are decimal or 0x hexadecimal.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameEvent.h"
#include "platform/RegularFile.h"

namespace replay {

// The events and their description belong to the game; scripts only read and write them.
using engine::GameEvent;
using engine::kMaxCount;

// What is wrong with a script, with what a message in any language needs to say so.
struct ParseError {
    enum class Kind {
        UnknownEvent,  // `word` names no event
        ArgumentCount, // `event` takes another number of words than `given`
        NotASwitch,    // `event` takes on or off
        NotANumber,    // `word`, argument `argument` of `event`, is no number in its range
        LineTooLong,   // longer than `limit` bytes
        Unreadable,    // the script cannot be read: `failure`
        TooManyPlays,  // it played more than `limit` ticks, key presses and actions in games
    };
    int line = 0; // 0: the file as a whole
    // In plain English, for logs and tools; the player reads it in the game's language from
    // the fields below (scores::DescribeScriptError). A word from the script shows with its
    // control bytes escaped.
    std::string message;
    Kind kind = Kind::UnknownEvent;
    engine::GameEvent::Kind event = engine::GameEvent::Kind::Paint;
    // NotANumber: the index of the argument in the event's description; its arity for the
    // count that follows.
    std::size_t argument = 0;
    std::size_t given = 0;         // ArgumentCount
    std::string word;              // UnknownEvent, NotANumber: as written, byte for byte
    std::uintmax_t limit = 0;      // LineTooLong, TooManyPlays, an Unreadable script too large
    platform::ReadFailure failure; // Unreadable: why
};

// The argument of `event` that an error names: one of its values, or its count.
const engine::EventArgument& ArgumentOf(engine::GameEvent::Kind event, std::size_t argument);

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
