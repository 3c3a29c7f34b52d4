// Any bytes as a game script, played through the game as a replay plays it, one tick, key
// press or action at a time, with the game's promises checked after each: the walls stand,
// the well holds only 0 and 1, the falling piece's cells are marked, the score is a multiple
// of 10 and falls only when a game is ended or begun again, the speed stays within 1..20, and
// the board shows the well as it is (the painter, which paints only what the rules report,
// has not lost track of a cell).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

#include "FuzzCheck.h"
#include "engine/GameBoard.h"
#include "engine/GameRules.h"
#include "platform/NullDC.h"
#include "replay/GamePlayer.h"
#include "replay/GameScript.h"

namespace {

// Enough for several whole games; a script asking for more is cut short here rather than
// taken for a hang.
constexpr long kMostSteps = 200'000;

using fuzz::Check;

void CheckInvariants(const CGameBoard& game)
{
    const WellGrid& well = game.m_nWell;
    for (int row = 0; row < kWellRows; ++row) {
        for (int column = 0; column < kWellColumns; ++column) {
            const int cell = well[row][column];
            Check(cell == 0 || cell == 1, "the well holds only 0 and 1");
            const bool wall = row == 0 || row > kFieldRows || column == 0 || column > kFieldColumns;
            Check(!wall || cell == 1, "the walls stand");
        }
    }
    if (game.m_bRunning || game.m_bPaused) {
        const auto& o = game.m_nOffset;
        const int r = game.m_nRow;
        const int c = game.m_nCol;
        for (const auto& [dr, dc] : {std::pair{0, 0}, std::pair{o[0], o[1]}, std::pair{o[2], o[3]},
                 std::pair{o[4], o[5]}}) {
            Check(r + dr >= 0 && r + dr < kWellRows && c + dc >= 0 && c + dc < kWellColumns
                    && well[r + dr][c + dc] == 1,
                "the falling piece's cells are marked");
        }
    }
    Check(game.m_nScore >= 0 && game.m_nScore % 10 == 0, "the score is a multiple of 10");
    Check(game.m_nSpeed >= engine::rules::kLowestSpeed && game.m_nSpeed <= engine::rules::kTopSpeed,
        "the speed stays within 1..20");
}

// Whether this event may end a game or begin a new one, and so set the score back.
bool EndsOrBeginsAGame(replay::GameEvent::Kind kind)
{
    using Kind = replay::GameEvent::Kind;
    return kind == Kind::Start || kind == Kind::Stop || kind == Kind::Speed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const replay::ParsedScript script = replay::ParseScript(in);
    if (script.error) {
        return 0;
    }
    replay::GamePlayer player;
    platform::NullDC dc;
    player.Play({}, dc);
    CheckInvariants(player.Game());
    long steps = 0;
    for (replay::GameEvent event : script.events) {
        const std::uint32_t times = event.count;
        event.count = 1;
        for (std::uint32_t i = 0; i < times && steps < kMostSteps; ++i, ++steps) {
            const int scoreBefore = player.Game().m_nScore;
            player.Session().Handle(event, dc);
            CheckInvariants(player.Game());
            Check(player.Session().Painter().Shown() == player.Game().m_nWell,
                "the board shows the well as it is");
            Check(player.Game().m_nScore >= scoreBefore || EndsOrBeginsAGame(event.kind),
                "the score never falls during a game");
        }
    }
    return 0;
}
