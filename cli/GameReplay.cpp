#include "cli/GameReplay.h"

#include <QFile>

#include <cstdio>
#include <optional>

#include "cli/Messages.h"
#include "cli/OutputFiles.h"
#include "platform/NullDC.h"
#include "platform/qt/ClientDC.h"
#include "platform/qt/SurfaceDC.h"
#include "replay/EventStream.h"
#include "replay/GamePlayer.h"
#include "replay/GameScript.h"
#include "replay/StateDump.h"
#include "scores/ScoreCheck.h"

namespace cli {

QImage BoardPicture(const QImage& surface)
{
    const qreal ratio = surface.devicePixelRatio();
    const QSize board = platform::WindowSurface::kMinimumSize;
    QImage image = surface.copy(QRect(QPoint(0, 0), board * ratio));
    if (ratio != 1.0) {
        image = image.scaled(board, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    image.setDevicePixelRatio(1.0);
    return image;
}

std::optional<platform::WindowSurface> PlayThrough(
    replay::GamePlayer& player, replay::EventStream& events, bool picture)
{
    std::optional<platform::WindowSurface> surface;
    if (!picture) {
        platform::NullDC dc;
        player.Play(events, dc);
        return surface;
    }
    // The board as a window of the board's size at one pixel per unit shows it.
    surface.emplace();
    surface->Ensure(platform::WindowSurface::kMinimumSize, 1.0);
    platform::SurfaceDC dc(surface->Image());
    player.Play(events, dc);
    return surface;
}

int WriteOutcome(const replay::GamePlayer& player,
    const std::optional<platform::WindowSurface>& surface, const QString& screenshot,
    bool dumpState)
{
    if (surface && SaveBoardPicture(surface->Image(), screenshot) != 0) {
        return 1;
    }
    return dumpState ? PrintState(player.Game(), *player.Sounds()) : 0;
}

int SaveBoardPicture(const QImage& surface, const QString& path)
{
    QString error;
    if (!SavePicture(BoardPicture(surface), path, error)) {
        TellError(Text(ZT_TEXT("zaptile3", "无法写入 %1：%2")).arg(path, error));
        return 1;
    }
    return 0;
}

int PrintState(const CGameBoard& game, const SoundLog& sounds)
{
    // Millions of sounds make a long line: it goes out a piece at a time, synced once, with
    // the line's end.
    QString error;
    const bool written = replay::WriteState(game, sounds, [&error](std::string_view piece) {
        return PrintToStandardOutput(piece, error, MoreToCome::Yes);
    }) && PrintToStandardOutput("\n", error);
    if (!written) {
        TellError(Text(ZT_TEXT("zaptile3", "无法把状态写出到标准输出：%1")).arg(error));
        return 1;
    }
    return 0;
}

ReplayResult RunReplay(const ReplayOptions& options)
{
    // Each event is played as it is read: neither the script nor its events are held whole.
    const std::unique_ptr<replay::ScriptStream> script
        = replay::ScriptStream::OpenFile(QFile::encodeName(options.script).toStdString());
    replay::GamePlayer player(options.dumpState ? replay::GamePlayer::SoundKeeping::Kept
                                                : replay::GamePlayer::SoundKeeping::None);
    const std::optional<platform::WindowSurface> surface
        = PlayThrough(player, *script, !options.screenshot.isEmpty());
    if (const std::optional<replay::ParseError>& error = script->Error()) {
        // A script that cannot be read is named whole; a wrong line by its number.
        const QString reason = QString::fromStdString(scores::DescribeScriptError(*error));
        std::fprintf(stderr, "%s:%d: %s\n", options.script.toStdString().c_str(), error->line,
            (error->kind == replay::ParseError::Kind::Unreadable
                    ? Text(ZT_TEXT("zaptile3", "无法读取脚本：%1")).arg(reason)
                    : reason)
                .toUtf8()
                .constData());
        return {2};
    }
    const CGameBoard& game = player.Game();
    return {WriteOutcome(player, surface, options.screenshot, options.dumpState), game.m_nScore,
        game.m_nSpeed};
}

} // namespace cli
