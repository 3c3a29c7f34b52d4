#include "cli/Autoplay.h"

#include <QFile>

#include <memory>

#include "cli/GameReplay.h"
#include "cli/Messages.h"
#include "cli/OutputFiles.h"
#include "engine/GameBoard.h"
#include "player/Pilot.h"
#include "replay/ScriptRecorder.h"

namespace cli {

namespace {

using engine::GameEvent;

// The computer's game as a stream of events, each decided on the game as the event before it
// left it: Start, then what the pilot answers.
class ComputerGame final : public replay::EventStream {
public:
    ComputerGame(const CGameBoard& game, std::uint64_t pieces, const std::uint64_t& landed)
        : m_game(game), m_pieces(pieces), m_landed(landed)
    { }

    std::optional<GameEvent> Next() override
    {
        if (!m_started) {
            m_started = true;
            return GameEvent{GameEvent::Kind::Start};
        }
        if (m_stopped || m_landed >= m_pieces) {
            return std::nullopt;
        }
        return m_pilot.Next(m_game);
    }

    // No event after the one being played.
    void Stop() { m_stopped = true; }

private:
    const CGameBoard& m_game;
    player::Pilot m_pilot{player::Gravity::DropWhenSafe};
    std::uint64_t m_pieces;
    const std::uint64_t& m_landed;
    bool m_started = false;
    bool m_stopped = false;
};

} // namespace

int RunAutoplay(const AutoplayOptions& options)
{
    std::unique_ptr<replay::ScriptRecorder> recorder;
    if (!options.record.isEmpty()) {
        recorder = std::make_unique<replay::ScriptRecorder>(
            QFile::encodeName(options.record).toStdString());
        if (!recorder->IsOpen()) {
            TellError(Text(ZT_TEXT("zaptile3", "无法写入 %1：%2"))
                          .arg(options.record, QString::fromStdString(recorder->Error())));
            return 1;
        }
    }
    // The computer's moves are decided as it plays: no script to hold to the most plays.
    replay::GamePlayer player(options.dumpState ? replay::GamePlayer::SoundKeeping::Kept
                                                : replay::GamePlayer::SoundKeeping::None,
        std::nullopt);
    std::uint64_t landed = 0;
    std::uint64_t rows = 0;
    player.Session().AddOutcomeListener([&](const engine::Outcome& outcome) {
        if (outcome.kind == engine::Outcome::Kind::Played) {
            landed += static_cast<std::uint64_t>(outcome.play.Landings());
            rows += static_cast<std::uint64_t>(outcome.play.RowsCleared());
        }
    });
    ComputerGame game(player.Game(), options.pieces, landed);
    bool recorded = true;
    if (recorder) {
        // Every event goes to the file before it is played; once one cannot be written, the
        // game stops there, so that the recording is the whole game.
        player.Session().SetEventLog([&](const GameEvent& event) {
            if (recorded && !recorder->Record(event)) {
                recorded = false;
                game.Stop();
            }
        });
    }
    const std::optional<platform::WindowSurface> surface
        = PlayThrough(player, game, !options.screenshot.isEmpty());
    if (recorder && recorded && !recorder->Finish()) {
        recorded = false;
    }
    if (!recorded) {
        TellError(Text(ZT_TEXT("zaptile3", "录像 %1 在游戏结束之前就中断了：%2"))
                      .arg(options.record, QString::fromStdString(recorder->Error())));
        return 3;
    }

    const CGameBoard& end = player.Game();
    const QString summary = Text(
        ZT_TEXT("zaptile3", "落下的积木：%1\n消去的行：%2\n积分：%3\n速度：%4\n游戏结束：%5\n"))
                                .arg(landed)
                                .arg(rows)
                                .arg(end.m_nScore)
                                .arg(end.m_nSpeed)
                                .arg(end.m_bRunning ? Text(ZT_TEXT("zaptile3", "否"))
                                                    : Text(ZT_TEXT("zaptile3", "是")));
    QString error;
    if (!PrintToStandardOutput(
            summary.toStdString(), error, options.dumpState ? MoreToCome::Yes : MoreToCome::No)) {
        TellError(Text(ZT_TEXT("zaptile3", "无法写出到标准输出：%1")).arg(error));
        return 1;
    }
    return WriteOutcome(player, surface, options.screenshot, options.dumpState);
}

} // namespace cli
