// The published players' features of a landing, worked out by hand; the search that looks at
// the preview only after the best few landings on their own; and our player's survival play
// on a tall stack.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "TableFixture.h"
#include "engine/ShapeCatalogue.h"
#include "player/Controller.h"
#include "player/MoveFeatures.h"
#include "player/PlacementSearch.h"
#include "player/Trial.h"
#include "player/Well.h"

namespace player_test {
namespace {

using player::Controller;
using player::MoveFeatures;
using player::PiecePosition;
using player::Well;

constexpr int kStraightLying = 1;
constexpr int kStraightStanding = 2;
constexpr int kJStandingHookRight = 4;
constexpr int kSquare = 15;

Well WellWith(const std::vector<std::string_view>& bottomRows)
{
    Well well;
    int row = kFieldRows + 1 - static_cast<int>(bottomRows.size());
    for (const std::string_view picture : bottomRows) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (picture[static_cast<std::size_t>(column - 1)] == '#') {
                well.Fill(row, column);
            }
        }
        ++row;
    }
    return well;
}

struct Landing {
    const char* what;
    std::vector<std::string_view> rows; // the bottom rows before the landing
    int shape;
    int column; // the anchor's, the piece falling straight down from the deal row
    MoveFeatures features;
};

const Landing kLandings[] = {
    {"a standing straight into the gap of four rows",
        {"##############.", "##############.", "##############.", "##############."},
        kStraightStanding, 15,
        {.landingHeight = 2.5,
            .erodedCells = 4 * 4,
            .rowTransitions = 25 * 2,
            .columnTransitions = 15}},
    {"a J filling two rows with two of its cells", {"#############.#", "#############.#"},
        kJStandingHookRight, 14,
        // Its top row stays, and falls to the bottom row at the right wall.
        {.landingHeight = 2,
            .erodedCells = 2 * 2,
            .rowTransitions = 24 * 2 + 2,
            .columnTransitions = 13 + 2}},
    {"a lying straight beside a covered hole",
        {"##.............", "#..............", "##............."}, kStraightLying, 4,
        // Column 3 on the bottom row is a well one deep: column 2 and the straight beside it.
        {.landingHeight = 1,
            .erodedCells = 0,
            .rowTransitions = 22 * 2 + 2 + 2 + 4,
            .columnTransitions = 1 + 3 + 1 + 4 + 8,
            .holes = 1,
            .cumulativeWells = 1,
            .holeDepth = 1,
            .rowsWithHoles = 1,
            .deepestWell = 1,
            .deepestWellSum = 1}},
    {"a square beside a well at the wall and a hole under two blocks",
        {".#............#", ".#............#", ".#............."}, kSquare, 7,
        {.landingHeight = 1.5,
            .erodedCells = 0,
            .rowTransitions = 22 * 2 + 4 + 6 + 6,
            .columnTransitions = 1 + 1 + 4 + 2 + 6 + 3,
            .holes = 1,
            .cumulativeWells = 1 + 2 + 3,
            .holeDepth = 2,
            .rowsWithHoles = 1,
            .deepestWell = 3,
            .deepestWellSum = 6}},
};

void PrintTo(const Landing& c, std::ostream* out) { *out << c.what; }

std::string TestName(std::string text)
{
    for (char& c : text) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return text;
}

class LandingFeatures : public ::testing::TestWithParam<Landing> { };

TEST_P(LandingFeatures, AreTheOnesWorkedOutByHand)
{
    const Landing& c = GetParam();
    const Well before = WellWith(c.rows);
    const int row = before.LandingRow(c.shape, kStartRow, c.column);
    MoveFeatures f = player::MeasureMove(before, c.shape, row, c.column);
    Well after = before;
    after.Land(c.shape, row, c.column);
    player::MeasureWell(after, f);
    const MoveFeatures& e = c.features;
    EXPECT_EQ(f.landingHeight, e.landingHeight);
    EXPECT_EQ(f.erodedCells, e.erodedCells);
    EXPECT_EQ(f.rowTransitions, e.rowTransitions);
    EXPECT_EQ(f.columnTransitions, e.columnTransitions);
    EXPECT_EQ(f.holes, e.holes);
    EXPECT_EQ(f.cumulativeWells, e.cumulativeWells);
    EXPECT_EQ(f.holeDepth, e.holeDepth);
    EXPECT_EQ(f.rowsWithHoles, e.rowsWithHoles);
    EXPECT_EQ(f.deepestWell, e.deepestWell);
    EXPECT_EQ(f.deepestWellSum, e.deepestWellSum);
}

INSTANTIATE_TEST_SUITE_P(Published, LandingFeatures, ::testing::ValuesIn(kLandings),
    [](const auto& info) { return TestName(info.param.what); });

// Ours and the published players looking at the preview.
std::vector<Controller> LookingAhead()
{
    return {Controller{}, Controller::Published(player::kDellacherieWeights, 2),
        Controller::Published(player::kBctsWeights, 2)};
}

Controller WithBreadth(Controller controller, int breadth)
{
    controller.breadth = breadth;
    return controller;
}

struct Position {
    Well well;
    PiecePosition piece;
    int next = 0;
};

Position PositionOf(const CGameBoard& game)
{
    return {Well::Landed(game), {game.m_nShape, game.m_nRow, game.m_nCol}, game.m_nNextShape};
}

TEST(PrunedSearch, FindsThePairAFullSearchFindsAmongTheLandingsItLooksFurtherFrom)
{
    // Positions of a game, each as its piece is dealt.
    std::vector<Position> positions;
    player::PlayTrial({Controller{}, 400}, [&](const CGameBoard& game, const auto& figures) {
        if (figures.pieces % 8 == 0) {
            positions.push_back(PositionOf(game));
        }
    });
    for (const Controller& controller : LookingAhead()) {
        for (const Position& p : positions) {
            const auto full = player::ChoosePlacement(
                p.well, p.piece, p.next, WithBreadth(controller, player::kMostPlaces));
            ASSERT_TRUE(full.has_value());
            // Looking further from more landings never finds a worse pair, and from all of
            // them finds the full search's.
            double previous = -1e300;
            for (int breadth = 1; breadth <= player::kMostPlaces; ++breadth) {
                const auto pruned = player::ChoosePlacement(
                    p.well, p.piece, p.next, WithBreadth(controller, breadth));
                ASSERT_TRUE(pruned.has_value());
                ASSERT_GE(pruned->value, previous) << "breadth " << breadth;
                ASSERT_LE(pruned->value, full->value) << "breadth " << breadth;
                previous = pruned->value;
            }
            EXPECT_EQ(previous, full->value);
        }
    }
}

struct Fixture {
    const char* what;
    CGameBoard game;
};

void PrintTo(const Fixture& c, std::ostream* out) { *out << c.what; }

// Where the best pair starts with the landing best on its own: a pruned search has to find
// what the full one finds.
std::vector<Fixture> ClearCutFixtures()
{
    const std::string_view gap = "##############.";
    return {
        {"a straight and four rows with a gap", GameWith({gap, gap, gap, gap}, 1, kSquare)},
        {"a square on a flat floor with two columns open",
            GameWith({"#############..", "#############.."}, kSquare, kSquare)},
        {"a standing straight dealt beside a gap in the middle",
            GameWith(
                {"#######.#######", "#######.#######", "#######.#######"}, kStraightStanding, 3)},
    };
}

class ClearCut : public ::testing::TestWithParam<Fixture> { };

TEST_P(ClearCut, ThePrunedSearchChoosesTheFullSearchsLanding)
{
    const Position p = PositionOf(GetParam().game);
    for (const Controller& controller : LookingAhead()) {
        const auto full = player::ChoosePlacement(
            p.well, p.piece, p.next, WithBreadth(controller, player::kMostPlaces));
        const auto pruned = player::ChoosePlacement(p.well, p.piece, p.next, controller);
        ASSERT_TRUE(full && pruned);
        EXPECT_EQ(pruned->landing, full->landing);
        EXPECT_EQ(pruned->value, full->value);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ClearCut, ::testing::ValuesIn(ClearCutFixtures()),
    [](const auto& info) { return TestName(info.param.what); });

TEST(Controllers, PlayTheSameGameTheSameWayEveryTime)
{
    std::vector<Controller> controllers = LookingAhead();
    controllers.push_back(Controller::Published(player::kDellacherieWeights, 1));
    controllers.push_back(Controller::Published(player::kBctsWeights, 1));
    for (const Controller& controller : controllers) {
        std::vector<PiecePosition> landings[2];
        player::TrialFigures figures[2];
        for (int run = 0; run < 2; ++run) {
            figures[run] = player::PlayTrial(
                {controller, 300, 4321}, [&](const CGameBoard& game, const auto&) {
                    landings[run].push_back({game.m_nShape, game.m_nRow, game.m_nCol});
                });
        }
        EXPECT_EQ(landings[0], landings[1]);
        EXPECT_EQ(figures[0].score, figures[1].score);
        EXPECT_EQ(figures[0].pieces, 300);
    }
}

// Twelve rows filled but for the right column, the stack above our player's burn height:
// rows are to be cleared now, and the open column must stay open for a straight piece.
// Covering it, as a player that never keeps a deep column would rather do, buries twelve
// rows under a lid.
TEST(OurPlayer, OnATallStackKeepsItsOpenColumnUncovered)
{
    const std::string_view gap = "##############.";
    ASSERT_LT(Controller{}.tuned.burnHeight, 12);
    for (int falling = engine::kFirstShape; falling <= engine::kLastShape; ++falling) {
        if (falling == kStraightLying || falling == kStraightStanding) {
            continue;
        }
        const CGameBoard game = GameWith(
            {gap, gap, gap, gap, gap, gap, gap, gap, gap, gap, gap, gap}, falling, kSquare);
        const Position p = PositionOf(game);
        const auto choice = player::ChoosePlacement(p.well, p.piece, p.next, Controller{});
        ASSERT_TRUE(choice.has_value());
        Well after = p.well;
        after.Land(choice->landing.shape, choice->landing.row, choice->landing.column);
        for (int row = after.TopRow(); row <= kFieldRows; ++row) {
            EXPECT_FALSE(after.Filled(row, kFieldColumns)) << "shape " << falling << " row " << row;
        }
    }
}

} // namespace
} // namespace player_test
