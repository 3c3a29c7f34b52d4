#pragma once

#include <QImage>
#include <QString>

#include "app/OutputFiles.h"
#include "replay/SoundLog.h"

class CZaptile3View;

using replay::SoundLog;

// The board on a surface: its top-left 460 x 660 at one pixel per unit.
QImage BoardPicture(const QImage& surface);

// The board as the view shows it: the top-left 460 x 660 of its surface, at one pixel per
// unit.
QImage BoardImage(const CZaptile3View& view);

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
