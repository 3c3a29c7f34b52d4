// The placement search's own simulation of the well against the play rules, and the features
// it weighs wells by.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TableFixture.h"
#include "engine/ShapeCatalogue.h"
#include "player/ComputerPlayer.h"
#include "player/Evaluation.h"
#include "player/PlacementSearch.h"
#include "player/Trial.h"
#include "player/Well.h"

namespace player_test {
namespace {

using engine::Action;
using player::PiecePosition;
using player::Well;

using Places = std::set<std::pair<int, int>>; // shape, column

// Every shape and column the rules let the falling piece be turned and slid to without
// falling, found by trying each move on copies of the game.
Places ReachableByTheRules(const CGameBoard& game)
{
    const CGameControl control;
    // The starting place counts as reached, as it does in the search this set is compared with.
    Places seen{{game.m_nShape, game.m_nCol}};
    std::vector<CGameBoard> open{game};
    while (!open.empty()) {
        // A copy rather than a reference, because the next line destroys the element it came from.
        const CGameBoard from = open.back();
        open.pop_back();
        for (const Action move : {Action::Left, Action::Right, Action::Rotate}) {
            CGameBoard to = from;
            control.Act(to, move);
            // A move that changes neither shape nor column finds its pair already in the set and
            // is not queued again. That ends the loop, since there are only so many pairs.
            if (seen.insert({to.m_nShape, to.m_nCol}).second) {
                open.push_back(to);
            }
        }
    }
    return seen;
}

// Wells from a game the player plays, with each of the 19 shapes falling at the start.
std::vector<CGameBoard> Positions()
{
    std::vector<CGameBoard> positions;
    player::TrialSetup setup;
    setup.controller = player::kTunedWeights;
    setup.pieces = 90;
    player::PlayTrial(setup, [&](const CGameBoard& game, const player::TrialFigures& figures) {
        // Only wells at a piece count divisible by 30 are kept, so one at 60 is used and one at 61
        // is not.
        if (figures.pieces % 30 != 0) {
            return;
        }
        for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
            CGameBoard position = game;
            // Nothing here checks that the shape fits. The test skips a position whose piece does
            // not.
            MovePiece(position, code, kStartRow, kStartColumn);
            positions.push_back(position);
        }
    });
    // And a tall, ragged well where slides and turns are blocked near the top.
    CGameBoard tall
        = GameWith({"....#..........", "....#.....#....", "#.###.....##..#", "#.###..#..###.#",
                       "###.#.###.###.#", "###.#.###.###.#", "#####.###.#####", "#####.###.#####",
                       "#####.###.#####", "##.##.###.#####", "##.##.###.#####", "##.##.#########",
                       "##.##.#########", "##.##.#########", "##.############", "##.############",
                       "##.############", "##.############", "##.############"},
            1, 2);
    // The falling piece is no part of this well, so its own cells cannot block the fits tried
    // below.
    const Well tallWell = Well::Landed(tall);
    for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
        // The picture's 19 rows fill rows 7 to 25. A piece at row 2 starts well above them, while
        // a standing straight piece at row 5 covers rows 5 to 8 and so reaches in among the
        // blocks.
        for (const int row : {2, 5, 7}) {
            if (tallWell.Fits(code, row, kStartColumn + 1)) {
                CGameBoard position = tall;
                MovePiece(position, code, row, kStartColumn + 1);
                positions.push_back(position);
            }
        }
    }
    return positions;
}

// Takes each placement the search finds, walks a real piece there by the search's own first moves
// and lets it fall, comparing landing row, cleared rows and remaining well. The places found are
// then compared as a set with those the rules reach.
TEST(PlacementSearch, ReachesWhatTheRulesReachAndLandsAsTheRulesLand)
{
    const CGameControl control;
    int placements = 0;
    for (const CGameBoard& position : Positions()) {
        const Well well = Well::Landed(position);
        const PiecePosition start{position.m_nShape, position.m_nRow, position.m_nCol};
        if (!well.Fits(start.shape, start.row, start.column)) {
            continue;
        }
        const player::Reach reach(well, start);
        Places reached;
        for (int i = 0; i < reach.Count(); ++i) {
            const PiecePosition at = reach.At(i);
            ASSERT_EQ(at.row, start.row);
            reached.insert({at.shape, at.column});

            // Its first moves lead the real piece there, every one taken by the rules.
            CGameBoard game = position;
            // The search is built anew from wherever the piece now stands, because it is asked
            // only for the first move of a way. The limit of 20 turns a way that goes round in
            // circles into a failure instead of an endless loop.
            for (int moves = 0; game.m_nShape != at.shape || game.m_nCol != at.column; ++moves) {
                ASSERT_LT(moves, 20) << "no way to " << at.shape << "@" << at.column;
                const player::Reach from(well, {game.m_nShape, game.m_nRow, game.m_nCol});
                const auto move = from.FirstMove(at.shape, at.column);
                ASSERT_TRUE(move.has_value());
                const engine::StepOutcome step = control.Act(game, *move).steps[0];
                // A step that neither moved nor turned the piece was refused by the rules, so the
                // search must not have offered it.
                ASSERT_TRUE(step.Moved() || step.Turned());
            }
            ASSERT_EQ(game.m_nShape, at.shape);
            ASSERT_EQ(game.m_nCol, at.column);

            // It falls as far as the search says, and the well it leaves is the search's.
            Well after = well;
            const int landingRow = well.LandingRow(at.shape, at.row, at.column);
            // Land changes the well it is called on, hence the copy: the unchanged well still
            // serves the remaining placements.
            const int rows = after.Land(at.shape, landingRow, at.column);
            // This has to be asked before the ticks below move the piece.
            EXPECT_EQ(player::RowsToFall(game), landingRow - at.row);
            engine::PlayOutcome play;
            // At least one tick is needed even when there are no rows left to fall, since the
            // landing itself happens in a tick.
            do {
                play = control.Tick(game);
            } while (play.Landings() == 0);
            EXPECT_EQ(play.steps[0].to.row, landingRow);
            EXPECT_EQ(play.RowsCleared(), rows);
            if (!play.Ended()) {
                EXPECT_EQ(Well::Landed(game), after);
            }
            ++placements;
        }
        // Equality catches both kinds of error: a place the search misses and a place it claims
        // that the rules do not allow.
        EXPECT_EQ(reached, ReachableByTheRules(position))
            << "shape " << start.shape << " at row " << start.row;
    }
    // Guards against a pass with hardly anything compared, as would happen if most positions were
    // skipped.
    EXPECT_GT(placements, 1000);
}

struct Measured {
    const char* what;
    // The bottom rows of the well from the top down, 15 characters each, with # for a filled cell.
    std::vector<std::string_view> rows;
    // Row transitions count the side walls as filled, so an empty row gives 2: with three rows
    // drawn, the 22 empty ones give the 44. Columns count the floor as filled: in the first
    // picture the second column goes empty, filled, empty, floor, which makes 3.
    player::Features features;
};

// The features, worked out by hand.
const Measured kMeasured[] = {
    {"a few blocks with a hole", {"#..............", "##.#...........", "#.##..........."},
        {.aggregateHeight = 8,
            .maxHeight = 3,
            .holes = 1,
            .rowsWithHoles = 1,
            .rowTransitions = 44 + 2 + 4 + 4,
            .columnTransitions = 1 + 3 + 1 + 1 + 11,
            .bumpiness = 1 + 2,
            .wells = 0,
            .openWell = 1,
            .highStack = 0}},
    {"twelve rows with the right column open", std::vector<std::string_view>(12, "##############."),
        {.aggregateHeight = 14 * 12,
            .maxHeight = 12,
            .holes = 0,
            .rowsWithHoles = 0,
            .rowTransitions = 25 * 2,
            .columnTransitions = 15,
            .bumpiness = 0,
            .wells = 0,
            .openWell = 4,
            .highStack = 4}},
    {"two wells beside a step", {"#.#####....####", "#.#####.##.####", "#.#####.##.####"},
        {.aggregateHeight = 3 * 10 + 2 * 2,
            .maxHeight = 3,
            .holes = 0,
            .rowsWithHoles = 0,
            .rowTransitions = 44 + 4 + 6 + 6,
            .columnTransitions = 15,
            .bumpiness = 3 + 2 + 2 + 3,
            .wells = 3 + 3,
            .openWell = 3,
            .highStack = 0}},
};

// Lets gtest print the case by its name. It has to stay in the namespace of Measured to be found.
void PrintTo(const Measured& c, std::ostream* out) { *out << c.what; }

class MeasuredWell : public ::testing::TestWithParam<Measured> { };

TEST_P(MeasuredWell, HasTheFeaturesWorkedOutByHand)
{
    const Measured& c = GetParam();
    Well well;
    // Three rows start at row 23, so that the last one lies on the floor in row 25.
    int row = kFieldRows + 1 - static_cast<int>(c.rows.size());
    for (const std::string_view picture : c.rows) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (picture[static_cast<std::size_t>(column - 1)] == '#') {
                well.Fill(row, column);
            }
        }
        ++row;
    }
    const player::Features f = player::Measure(well);
    const player::Features& e = c.features;
    EXPECT_EQ(f.aggregateHeight, e.aggregateHeight);
    EXPECT_EQ(f.maxHeight, e.maxHeight);
    EXPECT_EQ(f.holes, e.holes);
    EXPECT_EQ(f.rowsWithHoles, e.rowsWithHoles);
    EXPECT_EQ(f.rowTransitions, e.rowTransitions);
    EXPECT_EQ(f.columnTransitions, e.columnTransitions);
    // The column counted as the open well is left out and its neighbours are compared directly. In
    // the first picture the heights 3, 2, 1, 2, 0 lose the 1, leaving steps of 1, 0 and 2.
    EXPECT_EQ(f.bumpiness, e.bumpiness);
    // A well of depth 2 counts 1 + 2 = 3. The third picture has two of these, and its deepest, in
    // column 2, is counted as the open well instead.
    EXPECT_EQ(f.wells, e.wells);
    // The depth counts up to 4: the column open for twelve rows is expected to give 4, not 12.
    EXPECT_EQ(f.openWell, e.openWell);
    EXPECT_EQ(f.highStack, e.highStack);
}

// Test names may hold only letters, digits and underscores. Replacing spaces is enough for the
// present names, but one with a comma would need more, and no two may come out the same.
INSTANTIATE_TEST_SUITE_P(Wells, MeasuredWell, ::testing::ValuesIn(kMeasured), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        c = c == ' ' ? '_' : c;
    }
    return name;
});

} // namespace
} // namespace player_test
