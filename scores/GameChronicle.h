#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameOutcome.h"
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
    // Pieces that landed and were followed by one that fitted. Start after a game that ended
    // by itself plays on its full well, and that game ends at the landing of its very first
    // piece, having placed none: no game for the table.
    std::uint64_t piecesPlaced = 0;
    // The hint was on at some time between the game's start and its end.
    bool hinted = false;

    bool PlacedAPiece() const { return piecesPlaced > 0; }
};

// Where the last game of a run began, as the game's session tells it, and how many pieces it
// has landed since.
class GameBeginning {
public:
    // Told of each event's place among the run's events before it is handled.
    void At(std::size_t index) { m_current = index; }
    // Told of what the event did; answers whether a new game began with it.
    bool Notice(const engine::Outcome& outcome);
    // Told of each event, as it is handled: the hint switched on or off.
    void Follow(const replay::GameEvent& event);

    std::size_t FirstEvent() const { return m_firstEvent; }
    // Whether the hint was on at some time since the last game began (before any game: since
    // the start of the run).
    bool Hinted() const { return m_hinted; }
    int StartSpeed() const { return m_startSpeed; }
    // Of a game that has just ended by itself: every piece that landed but the last, whose
    // landing dealt the piece that did not fit.
    std::uint64_t PiecesPlaced() const { return m_landings > 1 ? m_landings - 1 : 0; }

private:
    std::size_t m_current = 0;
    std::size_t m_firstEvent = 0;
    int m_startSpeed = 0;
    std::uint64_t m_landings = 0;
    bool m_hintOn = false;
    bool m_hinted = false;
};

// Keeps, in memory, every event the window handled since the program started: the pieces
// are dealt from one sequence for the whole run and a game may start on the well of the one
// before, so a game is only told fully by everything before it too. Runs of ticks and of
// one key are kept as one event with a count, which keeps a long run small.
class GameChronicle {
public:
    // Told of each event before it is handled.
    void Record(const replay::GameEvent& event);
    // Told of what the event did; answers whether a new game began with it.
    bool Notice(const engine::Outcome& outcome) { return m_beginning.Notice(outcome); }

    // The game that has just ended by itself, as `after` shows it.
    FinishedGame Finish(const CGameBoard& after) const;

    const std::vector<replay::GameEvent>& Events() const { return m_events; }

private:
    std::vector<replay::GameEvent> m_events;
    GameBeginning m_beginning;
};

// A stored game's script: a comment that says what it is, its events a line each, with a
// comment where the game itself begins.
std::string FormatScript(const FinishedGame& game, const std::string& title);

} // namespace scores
