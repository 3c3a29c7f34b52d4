#pragma once

// Everything that reaches a game from outside is one of these events: the three game
// commands, a tick of the gravity timer, a key press, a settings dialog confirmed, or the
// window asking to be painted. The pieces always come in the same order, so a game is told
// in full by the events it handled; each kind is described once here, and the script
// reader, the script writer and the event log all go by that description.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/GameRules.h"

namespace engine {

struct GameEvent {
    enum class Kind { Start, Pause, Stop, Tick, Key, Speed, Color, Keys, Sound, Paint };
    Kind kind = Kind::Paint;
    // Key: the code. Speed: the speed. Color: the colour. Keys: down, left, right, rotate
    // (0 keeps that key). Sound: 1 on, 0 off.
    std::array<std::uint32_t, 4> values{};
    // Tick and Key: how many times in a row.
    std::uint32_t count = 1;
    // Where the event was read from, for messages; 0 when it was not read.
    int line = 0;

    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// The largest count an event may carry: enough for any game, small enough that a typing
// slip in a script cannot keep a replay busy for hours.
inline constexpr std::uint32_t kMaxCount = 1'000'000;

// How an argument is written: a decimal number, a colour 0xBBGGRR, or the word on / off.
enum class ArgumentForm { Decimal, Colour, Switch };

struct EventArgument {
    std::string_view what;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    ArgumentForm form = ArgumentForm::Decimal;
};

struct EventDescription {
    GameEvent::Kind kind;
    std::string_view name;
    // The first `arity` entries are the event's values, all required.
    std::array<EventArgument, 4> arguments{};
    std::size_t arity = 0;
    // Whether a count may follow the values.
    bool counted = false;
};

// What follows the values of a counted event: how many times it happened.
inline constexpr EventArgument kCountArgument{"count", 1, kMaxCount};

namespace detail {

constexpr EventArgument KeyArgument(std::string_view what)
{
    return {what, 0, static_cast<std::uint32_t>(rules::kLargestKeyCode)};
}

} // namespace detail

// In the order of GameEvent::Kind.
inline constexpr std::array<EventDescription, 10> kEventDescriptions{{
    {GameEvent::Kind::Start, "start"},
    {GameEvent::Kind::Pause, "pause"},
    {GameEvent::Kind::Stop, "stop"},
    {GameEvent::Kind::Tick, "tick", {}, 0, true},
    {GameEvent::Kind::Key, "key", {detail::KeyArgument("key code")}, 1, true},
    {GameEvent::Kind::Speed, "speed",
        {EventArgument{"speed", static_cast<std::uint32_t>(rules::kLowestSpeed),
            static_cast<std::uint32_t>(rules::kTopSpeed)}},
        1},
    {GameEvent::Kind::Color, "color",
        {EventArgument{"colour", 0, rules::kLargestColor, ArgumentForm::Colour}}, 1},
    {GameEvent::Kind::Keys, "keys",
        {detail::KeyArgument("down key"), detail::KeyArgument("left key"),
            detail::KeyArgument("right key"), detail::KeyArgument("rotate key")},
        4},
    {GameEvent::Kind::Sound, "sound", {EventArgument{"switch", 0, 1, ArgumentForm::Switch}}, 1},
    {GameEvent::Kind::Paint, "paint"},
}};

constexpr const EventDescription& Describe(GameEvent::Kind kind)
{
    return kEventDescriptions[static_cast<std::size_t>(kind)];
}

// The table and the enumeration agree, entry by entry.
static_assert([] {
    for (std::size_t i = 0; i < kEventDescriptions.size(); ++i) {
        if (static_cast<std::size_t>(kEventDescriptions[i].kind) != i) {
            return false;
        }
    }
    return true;
}());

} // namespace engine
