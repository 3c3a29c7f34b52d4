#include "scores/GameChronicle.h"

#include "engine/GameBoard.h"
#include "engine/GameRules.h"

namespace scores {

namespace {

bool Mergeable(const replay::GameEvent& last, const replay::GameEvent& next)
{
    using Kind = replay::GameEvent::Kind;
    return last.kind == next.kind && (next.kind == Kind::Tick || next.kind == Kind::Key)
        && last.values == next.values && last.count + next.count <= replay::kMaxCount;
}

} // namespace

bool GameChronicle::Record(const replay::GameEvent& event, const CGameBoard& before)
{
    if (!m_events.empty() && Mergeable(m_events.back(), event)) {
        m_events.back().count += event.count;
        return false;
    }
    const bool begins = event.kind == replay::GameEvent::Kind::Start && !before.m_bPaused;
    if (begins) {
        // Start on a running game begins a new one at speed 8; from the stopped state the
        // game begins at the speed the record holds (after a game that ended by itself, the
        // speed it had reached). Start on a paused game only resumes it.
        m_gameStart = m_events.size();
        m_startSpeed = before.m_bRunning ? engine::rules::kRestartSpeed : before.m_nSpeed;
    }
    replay::GameEvent kept = event;
    kept.line = 0;
    m_events.push_back(kept);
    return begins;
}

FinishedGame GameChronicle::Finish(const CGameBoard& after) const
{
    return {after.m_nScore, after.m_nSpeed, m_startSpeed, m_gameStart, m_events};
}

std::string FormatScript(const FinishedGame& game, const std::string& title)
{
    std::string text = "# zaptile3 game script: " + title + "\n"
        + "# Replay it with zaptile3 --replay FILE. The events before the game's start bring a\n"
        + "# fresh program to the state the game started from.\n";
    for (std::size_t i = 0; i < game.events.size(); ++i) {
        if (i == game.firstEvent) {
            text += "# the game starts here\n";
        }
        text += replay::FormatEvent(game.events[i]);
        text += '\n';
    }
    return text;
}

} // namespace scores
