// The play rules on the record alone: the game commands and a new start speed, gravity,
// landing, full rows, score and speed, the end of a game, the fast drop and the player's moves,
// each seen in the well before and after and in what the rule answers.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "GameHelpers.h"
#include "RecordingDC.h"
#include "engine/GameSession.h"

namespace engine_test {
namespace {

// The piece keeps its code and column while its row goes from 10 to 11. Four occupied cells in the
// whole well show that the old place was emptied as the new one was filled.
TEST_F(BoardTest, AStepMovesThePieceOneRowDownAndSaysFromWhereToWhere)
{
    for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
        SCOPED_TRACE(::testing::Message() << "code " << code);
        // Removes the previous shape, whose cells would upset the count of four below.
        game.Reset();
        Put(code, 10, 7);

        const engine::StepOutcome step = control.Step(game);

        EXPECT_TRUE(step.Moved());
        EXPECT_FALSE(step.Turned());
        EXPECT_FALSE(step.landed);
        EXPECT_TRUE(step.wasRunning);
        EXPECT_EQ(step.from, PlaceOf(code, 10, 7));
        EXPECT_EQ(step.to, PlaceOf(code, 11, 7));
        EXPECT_EQ(game.m_nRow, 11);
        EXPECT_EQ(game.m_nCol, 7);
        EXPECT_EQ(game.m_nShape, code);
        EXPECT_EQ(testing_support::OccupiedCells(game), 4);
        for (const auto& [row, column] : CellsOf(code, 11, 7)) {
            EXPECT_EQ(game.m_nWell[row][column], 1) << row << "," << column;
        }
    }
}

// When the piece cannot go down, from and to are both the landing place, here 1@25,1, and the new
// piece is reported apart, in dealt. The previewed 15 starts to fall at row 2, column 6, and a new
// code, 19, takes its place in the preview.
TEST_F(BoardTest, ALandingWithoutFullRowsDealsAndPlacesTheNextPiece)
{
    ArrangePlainLanding();

    const engine::StepOutcome step = control.Step(game);

    EXPECT_EQ(Told(step), "landed 1@25,1 dealt 15@2,6 score 30 speed 1 next 19");
    EXPECT_FALSE(step.Moved());
    EXPECT_EQ(step.from, PlaceOf(1, 25, 1));
    EXPECT_EQ(step.to, PlaceOf(1, 25, 1));
    EXPECT_EQ(step.dealt, PlaceOf(15, 2, 6));
    EXPECT_EQ(step.RowsCleared(), 0);
    EXPECT_EQ(Rows(1, 3), (Picture{"...............", ".....##........", ".....##........"}));
    // Nine of fifteen columns are occupied, four of them by the piece that landed, so the row
    // stays and no points are told.
    EXPECT_EQ(Rows(25, 25), Picture{"#########......"});
    EXPECT_EQ(game.m_nShape, 15);
    // The record keeps the offsets beside the code, so a deal has to change both together.
    EXPECT_EQ(game.m_nOffset, Shape(15).offsets);
    EXPECT_EQ(game.m_nNextShape, kFirstPreviewed);
    EXPECT_EQ(game.m_nRow, 2);
    EXPECT_EQ(game.m_nCol, 6);
    EXPECT_EQ(game.m_nScore, 30);
    EXPECT_EQ(game.m_nSpeed, 1);
    EXPECT_EQ(game.m_bRunning, 1);
}

// Removing 23 first moves just the rows above it, so 25 is still row 25 when its turn comes; from
// the bottom up, the old row 23 would already have slid to 24. The old rows 22 and 21 move down
// one with the first removal and one more with the second, ending as 24 and 23.
TEST_F(BoardTest, ALandingThatFillsRows23And25RemovesBothTopFirst)
{
    ArrangeTwoRowLanding();

    const engine::StepOutcome step = control.Step(game);

    EXPECT_EQ(
        Told(step), "landed 2@22,8 rows 23 25 points 20 dealt 15@2,6 score 20 speed 1 next 19");
    // The standing piece in column 8 loses its cells in rows 23 and 25; those from 22 and 24 end
    // in rows 24 and 25. The next piece is dealt after the removals, or it would have been moved
    // down by two with the rest.
    EXPECT_EQ(step.RowsCleared(), 2);
    // The old row 24 ends as row 25.
    EXPECT_EQ(Rows(1, 25),
        (Picture{
            "...............", //  1
            ".....##........", //  2 the next piece
            ".....##........", //  3
            "...............", //  4
            "...............", //  5
            "...............", //  6
            "...............", //  7
            "...............", //  8
            "...............", //  9
            "...............", // 10
            "...............", // 11
            "...............", // 12
            "...............", // 13
            "...............", // 14
            "...............", // 15
            "...............", // 16
            "...............", // 17
            "...............", // 18
            "...............", // 19
            "...............", // 20
            "...............", // 21
            "...............", // 22
            "#..............", // 23
            ".#.....#.......", // 24
            "#......#.......", // 25
        }));
    EXPECT_EQ(game.m_nScore, 20);
    EXPECT_EQ(game.m_nSpeed, 1);
    // The mark from which the next rise in speed is measured moves when the speed rises, not with
    // every landing that scores.
    EXPECT_EQ(game.m_nLevelScore, 0);
}

TEST_F(BoardTest, RowsRemovedInOneLandingScoreTenTwentyFortyAndSixty)
{
    struct Case {
        int rows;
        int points;
    };
    // The points belong to the landing as a whole: three rows together give 40 and four give 60,
    // where single rows would add up to 30 and 40.
    for (const Case c : {Case{1, 10}, Case{2, 20}, Case{3, 40}, Case{4, 60}}) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows");
        game.Reset();
        // The bottom rows lack only column 15, which a standing straight piece fills.
        std::uint32_t full = 0;
        // For two rows this fills 24 and 25. clearedRows keeps each removed row under the bit of
        // its own number, so the mask expected then has bits 24 and 25 set.
        for (int row = 26 - c.rows; row <= 25; ++row) {
            Fill(row, {"##############."});
            full |= 1u << row;
        }
        Put(2, 22, 15);
        // Starting above zero shows that the points are added to the score and do not replace it.
        game.m_nScore = 100;

        const engine::StepOutcome step = control.Step(game);

        EXPECT_TRUE(step.landed);
        EXPECT_EQ(step.clearedRows, full);
        EXPECT_EQ(step.points, c.points);
        EXPECT_EQ(step.score, 100 + c.points);
        EXPECT_EQ(game.m_nScore, 100 + c.points);
        // The standing piece covers rows 22 to 25. With one row removed, three of its cells remain
        // in rows 23 to 25; with four removed none remain, and the range 26 to 25 is empty, like
        // the picture it is compared with.
        EXPECT_EQ(Rows(22 + c.rows, 25),
            Picture(static_cast<std::size_t>(4 - c.rows), "..............#"));
    }
}

// Joins the board fixture to a table entry, so each speed case runs as a test of its own on a
// fresh board.
class SpeedCases : public BoardTest, public ::testing::WithParamInterface<SpeedCase> { };

// Each case scores 10 points in one step. The comparison is strict: with the mark at 0, a score of
// 500 leaves the speed alone and 510 raises it.
TEST_P(SpeedCases, TheSpeedRisesWhenTheScoreIsMoreThanFiveHundredAboveTheMark)
{
    const SpeedCase& c = GetParam();
    Arrange(c);

    const engine::StepOutcome step = control.Step(game);

    EXPECT_EQ(step.points, 10);
    EXPECT_EQ(step.speedRaised, c.speedsUp);
    EXPECT_EQ(step.score, c.scoreAfter);
    EXPECT_EQ(step.speed, c.speedAfter);
    EXPECT_FALSE(step.ended);
    // The outcome carries the score and speed as they stand after the landing, so the record has
    // to show the same numbers.
    EXPECT_EQ(game.m_nScore, c.scoreAfter);
    EXPECT_EQ(game.m_nLevelScore, c.markAfter);
    EXPECT_EQ(game.m_nSpeed, c.speedAfter);
}

// The name of a case becomes the end of its test's name. GoogleTest needs these to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Step, SpeedCases, ::testing::ValuesIn(kSpeedCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, OneRowLandingsSpeedUpPastFiveHundredAndAgainPastAThousand)
{
    std::vector<int> speedUps;
    // Each pass is one landing worth 10 points, so it takes 120 of them to reach 1200. The loop
    // depends on that: landings without points would keep it going for ever.
    while (game.m_nScore < 1200) {
        // Clears away the piece just dealt and the three cells left of the last straight one.
        // Emptying the rows by hand lets score, speed and mark carry over from one landing to the
        // next.
        for (int row = 1; row <= 25; ++row) {
            Fill(row, {"..............."});
        }
        Fill(25, {"##############."});
        Put(2, 22, 15);
        if (control.Step(game).speedRaised) {
            speedUps.push_back(game.m_nScore);
        }
    }
    // A rise moves the mark up by 500, not to the score reached. At 510 it goes from 0 to 500, and
    // 1010 is then more than 500 above it; a mark of 510 would have put the second rise off to
    // 1020.
    EXPECT_EQ(speedUps, (std::vector<int>{510, 1010}));
    EXPECT_EQ(game.m_nSpeed, 3);
    EXPECT_EQ(game.m_nLevelScore, 1000);
}

TEST_F(BoardTest, ANewPieceThatCannotBePlacedEndsTheGameAndIsPlacedAnyway)
{
    // Afterwards rows 1 to 4 hold the square and nothing else, so the blocks that kept it out lay
    // within its own four cells and are now covered by it. The end clears the running flag and
    // leaves score, speed and the new preview in the record.
    ArrangeNoRoomForTheNext();

    const engine::StepOutcome step = control.Step(game);

    EXPECT_EQ(Told(step), "landed 1@25,1 ended dealt 15@2,6 score 120 speed 5 next 19");
    EXPECT_EQ(game.m_bRunning, 0);
    EXPECT_EQ(game.m_bPaused, 0);
    EXPECT_EQ(game.m_nScore, 120);
    EXPECT_EQ(game.m_nSpeed, 5);
    EXPECT_EQ(game.m_nShape, 15);
    EXPECT_EQ(game.m_nNextShape, kFirstPreviewed);
    EXPECT_EQ(Rows(1, 4),
        (Picture{"...............", ".....##........", ".....##........", "..............."}));
    EXPECT_EQ(Rows(25, 25), Picture{"####..........."});
}

// A row removed, the speed raised and the game ended by one landing: all three are told.
TEST_F(BoardTest, OneLandingCanRemoveARowRaiseTheSpeedAndEndTheGame)
{
    // The landing takes the score from 500 to 510, which is more than 500 above a mark of 0, so
    // the speed goes from 1 to 2. The straight piece stood in rows 22 to 25 of column 15; with row
    // 25 gone, its other three cells drop to rows 23 to 25.
    ArrangeRowSpeedUpAndEnd();

    const engine::StepOutcome step = control.Step(game);

    EXPECT_EQ(Told(step),
        "landed 2@22,15 rows 25 points 10 faster ended dealt 15@2,6 score 510 speed 2 next 19");
    EXPECT_EQ(game.m_bRunning, 0);
    EXPECT_EQ(game.m_nSpeed, 2);
    EXPECT_EQ(Rows(2, 3), (Picture{".....##........", ".....##........"}));
    EXPECT_EQ(Rows(23, 25), (Picture{"..............#", "..............#", "..............#"}));
}

// Each step starts where the one before it ended, so five free steps take the piece from row 2 to
// row 7.
TEST_F(BoardTest, FastDownIsFiveSteps)
{
    Put(15, 2, 6);

    const engine::PlayOutcome drop = control.FastDown(game);

    EXPECT_TRUE(drop.played);
    EXPECT_EQ(Told(drop),
        (Events{"moved 15@2,6 -> 15@3,6", "moved 15@3,6 -> 15@4,6", "moved 15@4,6 -> 15@5,6",
            "moved 15@5,6 -> 15@6,6", "moved 15@6,6 -> 15@7,6"}));
    EXPECT_EQ(drop.Landings(), 0);
    EXPECT_EQ(game.m_nRow, 7);
}

TEST_F(BoardTest, FastDownGoesOnWithTheNextPieceAfterALanding)
{
    // The piece is already on the floor, so the landing uses up the first of the five steps. The
    // four that are left move the new piece from row 2 to row 6.
    Put(1, 25, 1);
    game.m_nNextShape = 15;

    const engine::PlayOutcome drop = control.FastDown(game);

    EXPECT_EQ(Told(drop),
        (Events{"landed 1@25,1 dealt 15@2,6 score 0 speed 1 next 19", "moved 15@2,6 -> 15@3,6",
            "moved 15@3,6 -> 15@4,6", "moved 15@4,6 -> 15@5,6", "moved 15@5,6 -> 15@6,6"}));
    EXPECT_EQ(drop.Landings(), 1);
    EXPECT_FALSE(drop.Ended());
    EXPECT_EQ(game.m_nShape, 15);
    EXPECT_EQ(game.m_nRow, 6);
    EXPECT_EQ(game.m_bRunning, 1);
}

TEST_F(BoardTest, FastDownGoesOnAfterTheGameEndsAndCanEndItAgain)
{
    // The game ends in the first step, yet the drop plays its other four. Steps begun with the
    // game already over are told as "after the end", which is why the first, though it brings the
    // end, lacks those words.
    ArrangeDropPastTheEnd();

    const engine::PlayOutcome drop = control.FastDown(game);

    // Each step first takes the piece out, clearing the cells it shared with the blocks. The
    // deal goes on 19, 8, 15.
    EXPECT_EQ(Told(drop),
        (Events{
            // The straight piece lands and the square has no room.
            "landed 1@25,1 ended dealt 15@2,6 score 0 speed 1 next 19",
            // Row 4 holds the square up, so it lands, and the Z dealt next has no room either.
            "landed 15@2,6 ended dealt 19@2,6 score 0 speed 1 next 8 after the end",
            // The Z sits on what is left of the square.
            "landed 19@2,6 ended dealt 8@2,6 score 0 speed 1 next 15 after the end",
            // Taking the L out cleared its way down.
            "moved 8@2,6 -> 8@3,6 after the end",
            "moved 8@3,6 -> 8@4,6 after the end",
        }));
    EXPECT_EQ(drop.Landings(), 3);
    EXPECT_TRUE(drop.Ended());
    // The L now covers (4,6), (5,6), (6,6) and (6,7). The three cells at (2,7), (3,7) and (3,8)
    // are the rest of the Z: its fourth, (2,6), was shared with the L and went when the L was
    // taken out.
    EXPECT_EQ(Rows(1, 7),
        (Picture{
            "...............",
            "......#........",
            "......##.......",
            ".....#.........",
            ".....#.........",
            ".....##........",
            "...............",
        }));
    EXPECT_EQ(game.m_bRunning, 0);
    EXPECT_EQ(game.m_nShape, 8);
    EXPECT_EQ(game.m_nNextShape, 15);
}

// The game is over, but the drop goes on: a row the falling piece completes is still removed
// and scored, and the game stays over though the next piece fits.
TEST_F(BoardTest, FastDownAfterTheEndStillRemovesAndScoresRows)
{
    // The square stops at row 4 because row 6 is occupied under its column 6. Its lower half
    // completes row 5, which is removed, and its upper half drops from row 4 into row 5. The Z
    // then has room at the start, but a deal that fits does not set the running flag again.
    ArrangeRowAfterTheEnd();

    const engine::PlayOutcome drop = control.FastDown(game);

    EXPECT_EQ(Told(drop),
        (Events{
            "landed 1@25,1 ended dealt 15@2,6 score 0 speed 1 next 19",
            "moved 15@2,6 -> 15@3,6 after the end",
            "moved 15@3,6 -> 15@4,6 after the end",
            "landed 15@4,6 rows 5 points 10 dealt 19@2,6 score 10 speed 1 next 8 after the end",
            "moved 19@2,6 -> 19@3,6 after the end",
        }));
    EXPECT_EQ(game.m_nScore, 10);
    EXPECT_EQ(game.m_bRunning, 0);
    EXPECT_EQ(Rows(5, 6), (Picture{".....##........", "######.########"}));
}

TEST_F(BoardTest, ATickAndAnActionPlayOnlyWhileTheGameRuns)
{
    for (const int running : {1, 0}) {
        for (const bool paused : {false, true}) {
            // A running game is not paused, so three states remain: running, paused, and neither
            // of the two.
            if (running == 1 && paused) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "running " << running << " paused " << paused);
            game.Reset();
            Put(3, 10, 6);
            game.m_bRunning = running;
            game.m_bPaused = paused ? 1 : 0;
            const CGameBoard before = game;

            const engine::PlayOutcome tick = control.Tick(game);
            EXPECT_EQ(tick.played, running == 1);
            EXPECT_EQ(Told(tick), running == 1 ? Events{"moved 3@10,6 -> 3@11,6"} : Events{});
            // The actions follow one another on the same game without a reset, so the piece's
            // place differs each time. What is checked is the number of steps: five for a drop,
            // one for the others, none when the game does not run.
            for (const engine::Action action : engine::kActions) {
                const engine::PlayOutcome acted = control.Act(game, action);
                EXPECT_EQ(acted.played, running == 1);
                EXPECT_EQ(acted.count, running == 1 ? (action == engine::Action::Drop ? 5 : 1) : 0);
            }
            // A refused tick or action must leave the piece and the well untouched, and not merely
            // report that nothing was played.
            if (running == 0) {
                EXPECT_EQ(game.m_nWell, before.m_nWell);
                EXPECT_EQ(game.m_nRow, before.m_nRow);
                EXPECT_EQ(game.m_nCol, before.m_nCol);
                EXPECT_EQ(game.m_nShape, before.m_nShape);
            }
        }
    }
}

// Each action plays the rule of its name.
TEST_F(BoardTest, AnActionPlaysTheRuleOfItsName)
{
    struct Case {
        engine::Action action;
        Events told;
    };
    const std::vector<Case> cases{
        {engine::Action::Left, {"moved 3@10,6 -> 3@10,5"}},
        {engine::Action::Right, {"moved 3@10,6 -> 3@10,7"}},
        {engine::Action::Rotate, {"moved 3@10,6 -> 4@10,6"}},
        {engine::Action::Drop,
            {"moved 3@10,6 -> 3@11,6", "moved 3@11,6 -> 3@12,6", "moved 3@12,6 -> 3@13,6",
                "moved 3@13,6 -> 3@14,6", "moved 3@14,6 -> 3@15,6"}},
    };
    // All cases start from the same piece, 3@10,6, in a well emptied by Reset. A turn keeps the
    // anchor and changes the code, here from 3 to 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "action " << static_cast<int>(c.action));
        game.Reset();
        Put(3, 10, 6);
        const engine::PlayOutcome acted = control.Act(game, c.action);
        EXPECT_TRUE(acted.played);
        EXPECT_EQ(Told(acted), c.told);
        // steps is read up to count, so count - 1 is the last step played. The record must hold
        // the piece where that step says it went.
        EXPECT_EQ(game.Piece(), acted.steps[acted.count - 1].to);
    }
}

// Runs one player's move for each entry of kMoveCases, blocked moves as well as those that
// succeed.
class MoveCases : public BoardTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(MoveCases, ThePieceIsTakenOutAndPutBackWhereItMayGo)
{
    const MoveCase& c = GetParam();
    Arrange(c);
    // The old cells are cleared before the new ones are set, because the two places can overlap:
    // in the other order, clearing would empty cells the piece still needs. For a move that is
    // refused, both places are the same and the well comes out unchanged.
    auto expectedWell = game.m_nWell;
    for (const auto& [r, col] : CellsOf(c.code, c.row, c.column)) {
        expectedWell[r][col] = 0;
    }
    for (const auto& [r, col] : CellsOf(c.codeAfter, c.row, c.columnAfter)) {
        expectedWell[r][col] = 1;
    }

    // The table names the rule by a pointer to a member function, so one test body serves
    // different moves.
    const engine::StepOutcome step = (control.*c.move)(game);

    EXPECT_EQ(step.from, PlaceOf(c.code, c.row, c.column));
    EXPECT_EQ(step.to, PlaceOf(c.codeAfter, c.row, c.columnAfter));
    EXPECT_FALSE(step.landed);
    EXPECT_TRUE(step.wasRunning);
    // A turn counts as moved even when the column stays the same. The row is the same before and
    // after, since these moves do not lower the piece, and a blocked move gives false without
    // counting as a landing.
    EXPECT_EQ(step.Moved(), c.column != c.columnAfter || c.code != c.codeAfter);
    EXPECT_EQ(step.Turned(), c.code != c.codeAfter);
    EXPECT_EQ(game.m_nShape, c.codeAfter);
    EXPECT_EQ(game.m_nOffset, Shape(c.codeAfter).offsets);
    EXPECT_EQ(game.m_nRow, c.row);
    EXPECT_EQ(game.m_nCol, c.columnAfter);
    EXPECT_TRUE(game.m_nWell == expectedWell);
}

// Here too the table's names end the test names, so a failure points to its case.
INSTANTIATE_TEST_SUITE_P(Player, MoveCases, ::testing::ValuesIn(kMoveCases),
    [](const auto& info) { return std::string(info.param.name); });

// Start, Pause, Stop and a new start speed from each run state: what the rule answers, and
// the record it leaves, which must be the one a session's event leaves (the session only shows
// and tells what the rule did).
TEST(GameCommands, EachIsARuleThatAnswersWhatItDid)
{
    using Kind = engine::CommandOutcome::Kind;
    using Command = engine::CommandOutcome (*)(const CGameControl&, CGameBoard&);
    // Stopped and Ended both mean that the game is not running. They differ in what is left
    // behind: after an end the well, score and speed are still there, and the next start goes on
    // from them.
    enum class From { Stopped, Running, Paused, Ended };
    // An empty timer means that the running timer is left alone. Otherwise it is the new interval,
    // (20 - speed) * 40 ms: 760 at speed 1, 680 at 3 and 480 at 8.
    struct Case {
        const char* name;
        From from;
        Command command;
        engine::GameEvent event;
        Kind kind;
        bool restarted;
        int speed; // the record's speed after
        std::optional<unsigned> timer;
        int running;
        int paused;
    };
    // Lambdas without captures convert to plain function pointers, which lets the table hold all
    // the commands under one type although ChangeSpeed takes a further argument.
    const Command start = [](const CGameControl& c, CGameBoard& g) { return c.Start(g); };
    const Command pause = [](const CGameControl& c, CGameBoard& g) { return c.Pause(g); };
    const Command stop = [](const CGameControl& c, CGameBoard& g) { return c.Stop(g); };
    const Command speed5 = [](const CGameControl& c, CGameBoard& g) { return c.ChangeSpeed(g, 5); };
    using EventKind = engine::GameEvent::Kind;
    const engine::GameEvent startEvent{EventKind::Start};
    const engine::GameEvent pauseEvent{EventKind::Pause};
    const engine::GameEvent stopEvent{EventKind::Stop};
    // The value has to be the 5 that speed5 passes, as the results of the rule and of the event
    // are compared with each other below.
    const engine::GameEvent speedEvent{EventKind::Speed, {5}};
    // The game in progress runs at speed 3 with a score, so that what is kept shows.
    const std::vector<Case> cases{
        {"StartWhenStopped", From::Stopped, start, startEvent, Kind::Began, false, 1, 760, 1, 0},
        {"StartWhileRunning", From::Running, start, startEvent, Kind::Began, true, 8, 480, 1, 0},
        {"StartWhenPaused", From::Paused, start, startEvent, Kind::Resumed, false, 3, {}, 1, 0},
        {"StartAfterTheEnd", From::Ended, start, startEvent, Kind::Began, false, 3, 680, 1, 0},
        {"PauseWhenStopped", From::Stopped, pause, pauseEvent, Kind::Nothing, false, 1, {}, 0, 0},
        {"PauseWhileRunning", From::Running, pause, pauseEvent, Kind::Paused, false, 3, {}, 0, 1},
        {"PauseWhenPaused", From::Paused, pause, pauseEvent, Kind::Resumed, false, 3, {}, 1, 0},
        {"StopWhenStopped", From::Stopped, stop, stopEvent, Kind::Stopped, false, 1, {}, 0, 0},
        {"StopWhileRunning", From::Running, stop, stopEvent, Kind::Stopped, false, 1, {}, 0, 0},
        {"StopWhenPaused", From::Paused, stop, stopEvent, Kind::Stopped, false, 1, {}, 0, 0},
        {"SpeedWhileRunning", From::Running, speed5, speedEvent, Kind::Reset, false, 5, {}, 0, 0},
        {"SpeedWhenPaused", From::Paused, speed5, speedEvent, Kind::Reset, false, 5, {}, 0, 0},
        {"SpeedAfterTheEnd", From::Ended, speed5, speedEvent, Kind::Reset, false, 5, {}, 0, 0},
    };
    // The control holds nothing that changes; the state of a game is in the board passed to it, so
    // one object can serve all the cases and the session too.
    constexpr CGameControl control;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameBoard game;
        // Sets up a game in progress whose speed, score and lone block at (25, 1) differ from
        // those of a new one, so a command that clears them can be told from one that keeps them.
        if (c.from != From::Stopped) {
            control.Start(game);
            game.m_nSpeed = 3;
            game.m_nScore = 120;
            game.m_nWell[25][1] = 1;
        }
        if (c.from == From::Paused) {
            control.Pause(game);
        }
        // Clearing the flag alone imitates a game that ended by itself: piece, well and score stay
        // in place.
        if (c.from == From::Ended) {
            game.m_bRunning = 0;
        }
        // Copied before the command runs, so that the rule and the session start from the same
        // record. The next shape is also read now, because a start makes it the falling piece and
        // previews another.
        CGameBoard hosted = game;
        const int nextBefore = game.m_nNextShape;

        const engine::CommandOutcome outcome = c.command(control, game);

        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.restarted, c.restarted);
        EXPECT_EQ(outcome.timerInterval, c.timer);
        EXPECT_EQ(game.m_nSpeed, c.speed);
        EXPECT_EQ(game.m_bRunning, c.running);
        EXPECT_EQ(game.m_bPaused, c.paused);
        // These checks are limited to starts that begin a game; a resumed one goes on with the
        // piece it had and fills in no new start.
        if (c.kind == Kind::Began) {
            // The previewed piece falls, placed where every piece starts.
            EXPECT_EQ(outcome.startSpeed, c.speed);
            EXPECT_EQ(outcome.piece, game.Piece());
            EXPECT_EQ(game.m_nShape, nextBefore);
            EXPECT_EQ(game.m_nRow, kStartRow);
            EXPECT_EQ(game.m_nCol, kStartColumn);
            for (const engine::Cell& cell : outcome.piece.Cells()) {
                EXPECT_EQ(game.m_nWell[cell.row][cell.column], 1);
            }
            // A restart empties the well and the score; a start after the end keeps them.
            if (c.from != From::Stopped) {
                // The block at (25, 1) tells the two apart: a restart from a running game gives 0
                // there and a score of 0, a start after the end still has the block and the 120
                // points.
                EXPECT_EQ(game.m_nWell[25][1], c.restarted ? 0 : 1);
                EXPECT_EQ(game.m_nScore, c.restarted ? 0 : 120);
            }
        }
        // Stop and a new speed both empty the record. They differ in the speed that follows: a
        // stop returns to the start speed, 1 here, while a new speed becomes the start speed
        // itself.
        if (c.kind == Kind::Stopped || c.kind == Kind::Reset) {
            EXPECT_EQ(game.m_nWell, CGameBoard::EmptyWell());
            EXPECT_EQ(game.m_nScore, 0);
        }
        if (c.kind == Kind::Reset) {
            EXPECT_EQ(game.m_settings.m_nStartSpeed, 5);
        }

        // Sends the matching event through a session on the untouched copy. Comparing the fields
        // one by one shows that the session adds no change of its own to what the rule did.
        engine::GameSession session(hosted, control);
        testing_support::RecordingDC dc;
        session.Handle(c.event, dc);
        EXPECT_EQ(hosted.m_nWell, game.m_nWell);
        EXPECT_EQ(hosted.Piece(), game.Piece());
        EXPECT_EQ(hosted.m_nNextShape, game.m_nNextShape);
        EXPECT_EQ(hosted.m_nSpeed, game.m_nSpeed);
        EXPECT_EQ(hosted.m_nScore, game.m_nScore);
        EXPECT_EQ(hosted.m_nLevelScore, game.m_nLevelScore);
        EXPECT_EQ(hosted.m_bRunning, game.m_bRunning);
        EXPECT_EQ(hosted.m_bPaused, game.m_bPaused);
        EXPECT_EQ(hosted.m_settings.m_nStartSpeed, game.m_settings.m_nStartSpeed);
        // A new session has no interval until a start gives it one, so commands that leave the
        // timer alone compare empty with empty.
        EXPECT_EQ(session.TimerInterval(), outcome.timerInterval);
    }
}

} // namespace
} // namespace engine_test
