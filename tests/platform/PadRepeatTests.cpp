// Held directions repeat as a keyboard's keys do, played through with the test's own clock.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/PadRepeat.h"

namespace {

using platform::gamepad::Control;
using platform::gamepad::DirectionRepeat;
using platform::gamepad::Milliseconds;

// Short names keep the timelines in the table below narrow enough to read as a sequence.
constexpr Control L = Control::Left;
constexpr Control R = Control::Right;
constexpr Control D = Control::Down;

// What happens at `at` milliseconds: a direction pressed or let go, the game stopping to
// listen, or the host asking what is due.
struct Step {
    enum class Op { Press, Release, Forget, Advance };
    int at = 0;
    Op op = Op::Advance;
    // Only Press and Release steps use this; Play never reads it for Forget or Advance, so the
    // value there is just a filler.
    Control direction = L;
};

Step Press(int at, Control direction) { return {at, Step::Op::Press, direction}; }
Step Release(int at, Control direction) { return {at, Step::Op::Release, direction}; }
Step Forget(int at) { return {at, Step::Op::Forget, L}; }
Step Advance(int at) { return {at, Step::Op::Advance, L}; }

using Move = std::pair<int, Control>;

struct RepeatCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<Move> moves;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const RepeatCase& test, std::ostream* out) { *out << test.name; }
};

// Runs one timeline through a fresh DirectionRepeat, so no held direction leaks from one case to
// the next. Steps are played in list order and nothing sorts them, so a case has to list them by
// rising time.
std::vector<Move> Play(const std::vector<Step>& steps)
{
    DirectionRepeat repeat;
    std::vector<Move> moves;
    for (const Step& step : steps) {
        const Milliseconds now(step.at);
        // Starts empty at each step: Release and Forget return no moves, so they add nothing to
        // the result.
        std::vector<Control> made;
        switch (step.op) {
        case Step::Op::Press:
            made = repeat.Press(step.direction, now);
            break;
        case Step::Op::Release:
            repeat.Release(step.direction);
            break;
        case Step::Op::Forget:
            repeat.Forget();
            break;
        case Step::Op::Advance:
            made = repeat.Advance(now);
            break;
        }
        for (const Control move : made) {
            // Stamped with the time of the step that yielded the move, not the time it fell due. A
            // move due at 170 but fetched by Advance(1000) is recorded as {1000, L}.
            moves.emplace_back(step.at, move);
        }
    }
    return moves;
}

class RepeatTable : public ::testing::TestWithParam<RepeatCase> { };

TEST_P(RepeatTable, MovesComeAsAKeyboardsWould)
{
    // Comparing whole vectors checks times, directions and order together, and also fails on an
    // extra move.
    EXPECT_EQ(Play(GetParam().steps), GetParam().moves);
}

// The expected times come from a first wait of 170 ms and then 50 ms between moves: a press at 0
// moves at 0, 170, 220 and 270. Each direction counts from its own press, so Down at 0 and Left at
// 10 fall due at 170 and 180. After a late Advance(1000) the next move is due at 1050, counted
// from the late move and not from the missed ones. Case names become part of the test names, so
// they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(DirectionRepeat, RepeatTable,
    ::testing::Values(RepeatCase{"APressMovesAtOnceThenAfterTheDelayAtASteadyPace",
                          {Press(0, L), Advance(169), Advance(170), Advance(219), Advance(220),
                              Advance(270), Release(280, L), Advance(400)},
                          {{0, L}, {170, L}, {220, L}, {270, L}}},
        RepeatCase{"ReleaseStopsAtOnce",
            {Press(0, R), Advance(170), Release(200, R), Advance(220), Advance(1000)},
            {{0, R}, {170, R}}},
        RepeatCase{"AReleaseBeforeTheDelayMakesOneMove",
            {Press(0, R), Release(100, R), Advance(170), Advance(220)}, {{0, R}}},
        RepeatCase{"LeftAndRightTogetherDoNothingAndTheOneLeftStaysStill",
            {Press(0, L), Press(100, R), Advance(170), Advance(220), Release(250, R), Advance(500),
                Release(510, L), Press(520, L)},
            {{0, L}, {520, L}}},
        RepeatCase{"DownRepeatsBesideASide",
            {Press(0, D), Press(10, L), Advance(170), Advance(180), Advance(220), Advance(230)},
            {{0, D}, {10, L}, {170, D}, {180, L}, {220, D}, {230, L}}},
        RepeatCase{"AForgottenDirectionMovesAgainOnlyOncePressedAgain",
            {Press(0, L), Forget(100), Advance(300), Release(310, L), Press(320, L), Advance(490)},
            {{0, L}, {320, L}, {490, L}}},
        RepeatCase{"ALateHostGetsOneMoveNotABurst",
            {Press(0, L), Advance(1000), Advance(1049), Advance(1050)},
            {{0, L}, {1000, L}, {1050, L}}},
        RepeatCase{"OnlyDirectionsRepeat",
            {Press(0, Control::Rotate), Press(0, Control::Start), Advance(500)}, {}}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return info.param.name; });

TEST(DirectionRepeat, TellsWhenTheNextMoveIsDue)
{
    DirectionRepeat repeat;
    EXPECT_FALSE(repeat.NextDue());
    repeat.Press(L, Milliseconds(0));
    // The press has already made its own move at 0, so what is due next is the first repeat.
    EXPECT_EQ(repeat.NextDue(), Milliseconds(170));
    repeat.Press(D, Milliseconds(100));
    repeat.Advance(Milliseconds(170));
    // Left moved at 170 and is due again at 220, while Down, pressed at 100, waits until 270; the
    // earlier of the two is reported.
    EXPECT_EQ(repeat.NextDue(), Milliseconds(220));
    repeat.Release(L);
    // With Left let go, Down's own time remains, unchanged by the release: 100 + 170.
    EXPECT_EQ(repeat.NextDue(), Milliseconds(270));
    repeat.Forget();
    EXPECT_FALSE(repeat.NextDue());
}

} // namespace
