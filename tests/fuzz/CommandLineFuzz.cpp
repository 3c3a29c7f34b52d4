// Any arguments on the command line: the reading always ends in one of its answers, and each
// answer is consistent (a replay names its script, an error says what is wrong).
//
// The input is split at NUL bytes into the arguments after the program's name.

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzCheck.h"
#include "cli/CommandLine.h"

namespace {

using fuzz::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments{QStringLiteral("zaptile3")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& argument : bytes.split('\0')) {
        arguments << QString::fromLocal8Bit(argument);
    }
    const cli::CommandLineInfo info = cli::ParseCommandLine(arguments);
    using Action = cli::CommandLineInfo::Action;
    switch (info.action) {
    case Action::Run:
        break;
    case Action::Replay:
        Check(info.fileName.isEmpty() && info.record.isEmpty(),
            "a replay opens no file and records nothing");
        break;
    case Action::Autoplay:
        Check(info.fileName.isEmpty() && info.replay.isEmpty() && info.autoplayPieces >= 1
                && info.autoplayPieces <= cli::kMostAutoplayPieces,
            "the computer's game opens no file, replays nothing and lands 1 to the most pieces");
        break;
    case Action::ListScores:
    case Action::VerifyScores:
        Check(info.fileName.isEmpty() && info.record.isEmpty() && info.replay.isEmpty()
                && info.screenshot.isEmpty() && !info.dumpState,
            "the best-scores commands take no other option or file");
        break;
    case Action::ShowHelp:
    case Action::ShowVersion:
    case Action::Error:
        Check(!info.message.isEmpty(), "help, version and errors have a text");
        break;
    }
    return 0;
}
