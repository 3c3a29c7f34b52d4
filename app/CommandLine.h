#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for.
struct CommandLineInfo {
    enum class Action { Run, Replay, ListScores, VerifyScores, ShowHelp, ShowVersion, Error };
    Action action = Action::Run;
    QString fileName;   // a document to open, or empty for a new one
    QString message;    // the help or version text, or what is wrong
    QString record;     // where to write the game's events as they happen
    QString replay;     // the game script to play through instead of a window
    QString screenshot; // where to write the final board as PNG
    bool dumpState = false;
};

// Reads the command line (the program's name first). Needs no application object, so that
// --help works without a display.
CommandLineInfo ParseCommandLine(const QStringList& arguments);
