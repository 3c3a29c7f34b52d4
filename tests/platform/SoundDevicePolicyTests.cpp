// When the sound module's device closes, on timelines made up for the test: no clock and no
// audio server.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/SoundDevicePolicy.h"

namespace {

using namespace std::chrono_literals;
using platform::SoundDevicePolicy;
using Clock = SoundDevicePolicy::Clock;
using Ms = std::chrono::milliseconds;

// Each expected closing time below is this much after the last thing that counted: an opening, the
// end of a sound or a pause.
constexpr Ms kQuiet = 2000ms;

// What happens to the device and the game, at a moment counted from the start of the timeline.
struct Step {
    enum class What { Opened, Playing, Closed, Prepare, Rest };
    What what;
    Ms at;
    // Zero by default so that the other kinds of step can leave it out; Play passes it on for
    // Playing only.
    Ms length{0}; // of a sound Playing
};

using What = Step::What;

// Every scenario starts well after the clock's epoch, as a real timeline does.
const Clock::time_point kStart = Clock::time_point{} + std::chrono::hours(1);

// Feeds a timeline to a new policy and returns it in its final state, for the caller to question.
// The policy gets every moment as an argument, so hours of timeline take no real time.
SoundDevicePolicy Play(const std::vector<Step>& steps)
{
    SoundDevicePolicy policy(kQuiet);
    for (const Step& step : steps) {
        const Clock::time_point at = kStart + step.at;
        switch (step.what) {
        case What::Opened:
            policy.Opened(at);
            break;
        case What::Playing:
            policy.Playing(at, step.length);
            break;
        case What::Closed:
            // Closed and Prepare take no time, so the moment written in such a step only shows its
            // place in the timeline; the order of the steps is what matters.
            policy.Closed();
            break;
        case What::Prepare:
            policy.Prepare();
            break;
        case What::Rest:
            policy.Rest(at);
            break;
        }
    }
    return policy;
}

TEST(SoundDevicePolicy, ClosesAfterTheQuietTimeUnlessAGameKeepsItOpen)
{
    struct Case {
        std::string what;
        std::vector<Step> steps;
        // Counted from the start of the timeline, like Step::at, not from the last step.
        std::optional<Ms> closesAt; // none: stays as it is
    };
    // Without a running game the closing time is the latest of the opening, the end of the current
    // sound and the pause, plus the quiet time. A sound at 500 lasting 3000 gives 500 + 3000 +
    // 2000 = 5500. A new sound replaces the end of the one before, even with an earlier one: 5000
    // ms cut off at 100 by a 100 ms sound gives 2200, not 7000. A pause at 2000 during a sound
    // that ends at 5000 gives 7000, as the later moment counts. Prepare removes the closing time
    // until a Rest follows.
    const std::vector<Case> cases{
        {"a device never opened has nothing to close", {}, std::nullopt},
        {"an open device closes after the quiet time", {{What::Opened, 100ms}}, 2100ms},
        {"a sound's length counts before the quiet time",
            {{What::Opened, 0ms}, {What::Playing, 500ms, 3000ms}}, 5500ms},
        {"a later sound starts the quiet time again",
            {{What::Opened, 0ms}, {What::Playing, 500ms, 100ms}, {What::Playing, 1900ms, 100ms}},
            4000ms},
        {"a sound cut off by a shorter one ends with it",
            {{What::Opened, 0ms}, {What::Playing, 0ms, 5000ms}, {What::Playing, 100ms, 100ms}},
            2200ms},
        {"a closed device has nothing to close",
            {{What::Opened, 0ms}, {What::Playing, 0ms, 100ms}, {What::Closed, 3000ms}},
            std::nullopt},
        {"a device opened again counts from then",
            {{What::Opened, 0ms}, {What::Closed, 2000ms}, {What::Opened, 9000ms}}, 11000ms},
        {"a running game keeps it open however quiet", {{What::Prepare, 0ms}, {What::Opened, 10ms}},
            std::nullopt},
        {"a game prepared after the device opened keeps it too",
            {{What::Opened, 0ms}, {What::Prepare, 1000ms}}, std::nullopt},
        {"after a pause it closes the quiet time after the pause",
            {{What::Prepare, 0ms}, {What::Opened, 10ms}, {What::Rest, 60'000ms}}, 62'000ms},
        {"a pause during a long sound waits for the sound",
            {{What::Prepare, 0ms}, {What::Opened, 0ms}, {What::Playing, 1000ms, 4000ms},
                {What::Rest, 2000ms}},
            7000ms},
        {"a sound after the pause counts from its end",
            {{What::Prepare, 0ms}, {What::Opened, 0ms}, {What::Rest, 1000ms},
                {What::Playing, 2500ms, 500ms}},
            5000ms},
        {"a game resumed at once keeps it open",
            {{What::Prepare, 0ms}, {What::Opened, 0ms}, {What::Rest, 5000ms},
                {What::Prepare, 5001ms}},
            std::nullopt},
        {"a device opened after the game paused counts from its opening",
            {{What::Prepare, 0ms}, {What::Rest, 1000ms}, {What::Opened, 1200ms}}, 3200ms},
    };
    for (const Case& c : cases) {
        // Names the scenario in each failure, since all of them share the same assertions.
        SCOPED_TRACE(c.what);
        const SoundDevicePolicy policy = Play(c.steps);
        const std::optional<Clock::time_point> closeTime = policy.CloseTime();
        // Has to be an ASSERT: it leaves the test on a mismatch, so the dereferences of closeTime
        // below are reached only when it holds a value. The scenarios after a mismatch are then
        // not run.
        ASSERT_EQ(closeTime.has_value(), c.closesAt.has_value());
        if (!c.closesAt) {
            // With no closing time the answer must stay no however late it is asked; a whole day
            // is far beyond any time in the table.
            EXPECT_FALSE(policy.MayClose(kStart + std::chrono::hours(24)));
            // Both optionals are empty here, so the checks that dereference them must be skipped.
            continue;
        }
        EXPECT_EQ(*closeTime, kStart + *c.closesAt);
        // Not a moment sooner.
        EXPECT_FALSE(policy.MayClose(*closeTime - 1ns));
        // The closing time itself already counts as late enough, so a caller that wakes exactly
        // then need not wait again.
        EXPECT_TRUE(policy.MayClose(*closeTime));
        // The permission does not lapse, so a caller that asks long after the moment still gets a
        // yes.
        EXPECT_TRUE(policy.MayClose(*closeTime + 1h));
    }
}

} // namespace
