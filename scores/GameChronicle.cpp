/*
 * Keeps a run's events in a compact list and turns a finished game into a replayable script.
 * Record must precede the handling of an event and Notice follow it, since Notice takes the index
 * Record left as the new game's first event.
 */
#include "scores/GameChronicle.h"

#include "engine/GameBoard.h"

namespace scores {

namespace {

bool Mergeable(const replay::GameEvent& last, const replay::GameEvent& next)
{
    // A sum above the limit starts a new entry instead, so no merge takes a count past kMaxCount.
    return last.kind == next.kind && engine::Describe(next.kind).counted
        && last.values == next.values && last.count + next.count <= replay::kMaxCount;
}

} // namespace

bool GameBeginning::Notice(const engine::Outcome& outcome)
{
    using Kind = engine::Outcome::Kind;
    if (outcome.kind == Kind::Played) {
        m_landings += static_cast<std::uint64_t>(outcome.play.Landings());
        return false;
    }
    if (outcome.kind != Kind::Began) {
        return false;
    }
    m_firstEvent = m_current;
    m_startSpeed = outcome.startSpeed;
    m_landings = 0;
    // A hint left on from before counts for the new game too.
    m_hinted = m_hintOn;
    return true;
}

void GameBeginning::Follow(const replay::GameEvent& event)
{
    if (event.kind == replay::GameEvent::Kind::Hint) {
        m_hintOn = event.values[0] != 0;
        // Switching the hint off does not clear the mark; only a new game resets it.
        m_hinted = m_hinted || m_hintOn;
    }
}

void GameChronicle::Record(const replay::GameEvent& event)
{
    m_beginning.Follow(event);
    if (!m_events.empty() && Mergeable(m_events.back(), event)) {
        m_events.back().count += event.count;
        return;
    }
    // Set before the push, while the size is still the index this event will get.
    m_beginning.At(m_events.size());
    replay::GameEvent kept = event;
    kept.line = 0;
    m_events.push_back(kept);
}

FinishedGame GameChronicle::Finish(const CGameBoard& after) const
{
    return {after.m_nScore, after.m_nSpeed, m_beginning.StartSpeed(), m_beginning.FirstEvent(),
        m_events, m_beginning.PiecesPlaced(), m_beginning.Hinted()};
}

std::string FormatScript(const FinishedGame& game, const std::string& title)
{
    std::string text = "# zaptile3 game script: " + title + "\n"
        + "# Replay it with zaptile3 --replay FILE. The events before the game's start bring a\n"
        + "# fresh program to the state the game started from.\n";
    for (std::size_t i = 0; i < game.events.size(); ++i) {
        // With firstEvent 2, the marker comes before the third event's line.
        if (i == game.firstEvent) {
            text += "# the game starts here\n";
        }
        text += replay::FormatEvent(game.events[i]);
        text += '\n';
    }
    return text;
}

} // namespace scores
