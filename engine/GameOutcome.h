#pragma once

// What the game's inputs are and what each did. The rules take a game command, a new start
// speed, an action or a tick and answer with what happened; painting, sounds, the timer, the
// best-scores table and any player that looks ahead all go by these answers instead of
// reading the game record before and after.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/GameRules.h"

namespace engine {

// What a player can do to the falling piece. Keys (and any other device) are mapped to these
// outside the rules.
enum class Action : std::uint8_t { Left, Right, Rotate, Drop };

inline constexpr std::array<Action, 4> kActions{
    Action::Left, Action::Right, Action::Rotate, Action::Drop};

struct Cell {
    int row = 0;
    int column = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// A piece where it stands: its shape code, its anchor and the offsets of its other three
// cells from the anchor, as the record held them.
struct PiecePlace {
    std::int8_t shape = 0;
    std::int8_t row = 0;
    std::int8_t column = 0;
    std::array<std::int8_t, 6> offsets{};

    // Its four cells, anchor first, in the order they are painted.
    constexpr std::array<Cell, 4> Cells() const
    {
        return {{{row, column}, {row + offsets[0], column + offsets[1]},
            {row + offsets[2], column + offsets[3]}, {row + offsets[4], column + offsets[5]}}};
    }

    friend bool operator==(const PiecePlace&, const PiecePlace&) = default;
};

// What one gravity step, one sideways move or one turn did.
struct StepOutcome {
    // The falling piece before and after; the same when it was blocked or when it landed.
    PiecePlace from;
    PiecePlace to;
    // Whether the game was running when the step began (a fast drop goes on stepping after
    // the game has ended).
    bool wasRunning = false;
    bool landed = false;

    // The rest tells of a landing only.
    // Bit r set: row r was full and was removed. Rows are removed from the top down.
    std::uint32_t clearedRows = 0;
    int points = 0;
    bool speedRaised = false;
    // The piece dealt after the landing did not fit: the game is over. It is placed all the
    // same, over whatever is there.
    bool ended = false;
    PiecePlace dealt;
    // The record's score, speed and next piece as the landing left them.
    int score = 0;
    int speed = 0;
    int nextShape = 0;

    bool Moved() const { return !landed && from != to; }
    bool Turned() const { return from.shape != to.shape; }
    int RowsCleared() const { return std::popcount(clearedRows); }
};

// What a tick or an action did: nothing when the game was not running, otherwise one step,
// or the five steps of a fast drop (a landing does not stop the drop).
struct PlayOutcome {
    bool played = false;
    std::uint8_t count = 0;
    std::array<StepOutcome, rules::kFastDownSteps> steps{};

    std::span<const StepOutcome> Steps() const { return {steps.data(), count}; }
    int Landings() const;
    int RowsCleared() const;
    // Whether a piece was dealt that did not fit.
    bool Ended() const;
};

inline int PlayOutcome::Landings() const
{
    int landings = 0;
    for (const StepOutcome& step : Steps()) {
        landings += step.landed ? 1 : 0;
    }
    return landings;
}

inline int PlayOutcome::RowsCleared() const
{
    int rows = 0;
    for (const StepOutcome& step : Steps()) {
        rows += step.RowsCleared();
    }
    return rows;
}

inline bool PlayOutcome::Ended() const
{
    for (const StepOutcome& step : Steps()) {
        if (step.ended) {
            return true;
        }
    }
    return false;
}

// What a game command (Start, Pause, Stop) or a confirmed new start speed did.
struct CommandOutcome {
    enum class Kind {
        Nothing, // Pause while no game runs or is paused
        Began,   // Start began a game: from the stopped state, or over the game in progress
        Resumed,
        Paused,
        Stopped,
        Reset, // a new start speed ended the game and emptied the well
    };
    Kind kind = Kind::Nothing;
    // Began: Start came during a game, which it ended and whose well it emptied, to begin
    // the new one at the restart speed.
    bool restarted = false;
    // Began: the speed the game began at, its first piece where it was placed, and the
    // interval in milliseconds to arm the gravity timer with.
    int startSpeed = 0;
    PiecePlace piece;
    std::optional<unsigned> timerInterval;
};

// What one event did to a game, as a session tells its listeners. Counted events (ticks,
// keys, actions) are told once for each time they happen.
struct Outcome {
    enum class Kind {
        Nothing, // a key bound to nothing, play while no game runs, a repaint, a setting
        Began,   // Start began a new game at `startSpeed`
        Resumed,
        Paused,
        Stopped,
        Reset, // a new start speed ended the game and emptied the well
        Played,
    };
    Kind kind = Kind::Nothing;
    int startSpeed = 0;
    // Played: the action, or none for a tick of the gravity timer.
    std::optional<Action> action;
    PlayOutcome play;
};

} // namespace engine
