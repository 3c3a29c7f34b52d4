// The computer's game at its own pace: played a move at a time by the test, as the
// demonstration's timer would play it, and timed by the intervals the timer was set to.

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/GameBoard.h"
#include "engine/GameRules.h"
#include "engine/GameSettings.h"
#include "platform/Timers.h"
#include "window/ComputerDemo.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using window::DemoPace;

struct Timing {
    // How long each piece took, from the game's start or the landing before it, by the
    // timer's clock in milliseconds.
    std::vector<int> pieces;
    int speed = 0;   // the game's speed at the end
    int gravity = 0; // the interval of the view's own gravity timer at the end
};

// The computer's own game at `speed`, played until `pieces` pieces have landed.
Timing PlayPieces(DemoPace pace, int speed, std::size_t pieces)
{
    QWidget host;
    host.resize(460, 660);
    window::ComputerDemo demo;
    demo.SetPace(pace);
    CGameSettings settings;
    settings.m_nStartSpeed = speed;
    CZaptile3View& view = demo.Play(window::ComputerPilot(), settings, &host);
    int landings = 0;
    view.GetDocument()->m_session.AddOutcomeListener(
        [&landings](const engine::Outcome& outcome) { landings += outcome.play.Landings(); });

    Timing timing;
    int clock = 0;
    int lastLanding = 0;
    // No turn of the event loop: neither the demonstration's timer nor the view's fires.
    for (int step = 0; timing.pieces.size() < pieces && step < 10'000; ++step) {
        const int before = landings;
        demo.Step();
        for (int landed = before; landed < landings; ++landed) {
            timing.pieces.push_back(clock - lastLanding);
            lastLanding = clock;
        }
        clock += demo.StepInterval();
    }
    const CGameBoard& game = view.GetDocument()->m_game;
    EXPECT_TRUE(game.m_bRunning);
    timing.speed = game.m_nSpeed;
    timing.gravity = view.TimerInterval();
    return timing;
}

int Total(const std::vector<int>& times) { return std::accumulate(times.begin(), times.end(), 0); }

// At the normal pace a piece takes about a second, whatever the game's speed: at speed 1,
// where a piece would take 18 seconds to fall, as at speed 20. The game's speed and its own
// gravity stay as they were set.
TEST(ComputerDemoPace, APieceTakesAboutASecondAtEverySpeed)
{
    for (const int speed : {1, 2, 5, 10, 15, 19, 20}) {
        SCOPED_TRACE(speed);
        const Timing timing = PlayPieces(DemoPace::Normal, speed, 10);
        ASSERT_EQ(timing.pieces.size(), 10U);
        EXPECT_LE(Total(timing.pieces), 20'000);
        EXPECT_LE(*std::max_element(timing.pieces.begin(), timing.pieces.end()), 1'500);
        EXPECT_EQ(timing.speed, speed);
        EXPECT_EQ(timing.gravity, platform::TimerInterval(engine::rules::TimerInterval(speed)));
    }
}

// The same game at each pace: slow gives the eye time for every move, fast hurries through.
TEST(ComputerDemoPace, SlowIsSlowerAndFastFasterThanNormal)
{
    const int slow = Total(PlayPieces(DemoPace::Slow, 1, 10).pieces);
    const int normal = Total(PlayPieces(DemoPace::Normal, 1, 10).pieces);
    const int fast = Total(PlayPieces(DemoPace::Fast, 1, 10).pieces);
    EXPECT_GE(slow, 2 * normal);
    EXPECT_LE(2 * fast, normal);
    EXPECT_GT(fast, 0);
}

} // namespace
