#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "replay/GameScript.h"

class CGameBoard;

namespace scores {

// A finished game as the table takes it: its outcome, and the script that plays it again
// from a fresh program, with where the game itself begins in it.
struct FinishedGame {
    int score = 0;
    int speed = 0;
    int startSpeed = 0;
    std::size_t firstEvent = 0;
    std::vector<replay::GameEvent> events;
};

// Keeps, in memory, every event the window handled since the program started: the pieces
// are dealt from one sequence for the whole run and a game may start on the well of the one
// before, so a game is only told fully by everything before it too. Runs of ticks and of
// one key are kept as one event with a count, which keeps a long run small.
class GameChronicle {
public:
    // Told of each event before it is handled, with the game as it is at that moment;
    // answers whether a new game begins with it.
    bool Record(const replay::GameEvent& event, const CGameBoard& before);

    // The game that has just ended by itself, as `after` shows it.
    FinishedGame Finish(const CGameBoard& after) const;

    const std::vector<replay::GameEvent>& Events() const { return m_events; }

private:
    std::vector<replay::GameEvent> m_events;
    std::size_t m_gameStart = 0;
    int m_startSpeed = 0;
};

// A stored game's script: a comment that says what it is, its events a line each, with a
// comment where the game itself begins.
std::string FormatScript(const FinishedGame& game, const std::string& title);

} // namespace scores
