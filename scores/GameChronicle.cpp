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

bool GameBeginning::Notice(
    const replay::GameEvent& event, const CGameBoard& before, std::size_t index)
{
    if (event.kind != replay::GameEvent::Kind::Start || before.m_bPaused) {
        return false;
    }
    m_firstEvent = index;
    m_startSpeed = before.m_bRunning ? engine::rules::kRestartSpeed : before.m_nSpeed;
    m_dealtBefore = before.PiecesDealt();
    return true;
}

std::uint64_t GameBeginning::PiecesPlaced(const CGameBoard& after) const
{
    // Start deals the game's first piece and each landing deals the next; the landing that
    // ended the game dealt the piece that did not fit.
    const std::uint64_t dealt = after.PiecesDealt() - m_dealtBefore;
    return dealt > 2 ? dealt - 2 : 0;
}

bool GameChronicle::Record(const replay::GameEvent& event, const CGameBoard& before)
{
    if (!m_events.empty() && Mergeable(m_events.back(), event)) {
        m_events.back().count += event.count;
        return false;
    }
    const bool begins = m_beginning.Notice(event, before, m_events.size());
    replay::GameEvent kept = event;
    kept.line = 0;
    m_events.push_back(kept);
    return begins;
}

FinishedGame GameChronicle::Finish(const CGameBoard& after) const
{
    return {after.m_nScore, after.m_nSpeed, m_beginning.StartSpeed(), m_beginning.FirstEvent(),
        m_events, m_beginning.PiecesPlaced(after)};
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
