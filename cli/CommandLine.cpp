#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace cli {

namespace {

// The command line is read before there is an application object to name the program, so
// the usage line names it after the first argument itself: the name it was started by.
QString UsageLine(const QStringList& arguments)
{
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return QStringLiteral("Usage: %1 [options] [file]\n")
        .arg(name.isEmpty() ? QStringLiteral("zaptile3") : name);
}

// The parser's help without its own first line, the usage line.
QString RestOfHelp(const QString& help)
{
    const qsizetype end = help.indexOf(QLatin1Char('\n'));
    return end < 0 ? QString() : help.mid(end + 1);
}

// Where a file named on the command line is, so that two spellings of one file (F, ./F, a
// symlink to F) compare equal: what exists is resolved whole, symlinks and all; of a file yet
// to be made, the symlink it is (followed) or the folder it goes in.
QString Resolved(const QString& path, int links = 0)
{
    const QFileInfo info(path);
    if (info.exists()) {
        return info.canonicalFilePath();
    }
    // A dangling symlink is written through to where it points.
    constexpr int kMostLinks = 40;
    if (info.isSymLink() && links < kMostLinks) {
        return Resolved(info.symLinkTarget(), links + 1);
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

// A device or a pipe is a stream that each writer writes to in turn, not a file that one
// write replaces: naming /dev/null twice loses nothing.
bool IsStream(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

struct NamedFile {
    const char* option;
    QString path;
};

// What is wrong when two of the files are one, the later of them written over the earlier
// (the picture over the recording or over the script it plays); empty when none is.
QString OneFileTwice(const std::vector<NamedFile>& files)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (files[i].path.isEmpty() || files[j].path.isEmpty() || IsStream(files[i].path)
                || Resolved(files[i].path) != Resolved(files[j].path)) {
                continue;
            }
            return QStringLiteral("%1 and %2 name the same file '%3'; one would be written over "
                                  "the other")
                .arg(QLatin1String(files[i].option), QLatin1String(files[j].option), files[j].path);
        }
    }
    return {};
}

} // namespace

CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A falling-block puzzle game: steer, turn and drop the pieces, fill rows to clear them."));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Show the version and exit."));
    const QCommandLineOption record(QStringLiteral("record"),
        QStringLiteral("Write every event of the game to FILE as it happens, to replay it later."),
        QStringLiteral("FILE"));
    const QCommandLineOption replay(QStringLiteral("replay"),
        QStringLiteral("Play the game script FILE through without a window, then exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption autoplay(QStringLiteral("autoplay"),
        QStringLiteral("Let the computer play from a fresh start without a window until PIECES "
                       "pieces have landed or the game ends; print what it did, then exit."),
        QStringLiteral("PIECES"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("At the end, write the board as a PNG picture to OUT."),
        QStringLiteral("OUT"));
    const QCommandLineOption dumpState(QStringLiteral("dump-state"),
        QStringLiteral("At the end, print the game's state as JSON."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(record);
    parser.addOption(replay);
    parser.addOption(autoplay);
    parser.addOption(screenshot);
    parser.addOption(dumpState);
    const QCommandLineOption listScores(QStringLiteral("scores"),
        QStringLiteral("Print the table of the ten best games and exit."));
    const QCommandLineOption verify(QStringLiteral("verify"),
        QStringLiteral("Replay every game in the table of best scores without a window; exit "
                       "status 1 if any does not end at its recorded score."));
    parser.addOption(listScores);
    parser.addOption(verify);
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A file to open as the document (its name becomes the caption; "
                       "nothing is read from it)."),
        QStringLiteral("[file]"));

    CommandLineInfo info;
    if (!parser.parse(arguments)) {
        info.action = CommandLineInfo::Action::Error;
        info.message = parser.errorText();
        return info;
    }
    if (parser.isSet(help)) {
        info.action = CommandLineInfo::Action::ShowHelp;
        info.message = UsageLine(arguments) + RestOfHelp(parser.helpText());
        return info;
    }
    if (parser.isSet(version)) {
        info.action = CommandLineInfo::Action::ShowVersion;
        info.message
            = QStringLiteral("zaptile3 %1\n"
                             "Copyright (C) 2026 the zaptile3 developers\n"
                             "License GPL-3.0-or-later: GNU GPL version 3 or later "
                             "<https://gnu.org/licenses/gpl.html>\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n")
                  .arg(QStringLiteral(ZAPTILE3_VERSION));
        return info;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        info.action = CommandLineInfo::Action::Error;
        info.message = QStringLiteral("only one file can be opened");
        return info;
    }
    // An empty name would otherwise read as no file asked for, and go unnoticed.
    for (const QCommandLineOption* option : {&record, &replay, &screenshot}) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty()) {
            info.action = CommandLineInfo::Action::Error;
            info.message = QStringLiteral("--%1 wants a file name, not an empty one")
                               .arg(option->names().constFirst());
            return info;
        }
    }
    if (!files.isEmpty() && files.first().isEmpty()) {
        info.action = CommandLineInfo::Action::Error;
        info.message = QStringLiteral("the file to open has an empty name");
        return info;
    }
    if (!files.isEmpty()) {
        info.fileName = files.first();
    }
    info.record = parser.value(record);
    info.screenshot = parser.value(screenshot);
    info.dumpState = parser.isSet(dumpState);
    if (const QString twice = OneFileTwice({{"--replay", parser.value(replay)},
            {"--record", info.record}, {"--screenshot", info.screenshot}});
        !twice.isEmpty()) {
        info.action = CommandLineInfo::Action::Error;
        info.message = twice;
        return info;
    }
    if (parser.isSet(listScores) || parser.isSet(verify)) {
        if (parser.isSet(listScores) && parser.isSet(verify)) {
            info.action = CommandLineInfo::Action::Error;
            info.message = QStringLiteral("--scores and --verify go one at a time");
            return info;
        }
        if (!info.fileName.isEmpty() || parser.isSet(record) || parser.isSet(replay)
            || parser.isSet(autoplay) || parser.isSet(screenshot) || parser.isSet(dumpState)) {
            info.action = CommandLineInfo::Action::Error;
            info.message = QStringLiteral("--scores and --verify take no other option or file");
            return info;
        }
        info.action = parser.isSet(listScores) ? CommandLineInfo::Action::ListScores
                                               : CommandLineInfo::Action::VerifyScores;
        return info;
    }
    if (parser.isSet(autoplay)) {
        if (!info.fileName.isEmpty() || parser.isSet(replay)) {
            info.action = CommandLineInfo::Action::Error;
            info.message = QStringLiteral("--autoplay takes no file to open and no --replay");
            return info;
        }
        bool number = false;
        const QString pieces = parser.value(autoplay);
        info.autoplayPieces = pieces.toULongLong(&number);
        if (!number || info.autoplayPieces < 1 || info.autoplayPieces > kMostAutoplayPieces) {
            info.action = CommandLineInfo::Action::Error;
            info.message
                = QStringLiteral("--autoplay wants a number of pieces from 1 to %1, not '%2'")
                      .arg(kMostAutoplayPieces)
                      .arg(pieces);
            return info;
        }
        info.action = CommandLineInfo::Action::Autoplay;
        return info;
    }
    if (parser.isSet(replay)) {
        info.replay = parser.value(replay);
        if (!info.fileName.isEmpty() || parser.isSet(record)) {
            info.action = CommandLineInfo::Action::Error;
            info.message = QStringLiteral("--replay takes no file to open and no --record");
            return info;
        }
        info.action = CommandLineInfo::Action::Replay;
    }
    return info;
}

} // namespace cli
