#pragma once

// Games played as the window plays them: every event through the game's session, one tick
// or key press at a time, the chronicle told of each, and the game taken from it each time a
// game ends by itself.

#include <string>
#include <vector>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "replay/EventStream.h"
#include "scores/GameChronicle.h"

namespace scores_test {

// Every game that ended by itself while the script was played, in order.
inline std::vector<scores::FinishedGame> PlayWithChronicle(const std::string& script)
{
    CGameBoard game;
    CGameControl control;
    engine::GameSession session(game, control);
    scores::GameChronicle chronicle;
    std::vector<scores::FinishedGame> ended;
    session.SetEventLog([&](const replay::GameEvent& event) { chronicle.Record(event); });
    session.AddOutcomeListener([&](const engine::Outcome& outcome) { chronicle.Notice(outcome); });
    session.SetGameOverListener(
        [&](const CGameBoard& after) { ended.push_back(chronicle.Finish(after)); });
    platform::NullDC dc;
    const auto events = replay::ScriptStream::FromText(script);
    while (std::optional<replay::GameEvent> event = events->Next()) {
        const std::uint32_t times = event->count;
        event->count = 1;
        for (std::uint32_t i = 0; i < times; ++i) {
            session.Handle(*event, dc);
        }
    }
    return ended;
}

} // namespace scores_test
