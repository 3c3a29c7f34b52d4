#pragma once

// Everything that reaches a game from outside is one of these events: the three game
// commands, a tick of the gravity timer, a key press, a player's action, a settings dialog
// confirmed, the window asking to be painted, or the window's hint switched on or off (which
// the game itself ignores: it is kept so that a game's record tells it was played with help). Every
// player (the keyboard, a script played back, a bot) plays by handing these to the game's session.
// The pieces always come in the same order, so a game is told in full by the events it handled;
// each kind is described once here, and the script reader, the script writer and the event log all
// go by that description.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/GameOutcome.h"
#include "engine/GameRules.h"

namespace engine {

struct GameEvent {
    // A key is mapped to its action by the bindings of the moment; an action acts whatever
    // the keys are.
    enum class Kind {
        Start,
        Pause,
        Stop,
        Tick,
        Key,
        Speed,
        Color,
        Keys,
        Sound,
        Paint,
        Left,
        Right,
        Rotate,
        Drop,
        Hint
    };
    Kind kind = Kind::Paint;
    // Key: the code. Speed: the speed. Color: the colour. Keys: down, left, right, rotate
    // (0 keeps that key). Sound, Hint: 1 on, 0 off.
    std::array<std::uint32_t, 4> values{};
    // Tick, Key and the actions: how many times in a row.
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
inline constexpr std::array<EventDescription, 15> kEventDescriptions{{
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
    {GameEvent::Kind::Left, "left", {}, 0, true},
    {GameEvent::Kind::Right, "right", {}, 0, true},
    {GameEvent::Kind::Rotate, "rotate", {}, 0, true},
    {GameEvent::Kind::Drop, "drop", {}, 0, true},
    // The window's hint switched on or off: shown beside the game, it changes nothing in it.
    {GameEvent::Kind::Hint, "hint", {EventArgument{"switch", 0, 1, ArgumentForm::Switch}}, 1},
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

// The event of an action, done count times.
constexpr GameEvent ActionEvent(Action action, std::uint32_t count = 1)
{
    constexpr std::array<GameEvent::Kind, 4> kinds{GameEvent::Kind::Left, GameEvent::Kind::Right,
        GameEvent::Kind::Rotate, GameEvent::Kind::Drop};
    return GameEvent{kinds[static_cast<std::size_t>(action)], {}, count};
}

// The action an event is, if it is one.
constexpr std::optional<Action> ActionOf(GameEvent::Kind kind)
{
    switch (kind) {
    case GameEvent::Kind::Left:
        return Action::Left;
    case GameEvent::Kind::Right:
        return Action::Right;
    case GameEvent::Kind::Rotate:
        return Action::Rotate;
    case GameEvent::Kind::Drop:
        return Action::Drop;
    default:
        return std::nullopt;
    }
}

// The action a key is bound to, if any. Only the first binding that matches acts, even if a
// key is bound twice: left, right, rotate, then down.
constexpr std::optional<Action> ActionForKey(int code, int left, int right, int rotate, int down)
{
    if (code == left) {
        return Action::Left;
    }
    if (code == right) {
        return Action::Right;
    }
    if (code == rotate) {
        return Action::Rotate;
    }
    if (code == down) {
        return Action::Drop;
    }
    return std::nullopt;
}

} // namespace engine
