// The computer player as a person's stand-in: it plays through a session by ordinary actions
// and ticks, sees no further ahead than the preview, goes on from wherever gravity has moved
// its piece, and keeps a game going.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "TableFixture.h"
#include "player/ComputerPlayer.h"
#include "player/Trial.h"
#include "player/Well.h"
#include "replay/GameScript.h"

namespace player_test {
namespace {

using engine::Action;
using player::ComputerPlayer;

// The shapes the tests name.
constexpr int kStraightLying = 1;
constexpr int kStraightStanding = 2;
constexpr int kSquare = 15;

// Whether a move did what it was asked: the rules refuse a move that does not fit.
bool Accepted(const engine::PlayOutcome& play)
{
    return play.played && (play.steps[0].Moved() || play.steps[0].Turned());
}

// A name gtest takes: letters, digits and underscores.
std::string TestName(std::string text)
{
    for (char& c : text) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return text;
}

// Plays the falling piece until it lands, the player acting whenever it has an action and
// gravity ticking otherwise; answers the landing's play, and whether every action was taken.
struct PlayedPiece {
    engine::PlayOutcome landing;
    bool allAccepted = true;
};

PlayedPiece PlayPiece(CGameBoard& game, ComputerPlayer& player)
{
    const CGameControl control;
    PlayedPiece played;
    // A piece falls at most 25 rows, and no piece needs as many moves.
    for (int step = 0; step < 100 && game.m_bRunning; ++step) {
        const auto action = player.NextAction(game);
        const engine::PlayOutcome play = action ? control.Act(game, *action) : control.Tick(game);
        played.allAccepted = played.allAccepted && (!action || Accepted(play));
        if (play.Landings() > 0) {
            played.landing = play;
            break;
        }
    }
    return played;
}

// How the window might pace the player: gravity between its actions, and fast drops.
struct Pacing {
    const char* name;
    // Gravity ticks after this many actions; 0: only when the player has nothing to do.
    int actionsPerTick;
    bool drop;
};

constexpr Pacing kPacings[] = {
    {"ticks when it waits", 0, false},
    {"drops when it is safe", 0, true},
    {"a tick after every action", 1, false},
    {"a tick after every second action, and drops", 2, true},
};

void PrintTo(const Pacing& pacing, std::ostream* out) { *out << pacing.name; }

class PacedGame : public ::testing::TestWithParam<Pacing> { };

TEST_P(PacedGame, EveryMoveIsAnOrdinaryRulesMoveAndTheGameReplaysExactlyFromItsEvents)
{
    const Pacing pacing = GetParam();
    Table table;
    ComputerPlayer player;
    int landed = 0;
    int sinceTick = 0;
    constexpr int kPieces = 150;
    while (landed < kPieces && table.Game().m_bRunning) {
        engine::PlayOutcome play;
        if (const auto action = player.NextAction(table.Game());
            action && (pacing.actionsPerTick == 0 || sinceTick < pacing.actionsPerTick)) {
            play = table.Act(*action);
            ASSERT_TRUE(Accepted(play)) << "piece " << landed;
            ++sinceTick;
        } else if (!action && pacing.drop && player::DropIsSafe(table.Game())) {
            play = table.Act(Action::Drop);
            ASSERT_EQ(play.Landings(), 0) << "piece " << landed;
        } else {
            play = table.Tick();
            sinceTick = 0;
        }
        landed += play.Landings();
    }
    ASSERT_EQ(landed, kPieces);
    ASSERT_TRUE(table.Game().m_bRunning);

    // The events, written as a script and read back, play the same game on a fresh record.
    std::string script;
    for (const engine::GameEvent& event : table.Events()) {
        script += replay::FormatEvent(event) + "\n";
    }
    std::istringstream in(script);
    const replay::ParsedScript parsed = replay::ParseScript(in);
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message;
    CGameBoard again;
    const CGameControl control;
    engine::GameSession session(again, control);
    platform::NullDC dc;
    for (const engine::GameEvent& event : parsed.events) {
        session.Handle(event, dc);
    }
    const CGameBoard& game = table.Game();
    EXPECT_EQ(again.m_nWell, game.m_nWell);
    EXPECT_EQ(again.Piece(), game.Piece());
    EXPECT_EQ(again.m_nNextShape, game.m_nNextShape);
    EXPECT_EQ(again.m_nScore, game.m_nScore);
    EXPECT_GT(game.m_nScore, 0);
}

INSTANTIATE_TEST_SUITE_P(Pacings, PacedGame, ::testing::ValuesIn(kPacings),
    [](const auto& info) { return TestName(info.param.name); });

// The actions the player takes for the falling piece until it only has to fall, played on
// the game.
std::vector<Action> ActionsForPiece(CGameBoard& game)
{
    const CGameControl control;
    ComputerPlayer player;
    std::vector<Action> actions;
    while (const auto action = player.NextAction(game)) {
        actions.push_back(*action);
        control.Act(game, *action);
        if (actions.size() > 20) {
            break; // no piece needs this many: something goes round in circles
        }
    }
    return actions;
}

TEST(ComputerPlayer, DecidesByTheWellThePieceAndThePreviewAloneNeverByTheDealBeyond)
{
    // Positions from a game in progress, each copied into a record whose deal is somewhere
    // else entirely: what a person sees is the same, the pieces to come are not.
    CGameBoard game = player::StartedGame();
    ComputerPlayer player;
    int compared = 0;
    int differentFutures = 0;
    for (int piece = 0; piece < 120; ++piece) {
        if (piece % 3 == 0) {
            CGameBoard twin;
            for (int i = 0; i < 1000 + piece; ++i) {
                twin.RandomShape();
            }
            twin.m_nWell = game.m_nWell;
            twin.m_nShape = game.m_nShape;
            twin.m_nOffset = game.m_nOffset;
            twin.m_nRow = game.m_nRow;
            twin.m_nCol = game.m_nCol;
            twin.m_nNextShape = game.m_nNextShape;
            twin.m_nScore = game.m_nScore;
            twin.m_nSpeed = game.m_nSpeed;
            twin.m_nLevelScore = game.m_nLevelScore;
            twin.m_bRunning = game.m_bRunning;

            CGameBoard original = game;
            EXPECT_EQ(ActionsForPiece(original), ActionsForPiece(twin)) << "piece " << piece;
            ++compared;
            // The twin's deal really is another one.
            ComputerPlayer finisher;
            PlayPiece(original, finisher);
            PlayPiece(twin, finisher);
            differentFutures += original.m_nNextShape != twin.m_nNextShape ? 1 : 0;
        }
        // Then the game goes on as the player plays it.
        ASSERT_EQ(PlayPiece(game, player).landing.Landings(), 1);
    }
    EXPECT_EQ(compared, 40);
    EXPECT_GT(differentFutures, compared / 2);
}

struct FourRowGap {
    int gapColumn;
    int falling;
};

void PrintTo(const FourRowGap& c, std::ostream* out)
{
    *out << "gap in column " << c.gapColumn << ", shape " << c.falling;
}

class FourRowClear : public ::testing::TestWithParam<FourRowGap> { };

TEST_P(FourRowClear, AStraightPieceGoesIntoTheOneGapOfFourFilledRows)
{
    const FourRowGap c = GetParam();
    std::string row(kFieldColumns, '#');
    row[static_cast<std::size_t>(c.gapColumn - 1)] = '.';
    // A ragged row above, so that a flat landing elsewhere looks no better.
    CGameBoard game = GameWith({"#.##.##.##.#...", row, row, row, row}, c.falling, kSquare);
    game.m_nWell[21][static_cast<std::size_t>(c.gapColumn)] = 0;

    ComputerPlayer player;
    const PlayedPiece played = PlayPiece(game, player);
    EXPECT_TRUE(played.allAccepted);
    EXPECT_EQ(played.landing.RowsCleared(), 4);
    EXPECT_EQ(game.m_nScore, 60);
    EXPECT_EQ(player::Well::Landed(game).TopRow(), kFieldRows); // the ragged row is all left
}

INSTANTIATE_TEST_SUITE_P(Gaps, FourRowClear,
    ::testing::Values(FourRowGap{1, kStraightLying}, FourRowGap{6, kStraightStanding},
        FourRowGap{9, kStraightLying}, FourRowGap{15, kStraightStanding},
        FourRowGap{15, kStraightLying}));

// Four full rows with a gap at the right, and a pillar at column 12, rows 10..21: a standing
// straight piece can pass over it only in rows 6 and above, a lying one in rows 9 and above.
CGameBoard GameBehindAPillar()
{
    constexpr std::string_view kPillar = "...........#...";
    constexpr std::string_view kGap = "##############.";
    return GameWith({kPillar, kPillar, kPillar, kPillar, kPillar, kPillar, kPillar, kPillar,
                        kPillar, kPillar, kPillar, kPillar, kGap, kGap, kGap, kGap},
        kStraightLying, kSquare);
}

struct Fall {
    const char* what;
    int ticksBeforeActing;
    bool sameTarget;
};

void PrintTo(const Fall& fall, std::ostream* out) { *out << "fallen " << fall.what; }

class FallenPiece : public ::testing::TestWithParam<Fall> { };

TEST_P(FallenPiece, ThePlayerGoesOnFromWhereGravityLeftThePiece)
{
    const Fall fall = GetParam();
    CGameBoard game = GameBehindAPillar();
    const CGameControl control;
    ComputerPlayer player;
    ASSERT_TRUE(player.NextAction(game).has_value());
    const player::PiecePosition first = *player.Target();
    // Over the pillar into the gap at the right: four rows at once.
    ASSERT_EQ(first.column, 15);
    ASSERT_EQ(first.shape, kStraightStanding);

    for (int i = 0; i < fall.ticksBeforeActing; ++i) {
        ASSERT_EQ(control.Tick(game).Landings(), 0);
    }
    const PlayedPiece played = PlayPiece(game, player);
    EXPECT_TRUE(played.allAccepted);

    const engine::StepOutcome& landing = played.landing.steps[0];
    ASSERT_TRUE(landing.landed);
    EXPECT_EQ(player.Choices(), fall.sameTarget ? 1 : 2);
    // It lands where it last meant to.
    EXPECT_EQ(landing.to.shape, player.Target()->shape);
    EXPECT_EQ(landing.to.row, player.Target()->row);
    EXPECT_EQ(landing.to.column, player.Target()->column);
    if (fall.sameTarget) {
        EXPECT_EQ(landing.to.column, 15);
        EXPECT_EQ(landing.RowsCleared(), 4);
    } else {
        EXPECT_NE(landing.to.column, 15);
        EXPECT_EQ(landing.RowsCleared(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, FallenPiece,
    ::testing::Values(Fall{"not at all", 0, true}, Fall{"to row 6", 4, true},
        Fall{"to row 7", 5, false}, Fall{"beside the pillar", 9, false}),
    [](const auto& info) { return TestName(info.param.what); });

// A stack `height` rows tall with the first column open for its top `depth` rows, and a J
// piece falling: it can fill two rows of the column, where a straight piece could fill four.
// The rows below the open column each have a hole in the middle.
CGameBoard StackWithAColumnOpen(int height, int depth, int next)
{
    constexpr int kJ = 4;
    constexpr int kHoleColumn = 8;
    CGameBoard game = GameWith({}, kJ, next);
    const int top = kFieldRows + 1 - height;
    for (int row = top; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            const bool open = row < top + depth ? column == 1 : column == kHoleColumn;
            game.m_nWell[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                = open ? 0 : 1;
        }
    }
    return game;
}

struct Stack {
    const char* what;
    bool tall; // above the height from which the player stops waiting for four rows
    int depth;
    int next;
    bool clears;
};

void PrintTo(const Stack& stack, std::ostream* out) { *out << stack.what; }

class OpenColumn : public ::testing::TestWithParam<Stack> { };

TEST_P(OpenColumn, ThePlayerWaitsForFourRowsOnlyWhileTheStackIsLow)
{
    const Stack stack = GetParam();
    const double burn = player::kTunedWeights.burnHeight;
    ASSERT_GT(burn, 6);
    ASSERT_LT(burn, kFieldRows - 6);
    const int height = stack.tall ? static_cast<int>(std::ceil(burn)) + 1 : stack.depth;
    CGameBoard game = StackWithAColumnOpen(height, stack.depth, stack.next);
    ComputerPlayer player;
    const PlayedPiece played = PlayPiece(game, player);
    EXPECT_TRUE(played.allAccepted);
    EXPECT_EQ(played.landing.RowsCleared() > 0, stack.clears) << height << " rows";
}

INSTANTIATE_TEST_SUITE_P(Stacks, OpenColumn,
    ::testing::Values(Stack{"low, a straight piece next", false, 4, kStraightLying, false},
        Stack{"tall, a square next", true, 3, kSquare, true}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(ComputerPlayer, PlaysTwoThousandPiecesFromAFreshStartMostlyThreeAndFourRowsAtATime)
{
    player::TrialSetup setup;
    setup.controller = player::kTunedWeights;
    setup.pieces = 2000;
    const player::TrialFigures figures = player::PlayTrial(setup);

    EXPECT_FALSE(figures.ended);
    EXPECT_EQ(figures.pieces, 2000);
    EXPECT_EQ(figures.refusedActions, 0);
    EXPECT_GE(figures.PointsPerRow(), 13.0);
    // Every landed cell that is not still in the well went with a full row.
    const int left = 4 * 2000 - 15 * static_cast<int>(figures.rows);
    EXPECT_GE(left, 0);
    EXPECT_LE(left, 15 * figures.highestStack);
}

} // namespace
} // namespace player_test
