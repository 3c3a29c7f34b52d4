#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <vector>

#include "cli/HelpText.h"
#include "cli/Messages.h"
#include "platform/Translate.h"

namespace cli {

namespace {

// The command line is read before there is an application object to name the program, so
// the usage line names it after the first argument itself: the name it was started by.
QString UsageLine(const QStringList& arguments)
{
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return Text(ZT_TEXT("zaptile3", "用法：%1 [选项] [文件]"))
        .arg(name.isEmpty() ? QStringLiteral("zaptile3") : name);
}

// An option as the help names it: -h, --help; --record <FILE>.
QString Names(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names()) {
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    QString shown = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) {
        shown += QStringLiteral(" <%1>").arg(option.valueName());
    }
    return shown;
}

// The parser's own complaints are in Qt's English; each becomes ours. The option is named
// as the player wrote it, without its dashes, as the parser names it.
QString ParseError(const QCommandLineParser& parser)
{
    const QString error = parser.errorText();
    const qsizetype open = error.indexOf(QLatin1Char('\''));
    const qsizetype close = error.lastIndexOf(QLatin1Char('\''));
    const QString quoted
        = open >= 0 && close > open ? error.mid(open + 1, close - open - 1) : QString();
    if (error.startsWith(QLatin1String("Missing value after"))) {
        return Text(ZT_TEXT("zaptile3", "“%1”后面缺少值。")).arg(quoted);
    }
    if (error.startsWith(QLatin1String("Unexpected value after"))) {
        return Text(ZT_TEXT("zaptile3", "“%1”后面不能带值。")).arg(quoted);
    }
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1) {
        return Text(ZT_TEXT("zaptile3", "未知选项“%1”。")).arg(unknown.constFirst());
    }
    if (unknown.size() > 1) {
        return Text(ZT_TEXT("zaptile3", "未知选项：%1。")).arg(unknown.join(QStringLiteral(", ")));
    }
    return error;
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
            return Text(ZT_TEXT("zaptile3", "%1 和 %2 是同一个文件“%3”，一个会把另一个覆盖"))
                .arg(QLatin1String(files[i].option), QLatin1String(files[j].option), files[j].path);
        }
    }
    return {};
}

} // namespace

CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        Text(ZT_TEXT("zaptile3", "显示本帮助后退出。")));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        Text(ZT_TEXT("zaptile3", "显示版本后退出。")));
    const QCommandLineOption record(QStringLiteral("record"),
        Text(ZT_TEXT("zaptile3", "把这一局的每个事件随时写进 FILE，以后可以重放。")),
        QStringLiteral("FILE"));
    const QCommandLineOption replay(QStringLiteral("replay"),
        Text(ZT_TEXT("zaptile3", "不开窗口把游戏脚本 FILE 放完，然后退出。")),
        QStringLiteral("FILE"));
    const QCommandLineOption autoplay(QStringLiteral("autoplay"),
        Text(ZT_TEXT("zaptile3",
            "不开窗口，让电脑从头玩，直到落下 PIECES "
            "块积木或游戏结束；打印它做了什么，然后退出。")),
        QStringLiteral("PIECES"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        Text(ZT_TEXT("zaptile3", "结束时把井的画面存成 PNG 图片 OUT。")), QStringLiteral("OUT"));
    const QCommandLineOption dumpState(
        QStringLiteral("dump-state"), Text(ZT_TEXT("zaptile3", "结束时以 JSON 打印游戏的状态。")));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(record);
    parser.addOption(replay);
    parser.addOption(autoplay);
    parser.addOption(screenshot);
    parser.addOption(dumpState);
    const QCommandLineOption listScores(
        QStringLiteral("scores"), Text(ZT_TEXT("zaptile3", "列出排行榜（最好的十局）后退出。")));
    const QCommandLineOption verify(QStringLiteral("verify"),
        Text(ZT_TEXT("zaptile3",
            "不开窗口重放排行榜上的每一局；有哪局没有在记下的积分结束，退出状态为 1。")));
    parser.addOption(listScores);
    parser.addOption(verify);
    // The help is laid out here, not by the parser, whose headings are Qt's own English.
    const QString fileDescription
        = Text(ZT_TEXT("zaptile3", "当作文档打开的文件（窗口标题显示它的名字，不读它的内容）。"));

    CommandLineInfo info;
    if (!parser.parse(arguments)) {
        info.action = CommandLineInfo::Action::Error;
        info.message = ParseError(parser);
        return info;
    }
    if (parser.isSet(help)) {
        info.action = CommandLineInfo::Action::ShowHelp;
        std::vector<HelpEntry> options;
        for (const QCommandLineOption* option : {&help, &version, &record, &replay, &autoplay,
                 &screenshot, &dumpState, &listScores, &verify}) {
            options.push_back({Names(*option), option->description()});
        }
        info.message = FormatHelp(UsageLine(arguments),
            Text(ZT_TEXT("zaptile3", "积木下落的益智游戏：移动、旋转、落下积木，填满一行就消去。")),
            {{Text(ZT_TEXT("zaptile3", "选项：")), options},
                {Text(ZT_TEXT("zaptile3", "参数：")),
                    {{Text(ZT_TEXT("zaptile3", "文件")), fileDescription}}}});
        return info;
    }
    if (parser.isSet(version)) {
        info.action = CommandLineInfo::Action::ShowVersion;
        info.message = QStringLiteral("zaptile3 %1\n").arg(QStringLiteral(ZAPTILE3_VERSION))
            + Text(ZT_TEXT("zaptile3",
                "版权所有 (C) 2026 zaptile3 开发组\n"
                "许可证 GPL-3.0-or-later：GNU GPL 第 3 版或更新的版本 "
                "<https://gnu.org/licenses/gpl.html>\n"
                "这是自由软件：你可以自由地修改和再发布它。\n"
                "在法律允许的范围内，不提供任何担保。\n"));
        return info;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        info.action = CommandLineInfo::Action::Error;
        info.message = Text(ZT_TEXT("zaptile3", "只能打开一个文件"));
        return info;
    }
    // An empty name would otherwise read as no file asked for, and go unnoticed.
    for (const QCommandLineOption* option : {&record, &replay, &screenshot}) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty()) {
            info.action = CommandLineInfo::Action::Error;
            info.message = Text(ZT_TEXT("zaptile3", "%1 要一个文件名，不能是空的"))
                               .arg(QStringLiteral("--") + option->names().constFirst());
            return info;
        }
    }
    if (!files.isEmpty() && files.first().isEmpty()) {
        info.action = CommandLineInfo::Action::Error;
        info.message = Text(ZT_TEXT("zaptile3", "要打开的文件名是空的"));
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
            info.message = Text(ZT_TEXT("zaptile3", "%1 和 %2 只能用一个"))
                               .arg(QStringLiteral("--scores"), QStringLiteral("--verify"));
            return info;
        }
        if (!info.fileName.isEmpty() || parser.isSet(record) || parser.isSet(replay)
            || parser.isSet(autoplay) || parser.isSet(screenshot) || parser.isSet(dumpState)) {
            info.action = CommandLineInfo::Action::Error;
            info.message = Text(ZT_TEXT("zaptile3", "%1 和 %2 不能再带别的选项或文件"))
                               .arg(QStringLiteral("--scores"), QStringLiteral("--verify"));
            return info;
        }
        info.action = parser.isSet(listScores) ? CommandLineInfo::Action::ListScores
                                               : CommandLineInfo::Action::VerifyScores;
        return info;
    }
    if (parser.isSet(autoplay)) {
        if (!info.fileName.isEmpty() || parser.isSet(replay)) {
            info.action = CommandLineInfo::Action::Error;
            info.message = Text(ZT_TEXT("zaptile3", "%1 不能带要打开的文件，也不能和 %2 一起用"))
                               .arg(QStringLiteral("--autoplay"), QStringLiteral("--replay"));
            return info;
        }
        bool number = false;
        const QString pieces = parser.value(autoplay);
        info.autoplayPieces = pieces.toULongLong(&number);
        if (!number || info.autoplayPieces < 1 || info.autoplayPieces > kMostAutoplayPieces) {
            info.action = CommandLineInfo::Action::Error;
            info.message = Text(ZT_TEXT("zaptile3", "%1 要的是 1 到 %2 之间的积木块数，不是“%3”"))
                               .arg(QStringLiteral("--autoplay"))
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
            info.message = Text(ZT_TEXT("zaptile3", "%1 不能带要打开的文件，也不能和 %2 一起用"))
                               .arg(QStringLiteral("--replay"), QStringLiteral("--record"));
            return info;
        }
        info.action = CommandLineInfo::Action::Replay;
    }
    return info;
}

} // namespace cli
