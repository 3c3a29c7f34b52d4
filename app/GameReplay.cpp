/*
 * Parses a game script, plays its events through a GamePlayer and returns an exit code with the
 * final score and speed. Drawing goes to a NullDC, or to a window surface when a screenshot is
 * asked for. Script errors end the run before any play. Afterwards the picture is written first
 * and the state dump second, so a failed picture means no dump.
 */
#include "app/GameReplay.h"

#include <QFile>

#include <cstdio>
#include <optional>
#include <sstream>

#include "app/zaptile3View.h"
#include "platform/NullDC.h"
#include "platform/RegularFile.h"
#include "platform/qt/ClientDC.h"
#include "platform/qt/SurfaceDC.h"
#include "replay/GamePlayer.h"
#include "replay/GameScript.h"
#include "replay/StateDump.h"

namespace {

// Scripts are text of a few bytes an event; anything larger than this is not one.
constexpr std::uintmax_t kMaxScriptSize = 256 * 1024 * 1024;

} // namespace

// The area is cut out in device pixels and then scaled back: at a ratio of 2 the copy is 920 x
// 1320 and becomes 460 x 660.
QImage BoardPicture(const QImage& surface)
{
    const qreal ratio = surface.devicePixelRatio();
    const QSize board = platform::WindowSurface::kMinimumSize;
    QImage image = surface.copy(QRect(QPoint(0, 0), board * ratio));
    if (ratio != 1.0) {
        image = image.scaled(board, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // The copy carries the surface's ratio; left at 2, its 460 pixels would count as 230 units.
    image.setDevicePixelRatio(1.0);
    return image;
}

QImage BoardImage(const CZaptile3View& view) { return BoardPicture(view.Surface()); }

ReplayResult RunReplay(const ReplayOptions& options)
{
    const std::string scriptName = options.script.toStdString();
    std::string readError;
    const std::optional<std::string> text = platform::ReadRegularFile(
        QFile::encodeName(options.script).toStdString(), kMaxScriptSize, readError);
    if (!text) {
        std::fprintf(
            stderr, "%s:0: cannot read the script: %s\n", scriptName.c_str(), readError.c_str());
        return {2};
    }
    std::istringstream in(*text);
    const replay::ParsedScript script = replay::ParseScript(in);
    if (script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptName.c_str(), script.error->line,
            script.error->message.c_str());
        return {2};
    }

    replay::GamePlayer player;
    if (options.screenshot.isEmpty()) {
        NullDC dc;
        player.Play(script.events, dc);
    } else {
        // The board as a window of the board's size at one pixel per unit shows it.
        platform::WindowSurface surface;
        surface.Ensure(platform::WindowSurface::kMinimumSize, 1.0);
        {
            // This scope ends the device context before the image it draws on is read.
            platform::SurfaceDC dc(surface.Image());
            player.Play(script.events, dc);
        }
        QString error;
        if (!SavePicture(BoardPicture(surface.Image()), options.screenshot, error)) {
            std::fprintf(stderr, "zaptile3: cannot write %s: %s\n", qPrintable(options.screenshot),
                qPrintable(error));
            // The game has been played, so its score and speed are returned even on failure; exit
            // code 2 leaves both at 0.
            return {1, player.Game().m_nScore, player.Game().m_nSpeed};
        }
    }

    const CGameBoard& game = player.Game();
    if (options.dumpState) {
        QString error;
        if (!PrintToStandardOutput(replay::DumpState(game, player.Sounds()) + '\n', error)) {
            std::fprintf(stderr, "zaptile3: cannot write the state to standard output: %s\n",
                qPrintable(error));
            return {1, game.m_nScore, game.m_nSpeed};
        }
    }
    return {0, game.m_nScore, game.m_nSpeed};
}
