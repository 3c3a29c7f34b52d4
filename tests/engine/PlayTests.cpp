// The play rules: gravity, landing, full rows, score and speed, the end of a game, the
// player's moves, and what each of them paints and asks to hear, in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace engine_test {
namespace {

// A fresh game deals 4 to fall first and 19 to preview after it.
constexpr int kFirstFalling = kDeal[0];
constexpr int kFirstPreviewed = kDeal[1];

TEST_F(BoardTest, AStepThatMovesThePieceErasesItsFourCellsThenDrawsThemOneRowLower)
{
    for (int code = 1; code <= 19; ++code) {
        SCOPED_TRACE(::testing::Message() << "code " << code);
        game.Reset();
        Forget();
        Put(code, 10, 7);
        Run(&CGameControl::Step);
        EXPECT_TRUE(SameEvents(Painted(), Join({ErasePiece(code, 10, 7), DrawPiece(code, 11, 7)})));
        EXPECT_EQ(game.m_nRow, 11);
        EXPECT_EQ(game.m_nCol, 7);
        EXPECT_EQ(game.m_nShape, code);
        int occupied = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 15; ++column) {
                occupied += game.m_nWell[row][column];
            }
        }
        EXPECT_EQ(occupied, 4);
        for (const auto& [row, column] : CellsOf(code, 11, 7)) {
            EXPECT_EQ(game.m_nWell[row][column], 1) << row << "," << column;
        }
    }
}

TEST_F(BoardTest, ALandingWithoutFullRowsDealsPlacesAndPreviewsTheNextPiece)
{
    Fill(25, {"....#####......"});
    Put(1, 25, 1);
    game.m_nScore = 30;
    game.m_nNextShape = 15;

    Run(&CGameControl::Step);

    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), DrawPiece(15, 2, 6),
            Preview(kFirstPreviewed)})));
    EXPECT_EQ(Rows(1, 3), (Picture{"...............", ".....##........", ".....##........"}));
    EXPECT_EQ(Rows(25, 25), Picture{"#########......"});
    EXPECT_EQ(game.m_nShape, 15);
    EXPECT_EQ(game.m_nOffset, Shape(15).offsets);
    EXPECT_EQ(game.m_nNextShape, kFirstPreviewed);
    EXPECT_EQ(game.m_nRow, 2);
    EXPECT_EQ(game.m_nCol, 6);
    EXPECT_EQ(game.m_nScore, 30);
    EXPECT_EQ(game.m_nSpeed, 1);
    EXPECT_EQ(game.m_bRunning, 1);
}

TEST_F(BoardTest, ALandingThatFillsRows23And25RemovesBothTopFirst)
{
    Fill(21,
        {
            "#..............", // 21
            ".#.............", // 22
            "#######.#######", // 23
            "#..............", // 24
            "#######.#######", // 25
        });
    Put(2, 22, 8); // standing straight, fills column 8 of rows 22 to 25
    game.m_nNextShape = 15;

    Run(&CGameControl::Step);

    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(2, 22, 8), DrawPiece(2, 22, 8), //
            ClearRow(23), MoveDown(23, {2, 8}), MoveDown(22, {1}), {Sound("ADDM.WAV")},
            ClearRow(25), MoveDown(25, {1, 8}), MoveDown(24, {2, 8}), MoveDown(23, {1}),
            {Sound("ADDM.WAV")}, //
            Status(20, 1, kRunningWord), DrawPiece(15, 2, 6), Preview(kFirstPreviewed)})));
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
    EXPECT_EQ(game.m_nLevelScore, 0);
}

TEST_F(BoardTest, RowsRemovedInOneLandingScoreTenTwentyFortyAndSixty)
{
    struct Case {
        int rows;
        int points;
    };
    for (const Case c : {Case{1, 10}, Case{2, 20}, Case{3, 40}, Case{4, 60}}) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows");
        game.Reset();
        Forget();
        // The bottom rows lack only column 15, which a standing straight piece fills.
        for (int row = 26 - c.rows; row <= 25; ++row) {
            Fill(row, {"##############."});
        }
        Put(2, 22, 15);
        game.m_nScore = 100;

        Run(&CGameControl::Step);

        EXPECT_EQ(game.m_nScore, 100 + c.points);
        EXPECT_EQ(journal.recorded.sounds,
            std::vector<std::string>(static_cast<std::size_t>(c.rows), "ADDM.WAV"));
        EXPECT_EQ(Rows(22 + c.rows, 25),
            Picture(static_cast<std::size_t>(4 - c.rows), "..............#"));
        const Events painted = Painted();
        const Events status = Status(100 + c.points, 1, kRunningWord);
        EXPECT_NE(std::search(painted.begin(), painted.end(), status.begin(), status.end()),
            painted.end());
    }
}

struct SpeedCase {
    const char* name;
    int scoreBefore;
    int markBefore;
    int speedBefore;
    int scoreAfter;
    int markAfter;
    int speedAfter;
    bool speedsUp;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class SpeedCases : public BoardTest, public ::testing::WithParamInterface<SpeedCase> { };

// Every case lands a standing straight piece that completes row 25 alone.
TEST_P(SpeedCases, TheSpeedRisesWhenTheScoreIsMoreThanFiveHundredAboveTheMark)
{
    const SpeedCase& c = GetParam();
    Fill(25, {"##############."});
    Put(2, 22, 15);
    game.m_nScore = c.scoreBefore;
    game.m_nLevelScore = c.markBefore;
    game.m_nSpeed = c.speedBefore;

    Run(&CGameControl::Step);

    EXPECT_EQ(game.m_nScore, c.scoreAfter);
    EXPECT_EQ(game.m_nLevelScore, c.markAfter);
    EXPECT_EQ(game.m_nSpeed, c.speedAfter);
    const Events speedUp = c.speedsUp ? Events{Sound("PASS.WAV")} : Events{};
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(2, 22, 15), DrawPiece(2, 22, 15), ClearRow(25), MoveDown(25, {15}),
            MoveDown(24, {15}), MoveDown(23, {15}), {Sound("ADDM.WAV")}, speedUp,
            Status(c.scoreAfter, c.speedAfter, kRunningWord), DrawPiece(kFirstFalling, 2, 6),
            Preview(kFirstPreviewed)})));
}

INSTANTIATE_TEST_SUITE_P(Step, SpeedCases,
    ::testing::Values(SpeedCase{"ExactlyFiveHundredAboveStays", 490, 0, 1, 500, 0, 1, false},
        SpeedCase{"NextScoringLandingSpeedsUp", 500, 0, 1, 510, 500, 2, true},
        SpeedCase{"ThousandWithMarkFiveHundredStays", 990, 500, 2, 1000, 500, 2, false},
        SpeedCase{"MoreThanThousandSpeedsUp", 1000, 500, 2, 1010, 1000, 3, true},
        SpeedCase{"NineteenRisesToTwenty", 500, 0, 19, 510, 500, 20, true},
        SpeedCase{"TopSpeedWrapsToOne", 500, 0, 20, 510, 500, 1, true},
        SpeedCase{"ALaggingMarkMovesOneStepOnly", 2000, 0, 5, 2010, 500, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, OneRowLandingsSpeedUpPastFiveHundredAndAgainPastAThousand)
{
    std::vector<int> speedUps;
    while (game.m_nScore < 1200) {
        for (int row = 1; row <= 25; ++row) {
            Fill(row, {"..............."});
        }
        Fill(25, {"##############."});
        Put(2, 22, 15);
        Forget();
        Run(&CGameControl::Step);
        if (!journal.recorded.sounds.empty() && journal.recorded.sounds.back() == "PASS.WAV") {
            speedUps.push_back(game.m_nScore);
        }
    }
    EXPECT_EQ(speedUps, (std::vector<int>{510, 1010}));
    EXPECT_EQ(game.m_nSpeed, 3);
    EXPECT_EQ(game.m_nLevelScore, 1000);
}

TEST_F(BoardTest, ANewPieceThatCannotBePlacedEndsTheGameAndIsPaintedAnyway)
{
    Fill(3, {"......#........"}); // (3, 7) lies under the new square
    Put(1, 25, 1);
    game.m_nNextShape = 15;
    game.m_nScore = 120;
    game.m_nSpeed = 5;

    Run(&CGameControl::Step);

    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), Status(120, 5, kStoppedWord),
            {Sound("OVER.WAV")}, DrawPiece(15, 2, 6), Preview(kFirstPreviewed)})));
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

TEST_F(BoardTest, FastDownIsFiveSteps)
{
    Put(15, 2, 6);
    Run(&CGameControl::FastDown);
    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(15, 2, 6), DrawPiece(15, 3, 6), ErasePiece(15, 3, 6), DrawPiece(15, 4, 6),
            ErasePiece(15, 4, 6), DrawPiece(15, 5, 6), ErasePiece(15, 5, 6), DrawPiece(15, 6, 6),
            ErasePiece(15, 6, 6), DrawPiece(15, 7, 6)})));
    EXPECT_EQ(game.m_nRow, 7);
}

TEST_F(BoardTest, FastDownGoesOnWithTheNextPieceAfterALanding)
{
    Put(1, 25, 1);
    game.m_nNextShape = 15;

    Run(&CGameControl::FastDown);

    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), DrawPiece(15, 2, 6),
            Preview(kFirstPreviewed), ErasePiece(15, 2, 6), DrawPiece(15, 3, 6),
            ErasePiece(15, 3, 6), DrawPiece(15, 4, 6), ErasePiece(15, 4, 6), DrawPiece(15, 5, 6),
            ErasePiece(15, 5, 6), DrawPiece(15, 6, 6)})));
    EXPECT_EQ(game.m_nShape, 15);
    EXPECT_EQ(game.m_nRow, 6);
    EXPECT_EQ(game.m_bRunning, 1);
}

TEST_F(BoardTest, FastDownGoesOnAfterTheGameEndsAndCanEndItAgain)
{
    Fill(2,
        {
            ".....#.........", // 2: the new square's anchor cell is taken
            "...............", // 3
            ".....##........", // 4: and it cannot fall
        });
    Put(1, 25, 1);
    game.m_nNextShape = 15;

    Run(&CGameControl::FastDown);

    // Each step first takes the piece out, clearing the cells it shared with the blocks.
    EXPECT_TRUE(SameEvents(Painted(),
        // The deal goes on 19, 8, 15.
        Join({// 1: the straight piece lands and the square has no room
            ErasePiece(1, 25, 1), DrawPiece(1, 25, 1), Status(0, 1, kStoppedWord),
            {Sound("OVER.WAV")}, DrawPiece(15, 2, 6), Preview(19),
            // 2: row 4 holds the square up, so it lands, and the Z dealt next has no room either
            ErasePiece(15, 2, 6), DrawPiece(15, 2, 6), Status(0, 1, kStoppedWord),
            {Sound("OVER.WAV")}, DrawPiece(19, 2, 6), Preview(8),
            // 3: the Z sits on what is left of the square
            ErasePiece(19, 2, 6), DrawPiece(19, 2, 6), Status(0, 1, kStoppedWord),
            {Sound("OVER.WAV")}, DrawPiece(8, 2, 6), Preview(15),
            // 4 and 5: taking the L out cleared its way down
            ErasePiece(8, 2, 6), DrawPiece(8, 3, 6), ErasePiece(8, 3, 6), DrawPiece(8, 4, 6)})));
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

// One landing that removes a row, speeds up and ends the game: all three sounds at once.
class SoundSwitch : public BoardTest {
protected:
    void LandRowSpeedUpAndEnd()
    {
        Fill(2, {".....#........."}); // moves down to (3, 6), under the new square
        Fill(25, {"##############."});
        Put(2, 22, 15);
        game.m_nNextShape = 15;
        game.m_nScore = 500;
        Run(&CGameControl::Step);
        EXPECT_EQ(game.m_bRunning, 0);
        EXPECT_EQ(game.m_nSpeed, 2);
    }

    static Events Expected(const Events& row, const Events& speedUp, const Events& end)
    {
        return Join({ErasePiece(2, 22, 15), DrawPiece(2, 22, 15), ClearRow(25), MoveDown(25, {15}),
            MoveDown(24, {15}), MoveDown(23, {15}), MoveDown(3, {6}), row, speedUp,
            Status(510, 2, kRunningWord), Status(510, 2, kStoppedWord), end, DrawPiece(15, 2, 6),
            Preview(kFirstPreviewed)});
    }
};

TEST_F(SoundSwitch, SoundsUseTheChosenFilesInTheOrderOfTheirEvents)
{
    game.m_settings.m_strAddWav = "rows/removed.wav";
    game.m_settings.m_strPassWav = "faster.wav";
    game.m_settings.m_strOverWav = "C:\\game over.wav";
    game.m_settings.m_strOperWav = "key.wav";

    LandRowSpeedUpAndEnd();

    EXPECT_TRUE(SameEvents(Painted(),
        Expected(
            {Sound("rows/removed.wav")}, {Sound("faster.wav")}, {Sound("C:\\game over.wav")})));
    EXPECT_EQ(journal.recorded.flags, (std::vector<win::DWORD>(3, SND_FILENAME | SND_ASYNC)));
    EXPECT_EQ(SND_FILENAME | SND_ASYNC, 0x20001u);
}

TEST_F(SoundSwitch, WithSoundsOffNothingIsRequestedAndThePaintingIsTheSame)
{
    game.m_settings.m_bSound = 0;
    LandRowSpeedUpAndEnd();
    EXPECT_TRUE(journal.recorded.sounds.empty());
    EXPECT_TRUE(SameEvents(Painted(), Expected({}, {}, {})));
}

TEST_F(BoardTest, MovesAndTurnsRequestNoSound)
{
    Put(3, 10, 6);
    for (Operation operation : {&CGameControl::MoveLeft, &CGameControl::MoveRight,
             &CGameControl::Rotate, &CGameControl::Step}) {
        Run(operation);
    }
    EXPECT_TRUE(journal.recorded.sounds.empty());
}

struct MoveCase {
    const char* name;
    Operation operation;
    int pictureTop; // the blocks around the piece, as a picture from this row down
    std::vector<std::string_view> picture;
    int code;
    int row;
    int column;
    int codeAfter;
    int columnAfter;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MoveCases : public BoardTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(MoveCases, ThePieceIsTakenOutAndPutBackWhereItMayGo)
{
    const MoveCase& c = GetParam();
    int row = c.pictureTop;
    for (std::string_view line : c.picture) {
        Fill(row++, {line});
    }
    Put(c.code, c.row, c.column);
    auto expectedWell = game.m_nWell;
    for (const auto& [r, col] : CellsOf(c.code, c.row, c.column)) {
        expectedWell[r][col] = 0;
    }
    for (const auto& [r, col] : CellsOf(c.codeAfter, c.row, c.columnAfter)) {
        expectedWell[r][col] = 1;
    }

    Run(c.operation);

    EXPECT_TRUE(SameEvents(Painted(),
        Join({ErasePiece(c.code, c.row, c.column), DrawPiece(c.codeAfter, c.row, c.columnAfter)})));
    EXPECT_EQ(game.m_nShape, c.codeAfter);
    EXPECT_EQ(game.m_nOffset, Shape(c.codeAfter).offsets);
    EXPECT_EQ(game.m_nRow, c.row);
    EXPECT_EQ(game.m_nCol, c.columnAfter);
    EXPECT_TRUE(game.m_nWell == expectedWell);
}

constexpr Operation kLeft = &CGameControl::MoveLeft;
constexpr Operation kRight = &CGameControl::MoveRight;
constexpr Operation kRotate = &CGameControl::Rotate;

INSTANTIATE_TEST_SUITE_P(Player, MoveCases,
    ::testing::Values( //
        MoveCase{"LeftWhenFree", kLeft, 0, {}, 15, 10, 5, 15, 4},
        MoveCase{"RightWhenFree", kRight, 0, {}, 7, 10, 12, 7, 13},
        MoveCase{"LeftWall", kLeft, 0, {}, 3, 10, 1, 3, 1},
        MoveCase{"LeftWallBesideTheAnchor", kLeft, 0, {}, 11, 10, 2, 11, 2},
        MoveCase{"RightWall", kRight, 0, {}, 1, 10, 12, 1, 12},
        MoveCase{"BlockOnTheLeft", kLeft, 11, {"...#..........."}, 15, 10, 5, 15, 5},
        MoveCase{"BlockOnTheRight", kRight, 13, {".....#........."}, 2, 10, 5, 2, 5},
        MoveCase{"TurnWhenFree", kRotate, 0, {}, 3, 10, 6, 4, 6},
        MoveCase{"TurnTheSquareOntoItself", kRotate, 0, {}, 15, 10, 6, 15, 6},
        MoveCase{"StandingStraightTurnsAtColumn12", kRotate, 0, {}, 2, 10, 12, 1, 12},
        MoveCase{"StandingStraightAtColumn13", kRotate, 0, {}, 2, 10, 13, 2, 13},
        MoveCase{"StandingStraightAtColumn14", kRotate, 0, {}, 2, 10, 14, 2, 14},
        MoveCase{"StandingStraightAtColumn15", kRotate, 0, {}, 2, 10, 15, 2, 15},
        MoveCase{"LyingStraightTurnsAtRow22", kRotate, 0, {}, 1, 22, 5, 2, 5},
        MoveCase{"LyingStraightAtRow23", kRotate, 0, {}, 1, 23, 5, 1, 5},
        MoveCase{"LyingStraightAtRow24", kRotate, 0, {}, 1, 24, 5, 1, 5},
        MoveCase{"LyingStraightAtRow25", kRotate, 0, {}, 1, 25, 5, 1, 5},
        // The lying S would fit one column further right; it is not pushed there.
        MoveCase{
            "BlockedTurnIsNotPushedAside", kRotate, 11, {"....#.........."}, 16, 10, 6, 16, 6}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine_test
