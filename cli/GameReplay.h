#pragma once

#include <QImage>
#include <QString>

#include <optional>

#include "cli/OutputFiles.h"
#include "platform/qt/ClientDC.h"
#include "replay/EventStream.h"
#include "replay/GamePlayer.h"
#include "replay/SoundLog.h"

namespace cli {

using replay::SoundLog;

// The board on a surface: its top-left 460 x 660 at one pixel per unit.
QImage BoardPicture(const QImage& surface);

struct ReplayOptions {
    QString script;
    QString screenshot;     // empty: none
    bool dumpState = false; // the state as JSON on standard output
};

// What a replay ended with.
struct ReplayResult {
    int exitCode = 0;
    int score = 0;
    int speed = 0;
};

// Plays a game script through the game's own session with no window, no timer firing in
// between and no sound (on a surface image when a picture is asked for), each event as it is
// read, then writes what the options ask for; the sounds asked for are kept only for
// --dump-state. A script that cannot be read or is wrong ends with "FILE:LINE: what is
// wrong" on standard error and exit code 2, writing nothing.
ReplayResult RunReplay(const ReplayOptions& options);

// Plays the events through the player: on a surface image of the board when a picture is
// asked for (which it answers), else on nothing.
std::optional<platform::WindowSurface> PlayThrough(
    replay::GamePlayer& player, replay::EventStream& events, bool picture);

// What a game played without a window ends with: the picture on the surface, if there is
// one, written to `screenshot`, and the state (with the sounds asked for) on standard output
// when `dumpState`. Answers the exit status: 0, or 1 with why on standard error.
int WriteOutcome(const replay::GamePlayer& player,
    const std::optional<platform::WindowSurface>& surface, const QString& screenshot,
    bool dumpState);

// The board on the surface written as a picture to `path`, for --screenshot. Answers the
// exit status: 0, or 1 with why on standard error.
int SaveBoardPicture(const QImage& surface, const QString& path);

// The game's state (with the sounds asked for) as one line on standard output, for
// --dump-state. Answers the exit status: 0, or 1 with why on standard error.
int PrintState(const CGameBoard& game, const SoundLog& sounds);

} // namespace cli
