// Writes the demo game: a script of the events a player would send (start, keys, ticks),
// found by trying every turn and column for each piece on a copy of the game and keeping
// the one that leaves the best well. The engine's deal is fixed, so the script plays the
// same game every time it is replayed.
//
//   zaptile3-demo-bot [PIECES] > demo.zts

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameRules.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "replay/GameScript.h"

namespace {

using engine::GameEvent;
namespace rules = engine::rules;

// The bot plays with the keys a game starts with.
constexpr int kLeft = rules::kDefaultKeyLeft;
constexpr int kRight = rules::kDefaultKeyRight;
constexpr int kRotate = rules::kDefaultKeyRotate;

struct Plan {
    int turns = 0;
    int column = kStartColumn;
    int ticks = 0;
    CGameBoard result;
};

// The well as it is once the landed piece is in and before the next one is placed.
WellGrid LandedWell(const CGameBoard& game)
{
    CGameBoard copy = game;
    NullDC dc;
    copy.RemovePiece(dc, copy.m_nRow, copy.m_nCol);
    return copy.m_nWell;
}

// Lower is better: tall, holed and bumpy wells are bad; cleared rows are good.
double Score(const WellGrid& well, int linesCleared)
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
    return 0.51 * total + 0.36 * holes * 10 + 0.18 * bumps - 0.76 * linesCleared * 10;
}

// A game record played through the same session as the window's, with the events the
// script will hold.
class Player {
public:
    explicit Player(CGameBoard& game) : m_session(game, m_control) { }

    void Send(GameEvent::Kind kind, int value = 0)
    {
        m_session.Handle(GameEvent{kind, {static_cast<std::uint32_t>(value)}}, m_dc);
    }

private:
    CGameControl m_control;
    CGameSession m_session;
    NullDC m_dc;
};

// Tries a turn count and a column from the start position; nothing if the piece cannot get
// there or the game ends on the way.
bool TryPlan(const CGameBoard& start, int turns, int column, Plan& plan)
{
    plan.result = start;
    CGameBoard& game = plan.result;
    Player player(game);
    for (int i = 0; i < turns; ++i) {
        player.Send(GameEvent::Kind::Key, kRotate);
    }
    if (turns > 0 && game.m_nShape == start.m_nShape) {
        return false; // blocked, or back where it began: tried already with fewer turns
    }
    while (game.m_nCol != column) {
        const int before = game.m_nCol;
        player.Send(GameEvent::Kind::Key, column < game.m_nCol ? kLeft : kRight);
        if (game.m_nCol == before) {
            return false;
        }
    }
    const int shape = game.m_nShape;
    const int next = game.m_nNextShape;
    plan.ticks = 0;
    // Falls until the next piece has been dealt.
    while (game.m_nShape == shape && game.m_nNextShape == next && game.m_bRunning) {
        player.Send(GameEvent::Kind::Tick);
        ++plan.ticks;
    }
    plan.turns = turns;
    plan.column = column;
    return game.m_bRunning != 0;
}

void Emit(GameEvent::Kind kind, std::uint32_t value = 0, std::uint32_t count = 1)
{
    std::printf("%s\n", replay::FormatEvent(GameEvent{kind, {value}, count}).c_str());
}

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

    CGameBoard game;
    Player(game).Send(GameEvent::Kind::Start);

    std::printf("# The demo game: a placement bot's %d pieces, from a fresh start.\n", pieces);
    Emit(GameEvent::Kind::Start);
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
                const int lines = (plan.result.m_nScore - game.m_nScore) / 10;
                const double score = Score(LandedWell(plan.result), lines);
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
            Emit(GameEvent::Kind::Key, kRotate, static_cast<std::uint32_t>(best.turns));
        }
        const int moves = best.column - kStartColumn;
        if (moves != 0) {
            Emit(GameEvent::Kind::Key, moves < 0 ? kLeft : kRight,
                static_cast<std::uint32_t>(std::abs(moves)));
        }
        Emit(GameEvent::Kind::Tick, 0, static_cast<std::uint32_t>(best.ticks));
        game = best.result;
    }
    std::printf("# score %d, speed %d\n", game.m_nScore, game.m_nSpeed);
    return 0;
}
