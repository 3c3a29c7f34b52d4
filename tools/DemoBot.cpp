// Writes the demo game: the bot plays a game through a session, as any player does, and the
// session's event log is the script (start, actions, ticks). Each placement is found by
// trying every turn and column for the piece on a copy of the game and keeping the one that
// leaves the best well. The engine's deal is fixed, so the script plays the
// same game every time it is replayed.
//
//   zaptile3-demo-bot [PIECES] > demo.zts

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameEvent.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "replay/GameScript.h"

namespace {

using engine::Action;
using engine::GameEvent;

constexpr CGameControl kRules;

struct Plan {
    int turns = 0;
    int column = kStartColumn;
    int ticks = 0;
    int rowsCleared = 0;
    WellGrid landed{};
};

// The well as it is once the landed piece is in and before the next one is placed.
WellGrid LandedWell(const CGameBoard& game)
{
    CGameBoard copy = game;
    copy.RemovePiece(copy.m_nRow, copy.m_nCol);
    return copy.m_nWell;
}

// Lower is better: tall, holed and bumpy wells are bad; cleared rows are good.
double Score(const WellGrid& well, int rowsCleared)
{
    std::array<int, kFieldColumns + 1> heights{};
    int holes = 0;
    for (int column = 1; column <= kFieldColumns; ++column) {
        bool roof = false;
        for (int row = 1; row <= kFieldRows; ++row) {
            if (well[row][column]) {
                if (!roof) {
                    heights[column] = kFieldRows + 1 - row;
                    roof = true;
                }
            } else if (roof) {
                ++holes;
            }
        }
    }
    int total = 0;
    int bumps = 0;
    for (int column = 1; column <= kFieldColumns; ++column) {
        total += heights[column];
        if (column > 1) {
            bumps += std::abs(heights[column] - heights[column - 1]);
        }
    }
    return 0.51 * total + 0.36 * holes * 10 + 0.18 * bumps - 0.76 * rowsCleared * 10;
}

// Tries a turn count and a column from the start position on a copy of the game; false if
// the piece cannot get there or its landing ends the game.
bool TryPlan(const CGameBoard& start, int turns, int column, Plan& plan)
{
    CGameBoard game = start;
    for (int i = 0; i < turns; ++i) {
        if (!kRules.Act(game, Action::Rotate).steps[0].Turned()) {
            return false;
        }
    }
    if (turns > 0 && game.m_nShape == start.m_nShape) {
        return false; // back where it began: tried already with fewer turns
    }
    while (game.m_nCol != column) {
        if (!kRules.Act(game, column < game.m_nCol ? Action::Left : Action::Right)
                 .steps[0]
                 .Moved()) {
            return false;
        }
    }
    plan.ticks = 0;
    for (;;) {
        const engine::PlayOutcome fall = kRules.Tick(game);
        ++plan.ticks;
        const engine::StepOutcome& step = fall.steps[0];
        if (step.landed) {
            plan.rowsCleared = step.RowsCleared();
            break;
        }
    }
    plan.turns = turns;
    plan.column = column;
    plan.landed = LandedWell(game);
    return game.m_bRunning != 0;
}

// The game the bot plays, hosted as the window hosts its own, unseen and unheard; every event
// it is handed is written out.
class Table {
public:
    Table()
    {
        m_session.SetEventLog([](const GameEvent& event) {
            std::printf("%s\n", replay::FormatEvent(event).c_str());
        });
    }

    void Play(const GameEvent& event) { m_session.Handle(event, m_dc); }
    const CGameBoard& Game() const { return m_game; }

private:
    CGameBoard m_game;
    CGameSession m_session{m_game, kRules};
    NullDC m_dc;
};

} // namespace

int main(int argc, char** argv)
{
    int pieces = 250;
    if (argc > 1) {
        const std::string_view text(argv[1]);
        if (std::from_chars(text.data(), text.data() + text.size(), pieces).ec != std::errc()
            || pieces < 1) {
            std::fprintf(stderr, "usage: %s [PIECES]\n", argv[0]);
            return 2;
        }
    }

    std::printf("# The demo game: a placement bot's %d pieces, from a fresh start.\n", pieces);
    Table table;
    table.Play(GameEvent{GameEvent::Kind::Start});
    const CGameBoard& game = table.Game();
    for (int piece = 0; piece < pieces && game.m_bRunning; ++piece) {
        Plan best;
        double bestScore = 0;
        bool found = false;
        for (int turns = 0; turns < 4; ++turns) {
            for (int column = 1; column <= kFieldColumns; ++column) {
                Plan plan;
                if (!TryPlan(game, turns, column, plan)) {
                    continue;
                }
                const double score = Score(plan.landed, plan.rowsCleared);
                if (!found || score < bestScore) {
                    best = plan;
                    bestScore = score;
                    found = true;
                }
            }
        }
        if (!found) {
            break; // no way to go on: the game ends with the next ticks
        }
        if (best.turns > 0) {
            table.Play(engine::ActionEvent(Action::Rotate, static_cast<std::uint32_t>(best.turns)));
        }
        const int moves = best.column - kStartColumn;
        if (moves != 0) {
            table.Play(engine::ActionEvent(moves < 0 ? Action::Left : Action::Right,
                static_cast<std::uint32_t>(std::abs(moves))));
        }
        table.Play(GameEvent{GameEvent::Kind::Tick, {}, static_cast<std::uint32_t>(best.ticks)});
    }
    std::printf("# score %d, speed %d\n", game.m_nScore, game.m_nSpeed);
    return 0;
}
