#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace cli {

// What the command line asks for.
struct CommandLineInfo {
    enum class Action {
        Run,
        Replay,
        Autoplay,
        ListScores,
        VerifyScores,
        ShowHelp,
        ShowVersion,
        Error
    };
    Action action = Action::Run;
    QString fileName;   // a document to open, or empty for a new one
    QString message;    // the help or version text, or what is wrong
    QString record;     // where to write the game's events as they happen
    QString replay;     // the game script to play through instead of a window
    QString screenshot; // where to write the final board as PNG
    bool dumpState = false;
    std::uint64_t autoplayPieces = 0; // --autoplay: how many pieces the computer lands at most
};

// The most pieces --autoplay takes: a run of days, and a typing slip cannot ask for more.
inline constexpr std::uint64_t kMostAutoplayPieces = 1'000'000'000;

// Reads the command line (the program's name first). Needs no application object, so that
// --help works without a display.
CommandLineInfo ParseCommandLine(const QStringList& arguments);

} // namespace cli
