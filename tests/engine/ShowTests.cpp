// The presenter given what the play rules answered: which cells it erases and draws, in which
// order, when it writes the status and the preview, and that what it leaves on screen is the
// record, move after move, through whole games.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace engine_test {
namespace {

TEST_F(PainterTest, AStepThatMovesThePieceErasesItsFourCellsThenDrawsThemOneRowLower)
{
    for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
        SCOPED_TRACE(::testing::Message() << "code " << code);
        game.Reset();
        Forget();
        Put(code, 10, 7);
        PlayAndShow(&CGameControl::Step);
        EXPECT_TRUE(SameEvents(Painted(), Join({ErasePiece(code, 10, 7), DrawPiece(code, 11, 7)})));
    }
}

TEST_F(PainterTest, ALandingWithoutFullRowsDrawsTheDealtPieceAndPreviewsTheNext)
{
    ArrangePlainLanding();
    PlayAndShow(&CGameControl::Step);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), DrawPiece(15, 2, 6),
            Preview(kFirstPreviewed)})));
}

TEST_F(PainterTest, RemovedRowsAreErasedTopFirstAndTheBlocksAboveMoveDownCellByCell)
{
    ArrangeTwoRowLanding();
    PlayAndShow(&CGameControl::Step);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(2, 22, 8), DrawPiece(2, 22, 8),                                 //
            ClearRow(23), MoveDown(23, {2, 8}), MoveDown(22, {1}),                       //
            ClearRow(25), MoveDown(25, {1, 8}), MoveDown(24, {2, 8}), MoveDown(23, {1}), //
            Status(20, 1, kRunningWord), DrawPiece(15, 2, 6), Preview(kFirstPreviewed)})));
}

TEST_F(PainterTest, EachRemovedRowIsClearedBeforeTheNextAndTheStatusShowsThePoints)
{
    struct Case {
        int rows;
        int points;
        Events removal;
    };
    const std::vector<Case> cases{
        {1, 10, Join({ClearRow(25), MoveDown(25, {15}), MoveDown(24, {15}), MoveDown(23, {15})})},
        {2, 20,
            Join({ClearRow(24), MoveDown(24, {15}), MoveDown(23, {15}), ClearRow(25),
                MoveDown(25, {15}), MoveDown(24, {15})})},
        {3, 40,
            Join({ClearRow(23), MoveDown(23, {15}), ClearRow(24), MoveDown(24, {15}), ClearRow(25),
                MoveDown(25, {15})})},
        {4, 60, Join({ClearRow(22), ClearRow(23), ClearRow(24), ClearRow(25)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows");
        game.Reset();
        Forget();
        // The bottom rows lack only column 15, which a standing straight piece fills.
        for (int row = 26 - c.rows; row <= 25; ++row) {
            Fill(row, {"##############."});
        }
        Put(2, 22, 15);
        game.m_nScore = 100;
        const int dealt = game.m_nNextShape;

        PlayAndShow(&CGameControl::Step);

        EXPECT_TRUE(SameEvents(Painted(),
            Join({ErasePiece(2, 22, 15), DrawPiece(2, 22, 15), c.removal,
                Status(100 + c.points, 1, kRunningWord), DrawPiece(dealt, 2, 6),
                Preview(game.m_nNextShape)})));
    }
}

class ShownSpeedCases : public PainterTest, public ::testing::WithParamInterface<SpeedCase> { };

TEST_P(ShownSpeedCases, TheStatusShowsTheScoreAndSpeedTheLandingLeft)
{
    const SpeedCase& c = GetParam();
    Arrange(c);
    PlayAndShow(&CGameControl::Step);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(2, 22, 15), DrawPiece(2, 22, 15), ClearRow(25), MoveDown(25, {15}),
            MoveDown(24, {15}), MoveDown(23, {15}),
            Status(c.scoreAfter, c.speedAfter, kRunningWord), DrawPiece(kFirstFalling, 2, 6),
            Preview(kFirstPreviewed)})));
}

INSTANTIATE_TEST_SUITE_P(Step, ShownSpeedCases, ::testing::ValuesIn(kSpeedCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PainterTest, TheEndOfAGameShowsTheStoppedStatusAndTheDealtPieceOverTheBlocks)
{
    ArrangeNoRoomForTheNext();
    PlayAndShow(&CGameControl::Step);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), Status(120, 5, kStoppedWord),
            DrawPiece(15, 2, 6), Preview(kFirstPreviewed)})));
}

// A landing that scores and ends the game writes the status twice: running with the new
// score, then stopped.
TEST_F(PainterTest, ALandingThatScoresAndEndsTheGameWritesTheStatusTwice)
{
    ArrangeRowSpeedUpAndEnd();
    PlayAndShow(&CGameControl::Step);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(2, 22, 15), DrawPiece(2, 22, 15), ClearRow(25), MoveDown(25, {15}),
            MoveDown(24, {15}), MoveDown(23, {15}), MoveDown(3, {6}), Status(510, 2, kRunningWord),
            Status(510, 2, kStoppedWord), DrawPiece(15, 2, 6), Preview(kFirstPreviewed)})));
}

TEST_F(PainterTest, FastDownShowsFiveSteps)
{
    Put(15, 2, 6);
    PlayAndShow(&CGameControl::FastDown);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(15, 2, 6), DrawPiece(15, 3, 6), ErasePiece(15, 3, 6), DrawPiece(15, 4, 6),
            ErasePiece(15, 4, 6), DrawPiece(15, 5, 6), ErasePiece(15, 5, 6), DrawPiece(15, 6, 6),
            ErasePiece(15, 6, 6), DrawPiece(15, 7, 6)})));
}

TEST_F(PainterTest, FastDownShowsTheNextPieceGoingOnAfterALanding)
{
    Put(1, 25, 1);
    game.m_nNextShape = 15;
    PlayAndShow(&CGameControl::FastDown);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), DrawPiece(15, 2, 6),
            Preview(kFirstPreviewed), ErasePiece(15, 2, 6), DrawPiece(15, 3, 6),
            ErasePiece(15, 3, 6), DrawPiece(15, 4, 6), ErasePiece(15, 4, 6), DrawPiece(15, 5, 6),
            ErasePiece(15, 5, 6), DrawPiece(15, 6, 6)})));
}

TEST_F(PainterTest, FastDownShowsEachEndAfterTheFirst)
{
    ArrangeDropPastTheEnd();
    PlayAndShow(&CGameControl::FastDown);
    // Each step first takes the piece out, erasing the cells it shared with the blocks.
    EXPECT_TRUE(SameEvents(Painted(),
        Join({// the straight piece lands and the square has no room
            ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), Status(0, 1, kStoppedWord),
            DrawPiece(15, 2, 6), Preview(19),
            // the square lands on row 4, and the Z dealt next has no room either
            ErasePiece(15, 2, 6), DrawPiece(15, 2, 6), Status(0, 1, kStoppedWord),
            DrawPiece(19, 2, 6), Preview(8),
            // the Z sits on what is left of the square
            ErasePiece(19, 2, 6), DrawPiece(19, 2, 6), Status(0, 1, kStoppedWord),
            DrawPiece(8, 2, 6), Preview(15),
            // taking the L out cleared its way down
            ErasePiece(8, 2, 6), DrawPiece(8, 3, 6), ErasePiece(8, 3, 6), DrawPiece(8, 4, 6)})));
}

// A row removed after the end is scored, and the status says the game is stopped.
TEST_F(PainterTest, ARowRemovedAfterTheEndShowsTheScoreOfAStoppedGame)
{
    ArrangeRowAfterTheEnd();
    PlayAndShow(&CGameControl::FastDown);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), Status(0, 1, kStoppedWord),
            DrawPiece(15, 2, 6), Preview(19), //
            ErasePiece(15, 2, 6), DrawPiece(15, 3, 6), ErasePiece(15, 3, 6), DrawPiece(15, 4, 6),
            ErasePiece(15, 4, 6), DrawPiece(15, 4, 6), ClearRow(5), MoveDown(5, {6, 7}),
            Status(10, 1, kStoppedWord), DrawPiece(19, 2, 6), Preview(8), //
            ErasePiece(19, 2, 6), DrawPiece(19, 3, 6)})));
}

// Two scoring landings in one fast drop: each writes the score and previews the piece of its
// own moment, not the record's at the end of the drop.
TEST_F(PainterTest, EachLandingOfAFastDropShowsItsOwnScoreAndNextPiece)
{
    Fill(4,
        {
            "#####..########", // 4: moves to row 5, where the square completes it
            "######.########", // 5: moves to row 6 and holds the square up
        });
    Fill(25, {"##############."});
    Put(2, 22, 15);
    game.m_nNextShape = 15;

    const engine::PlayOutcome drop = PlayAndShow(&CGameControl::FastDown);

    ASSERT_EQ(Told(drop),
        (Events{"landed 2@22,15 rows 25 points 10 dealt 15@2,6 score 10 speed 1 next 19",
            "moved 15@2,6 -> 15@3,6", "moved 15@3,6 -> 15@4,6",
            "landed 15@4,6 rows 5 points 10 dealt 19@2,6 score 20 speed 1 next 8",
            "moved 19@2,6 -> 19@3,6"}));
    const Events painted = Painted();
    const auto count = [&](const Events& part) {
        int found = 0;
        for (auto at = painted.begin();
             (at = std::search(at, painted.end(), part.begin(), part.end())) != painted.end();
             ++at) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count(Status(10, 1, kRunningWord)), 1);
    EXPECT_EQ(count(Status(20, 1, kRunningWord)), 1);
    EXPECT_EQ(count(Preview(19)), 1);
    EXPECT_EQ(count(Preview(8)), 1);
}

class ShownMoveCases : public PainterTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(ShownMoveCases, ThePieceIsErasedWhereItWasAndDrawnWhereItIs)
{
    const MoveCase& c = GetParam();
    Arrange(c);
    PlayAndShow(c.move);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(c.code, c.row, c.column), DrawPiece(c.codeAfter, c.row, c.columnAfter)})));
}

INSTANTIATE_TEST_SUITE_P(Player, ShownMoveCases, ::testing::ValuesIn(kMoveCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PainterTest, NothingPlayedPaintsNothing)
{
    Put(3, 10, 6);
    game.m_bRunning = 0;
    painter.Follow(game);
    const WellGrid shown = painter.Shown();
    painter.Show(dc, game, control.Tick(game));
    for (const engine::Action action : engine::kActions) {
        painter.Show(dc, game, control.Act(game, action));
    }
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_EQ(painter.Shown(), shown);
}

// The painter moves down the blocks it has on screen: a row it is told was removed goes, and
// every shown block above it moves down one, whatever the row held.
class ShownRemoval : public PainterTest {
protected:
    // A landing of the square at (20, 6) that removed the given rows and dealt the square
    // again at (20, 10), with code 7 to come.
    static engine::StepOutcome Removing(std::uint32_t rows)
    {
        engine::StepOutcome step;
        step.from = PlaceOf(15, 20, 6);
        step.to = step.from;
        step.wasRunning = true;
        step.landed = true;
        step.clearedRows = rows;
        step.dealt = PlaceOf(15, 20, 10);
        step.nextShape = 7;
        return step;
    }
    static Events Around(const Events& removal)
    {
        return Join({ErasePiece(15, 20, 6), DrawPiece(15, 20, 6), removal, DrawPiece(15, 20, 10),
            Preview(7)});
    }
};

TEST_F(ShownRemoval, ARowGoesAndEveryShownBlockAboveMovesDownOne)
{
    Fill(1,
        {
            "##.............", // 1
            "...............", // 2
            "..#...........#", // 3
            "#.#.#.#.#.#.#.#", // 4, removed although it is not full
            "...#...........", // 5
        });
    painter.Follow(game);

    painter.Show(dc, game, Removing(1u << 4));

    EXPECT_TRUE(SameEvents(Painted(),
        Around(Join({ClearRow(4), MoveDown(4, {3, 15}), MoveDown(3, {}), MoveDown(2, {1, 2})}))));
    EXPECT_EQ(RowsOf(painter.Shown(), 1, 5),
        (Picture{
            "...............",
            "##.............",
            "...............",
            "..#...........#",
            "...#...........",
        }));
}

TEST_F(ShownRemoval, ARemovedTopRowIsOnlyErased)
{
    Fill(1,
        {
            "###############", // 1
            "..#............", // 2
        });
    painter.Follow(game);

    painter.Show(dc, game, Removing(1u << 1));

    // The wall above is never moved down or painted.
    EXPECT_TRUE(SameEvents(Painted(), Around(ClearRow(1))));
}

// A player that tries every turn and shift of the falling piece on a copy of the game and
// keeps the one that leaves the best well: rows removed, a low and even stack, few holes.
class Planner {
public:
    explicit Planner(const CGameControl& control) : m_control(control) { }

    std::vector<engine::Action> Plan(const CGameBoard& game) const
    {
        std::vector<engine::Action> best;
        long bestValue = 0;
        for (int turns = 0; turns < 4; ++turns) {
            // Nine moves take any piece from where it is dealt to either wall.
            for (int shift = -9; shift <= 9; ++shift) {
                std::vector<engine::Action> plan(
                    static_cast<std::size_t>(turns), engine::Action::Rotate);
                plan.insert(plan.end(), static_cast<std::size_t>(shift < 0 ? -shift : shift),
                    shift < 0 ? engine::Action::Left : engine::Action::Right);
                const long value = Value(game, plan);
                if (best.empty() || value > bestValue) {
                    bestValue = value;
                    best = plan;
                }
            }
        }
        return best;
    }

private:
    long Value(CGameBoard copy, const std::vector<engine::Action>& plan) const
    {
        for (const engine::Action action : plan) {
            m_control.Act(copy, action);
        }
        for (int step = 0; step < kWellRows && copy.m_bRunning; ++step) {
            const engine::StepOutcome landing = m_control.Step(copy);
            if (!landing.landed) {
                continue;
            }
            if (landing.ended) {
                return -1'000'000;
            }
            // The well as the landing left it, without the piece dealt after it.
            for (const engine::Cell& cell : landing.dealt.Cells()) {
                copy.m_nWell[cell.row][cell.column] = 0;
            }
            long heights = 0;
            long holes = 0;
            long bumps = 0;
            int previous = -1;
            for (int column = 1; column <= kFieldColumns; ++column) {
                int top = 0; // the highest block of the column, 0 for none
                for (int row = 1; row <= kFieldRows; ++row) {
                    if (copy.m_nWell[row][column] != 0) {
                        top = top == 0 ? row : top;
                    } else if (top != 0) {
                        ++holes;
                    }
                }
                const int height = top == 0 ? 0 : kFieldRows + 1 - top;
                heights += height;
                bumps += previous < 0 ? 0 : std::abs(height - previous);
                previous = height;
            }
            return 760 * landing.RowsCleared() - 510 * heights - 356 * holes - 184 * bumps;
        }
        return -1'000'000;
    }

    const CGameControl& m_control;
};

// Through whole games played by the planner, with every tick and action shown as it comes,
// the screen shows the record after each: the well cell by cell, the next piece, the score.
TEST_F(PainterTest, TheScreenShowsTheRecordAfterEveryOutcomeThroughWholeGames)
{
    Screen screen;
    const auto show = [&](const engine::PlayOutcome& play) {
        painter.Show(dc, game, play);
        screen.Apply(dc.calls);
        Forget();
        return ShowsTheRecord(screen, game);
    };
    const Planner planner(control);
    int rows = 0;
    int ends = 0;
    int speedUps = 0;
    // Plays a tick or an action and shows it; whether it landed a piece.
    const auto play = [&](std::optional<engine::Action> action) {
        const engine::PlayOutcome outcome
            = action ? control.Act(game, *action) : control.Tick(game);
        EXPECT_TRUE(show(outcome)) << (action ? "after an action" : "after a tick");
        rows += outcome.RowsCleared();
        for (const engine::StepOutcome& step : outcome.Steps()) {
            ends += step.ended ? 1 : 0;
            speedUps += step.speedRaised ? 1 : 0;
        }
        return outcome.Landings() > 0;
    };
    for (int games = 0; games < 2; ++games) {
        // A game begins as Start begins it: the first piece dealt and placed, all painted.
        game.Reset();
        game.m_bRunning = 1;
        game.NextPiece();
        game.PlacePiece(game.m_nRow, game.m_nCol);
        painter.DrawBoard(dc, game);
        painter.DrawNext(dc, game);
        screen.Apply(dc.calls);
        Forget();
        ASSERT_TRUE(ShowsTheRecord(screen, game));

        // The planner places pieces for a while; then they are only dropped, until one has no
        // room and a fast drop goes on past the end.
        for (int piece = 0; game.m_bRunning; ++piece) {
            bool landed = false;
            if (piece < 300) {
                for (const engine::Action action : planner.Plan(game)) {
                    landed = landed || play(action);
                }
            }
            while (!landed && game.m_bRunning) {
                landed = play(std::nullopt) || play(engine::Action::Drop);
            }
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
    // The games removed rows, raised the speed and ended, so every kind of outcome was shown.
    EXPECT_GT(rows, 100);
    EXPECT_GT(speedUps, 0);
    EXPECT_GE(ends, 2);
}

} // namespace
} // namespace engine_test
