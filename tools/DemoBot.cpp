// Writes the demo game: the computer player plays a game from a fresh start through a
// session, as any player does, and the session's event log, with runs of one event folded,
// is the script. The engine's deal is fixed, so the script plays the same game every time it
// is replayed.
//
//   zaptile3-demo-bot [PIECES] > demo.zts

#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameEvent.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "player/Pilot.h"
#include "replay/GameScript.h"
#include "scores/GameChronicle.h"
#include "tools/CommandLineNumber.h"

namespace {

using engine::GameEvent;

constexpr CGameControl kRules;

} // namespace

int main(int argc, char** argv)
{
    std::optional<int> pieces = 250;
    if (argc == 2) {
        pieces = tools::ReadNumber<int>(argv[1], 1);
    }
    if (argc > 2 || !pieces) {
        std::fprintf(stderr, "usage: %s [PIECES]\n", argv[0]);
        return 2;
    }

    CGameBoard game;
    engine::GameSession session(game, kRules);
    scores::GameChronicle chronicle;
    int landed = 0;
    session.SetEventLog([&](const GameEvent& event) { chronicle.Record(event); });
    session.AddOutcomeListener([&](const engine::Outcome& outcome) {
        if (outcome.kind == engine::Outcome::Kind::Played) {
            landed += outcome.play.Landings();
        }
    });
    platform::NullDC dc;
    // The piece falls where it was steered, a row a tick, as a person sees it fall.
    player::Pilot pilot(player::Gravity::Ticks);
    session.Handle(GameEvent{GameEvent::Kind::Start}, dc);
    while (landed < *pieces) {
        const std::optional<GameEvent> event = pilot.Next(game);
        if (!event) {
            break; // the game is over
        }
        session.Handle(*event, dc);
    }

    std::printf("# The demo game: the computer player's %d pieces, from a fresh start.\n", landed);
    for (const GameEvent& event : chronicle.Events()) {
        std::printf("%s\n", replay::FormatEvent(event).c_str());
    }
    std::printf("# score %d, speed %d\n", game.m_nScore, game.m_nSpeed);
    return 0;
}
