// The pilot: the computer player's action whenever it has one, and once it has nothing more
// to do for its piece, what the host's gravity asks for: a tick, a drop while the drop moves
// only that piece, or nothing for the host's own timer. Nothing at all while no game runs.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/GameControl.h"
#include "player/ComputerPlayer.h"
#include "player/Pilot.h"
#include "player/Trial.h"

namespace player_test {
namespace {

using engine::GameEvent;
using player::Gravity;

std::string Named(const std::optional<GameEvent>& event)
{
    return event ? std::string(engine::Describe(event->kind).name) : "nothing";
}

TEST(Pilot, PlaysThePlayersActionsThenWhatTheHostsGravityAsksFor)
{
    struct Case {
        const char* name;
        Gravity gravity;
        // Once the player has nothing to do, while a drop is safe and once it is not.
        const char* whenSafe;
        const char* whenNotSafe;
    };
    const Case cases[] = {
        {"Ticks", Gravity::Ticks, "tick", "tick"},
        {"DropWhenSafe", Gravity::DropWhenSafe, "drop", "tick"},
        {"HostTimer", Gravity::HostTimer, "nothing", "nothing"},
    };
    constexpr CGameControl kRules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameBoard game = player::StartedGame();
        player::Pilot pilot(c.gravity);
        player::ComputerPlayer alone;
        int actions = 0;
        int safe = 0;
        int notSafe = 0;
        int landed = 0;
        while (landed < 30 && game.m_bRunning) {
            const std::optional<engine::Action> action = alone.NextAction(game);
            const std::optional<GameEvent> event = pilot.Next(game);
            if (action) {
                ++actions;
                EXPECT_EQ(event, engine::ActionEvent(*action));
            } else if (player::DropIsSafe(game)) {
                ++safe;
                EXPECT_EQ(Named(event), c.whenSafe);
            } else {
                ++notSafe;
                EXPECT_EQ(Named(event), c.whenNotSafe);
            }
            // With nothing asked for, the host's own timer ticks.
            const std::optional<engine::Action> acted
                = event ? engine::ActionOf(event->kind) : std::nullopt;
            const engine::PlayOutcome play = acted ? kRules.Act(game, *acted) : kRules.Tick(game);
            landed += play.Landings();
        }
        EXPECT_GT(actions, 0);
        EXPECT_GT(safe, 0);
        EXPECT_GT(notSafe, 0);
        EXPECT_EQ(pilot.Player().Choices(), alone.Choices());
    }
}

TEST(Pilot, AsksForNothingWhileNoGameRuns)
{
    for (const Gravity gravity : {Gravity::Ticks, Gravity::DropWhenSafe, Gravity::HostTimer}) {
        SCOPED_TRACE(static_cast<int>(gravity));
        player::Pilot pilot(gravity);
        constexpr CGameControl kRules;
        CGameBoard game;
        EXPECT_FALSE(pilot.Next(game)) << "before the start";
        kRules.Start(game);
        kRules.Pause(game);
        EXPECT_FALSE(pilot.Next(game)) << "paused";
        kRules.Stop(game);
        EXPECT_FALSE(pilot.Next(game)) << "stopped";
    }
}

} // namespace
} // namespace player_test
