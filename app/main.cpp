#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/Autoplay.h"
#include "cli/GameReplay.h"
#include "cli/Messages.h"
#include "cli/OutputFiles.h"
#include "cli/ScoreCommands.h"
#include "platform/ModuleSoundPlayer.h"
#include "platform/OwnVariables.h"
#include "platform/PlaySound.h"
#include "platform/SoundModule.h"
#include "platform/StandardDescriptors.h"
#include "platform/Translate.h"
#include "platform/qt/Catalogue.h"
#include "platform/qt/DataFolder.h"
#include "replay/StateDump.h"
#include "window/MainFrm.h"
#include "window/TerminationSignals.h"
#include "window/zaptile3.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

// The game was played to its end but its recording stopped early (a full disk).
constexpr int kRecordingIncomplete = 3;

// Qt ends the program itself, with status 1, when the connection to the display breaks in
// the middle of the event loop. A recording is on disk up to the last event by then.
bool g_inEventLoop = false;

void SayWhyTheGameEnded()
{
    if (g_inEventLoop) {
        cli::TellError(cli::Text(ZT_TEXT("zaptile3", "与显示器的连接断了，游戏因此结束")));
    }
}

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt's own texts in the language of the catalogue, which was loaded before the command line
// was read.
void SetUpApplication(QApplication& application, platform::Catalogue& catalogue)
{
    catalogue.InstallInto(application);
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationName(QStringLiteral("zaptile3"));
    QApplication::setApplicationVersion(QStringLiteral(ZAPTILE3_VERSION));
    // Ties the windows to the installed desktop entry: its icon and name in docks and
    // switchers, and the application id of a Wayland window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zaptile3"));
}

// A game played without a window needs no display: the offscreen platform does.
void UseOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

int Replay(
    int argc, char** argv, const cli::CommandLineInfo& commandLine, platform::Catalogue& catalogue)
{
    UseOffscreenUnlessTold();
    QApplication application(argc, argv);
    SetUpApplication(application, catalogue);
    return cli::RunReplay({commandLine.replay, commandLine.screenshot, commandLine.dumpState})
        .exitCode;
}

int Autoplay(
    int argc, char** argv, const cli::CommandLineInfo& commandLine, platform::Catalogue& catalogue)
{
    UseOffscreenUnlessTold();
    QApplication application(argc, argv);
    SetUpApplication(application, catalogue);
    return cli::RunAutoplay({commandLine.autoplayPieces, commandLine.record, commandLine.screenshot,
        commandLine.dumpState});
}

// The best-scores table needs no display: its games are replayed offscreen.
int Scores(
    int argc, char** argv, cli::CommandLineInfo::Action action, platform::Catalogue& catalogue)
{
    UseOffscreenUnlessTold();
    QApplication application(argc, argv);
    SetUpApplication(application, catalogue);
    return action == cli::CommandLineInfo::Action::ListScores ? cli::ListScores()
                                                              : cli::VerifyScores();
}

// With no display, the bundled demo game is played through headlessly instead, and its
// final board written where the player can look at it.
int Demo(int argc, char** argv, platform::Catalogue& catalogue)
{
    UseOffscreenUnlessTold();
    QApplication application(argc, argv);
    SetUpApplication(application, catalogue);
    const QString script = QDir(platform::DataFolder()).filePath(QStringLiteral("demo.zts"));
    const QString picture
        = QFileInfo(QDir::current(), QStringLiteral("zaptile3-demo.png")).absoluteFilePath();
    std::fputs((QStringLiteral("zaptile3: ")
                   + cli::Text(ZT_TEXT("zaptile3",
                       "这里没有显示器（DISPLAY 和 WAYLAND_DISPLAY 都没有设置），\n"
                       "所以放的是演示局，不开窗口一直玩到底。\n")))
                   .toUtf8()
                   .constData(),
        stdout);
    const cli::ReplayResult result = cli::RunReplay({script, picture, false});
    if (result.exitCode != 0) {
        return result.exitCode;
    }
    std::fputs((cli::Text(ZT_TEXT("zaptile3",
                              "最后的画面：%1\n"
                              "最后的积分：%2（速度 %3）\n"
                              "要玩游戏，请在桌面会话中启动 zaptile3（或 ./run）。\n"))
                       .arg(picture)
                       .arg(result.score)
                       .arg(result.speed))
                   .toUtf8()
                   .constData(),
        stdout);
    return 0;
}

// What --dump-state and --screenshot ask for at the end of a game played in the window;
// `sounds` is the log kept for --dump-state.
int FinishPlay(const CZaptile3App& app, const cli::CommandLineInfo& commandLine,
    const replay::SoundLog* sounds)
{
    if (!commandLine.screenshot.isEmpty()
        && cli::SaveBoardPicture(app.MainFrame()->View().Surface(), commandLine.screenshot) != 0) {
        return 1;
    }
    if (commandLine.dumpState && sounds != nullptr) {
        return cli::PrintState(app.Document()->m_game, *sounds);
    }
    return 0;
}

// The exit status of a game played in the window: a signal's own, then a failure of the
// loop or of what was to be written, then a recording that stopped early, then settings or
// best scores that could not be saved.
int PlayStatus(CZaptile3App& app, const cli::CommandLineInfo& commandLine, int signal,
    int loopStatus, int finished)
{
    if (const QString error = app.RecordingError(); !error.isEmpty()) {
        cli::TellError(
            cli::Text(ZT_TEXT("zaptile3", "录像 %1 不完整：%2")).arg(commandLine.record, error));
    }
    // Games of this run that the table could not take yet get a last try; if that fails
    // too, they are lost with the program, and the player must hear of it.
    QString unsaved;
    const bool scoresSaved = app.BestScores().Flush(unsaved);
    if (!scoresSaved) {
        std::fprintf(stderr, "zaptile3: %s\n", unsaved.toUtf8().constData());
    }
    if (signal != 0) {
        return 128 + signal;
    }
    if (loopStatus != 0) {
        return loopStatus;
    }
    if (finished != 0) {
        return finished;
    }
    if (!app.RecordingError().isEmpty()) {
        return kRecordingIncomplete;
    }
    return app.SettingsError().isEmpty() && scoresSaved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything opens a file, which would otherwise take a closed standard descriptor.
    if (!platform::FillClosedStandardDescriptors()) {
        return 1;
    }
    // A pipe whose reader has gone (a recording, the state dump) is a write that fails with
    // EPIPE and is reported like any other, not a signal that ends the game unsaved.
    std::signal(SIGPIPE, SIG_IGN);
    // Before any thread starts (see SoundModule.h); one the user set is kept.
    platform::SetOwnVariable(
        platform::sound_module::kStreamLatencyVariable, platform::sound_module::kStreamLatencyMs);
    // Everything the program says, from its first message on, is in the player's language.
    platform::Catalogue catalogue(platform::ChooseLanguage());
    const cli::CommandLineInfo commandLine = cli::ParseCommandLine(Arguments(argc, argv));
    switch (commandLine.action) {
    case cli::CommandLineInfo::Action::ShowHelp:
    case cli::CommandLineInfo::Action::ShowVersion: {
        // Written as every command's output is: a help that did not get there is a failure.
        QString error;
        if (!cli::PrintToStandardOutput(commandLine.message.toStdString(), error)) {
            cli::TellError(cli::Text(ZT_TEXT("zaptile3", "无法写出到标准输出：%1")).arg(error));
            return 1;
        }
        return 0;
    }
    case cli::CommandLineInfo::Action::Error:
        cli::TellError(commandLine.message + QLatin1Char('\n')
            + cli::Text(ZT_TEXT("zaptile3", "用“%1”可以看到更多说明。"))
                  .arg(QStringLiteral("zaptile3 --help")));
        return 2;
    case cli::CommandLineInfo::Action::Replay:
        return Replay(argc, argv, commandLine, catalogue);
    case cli::CommandLineInfo::Action::Autoplay:
        return Autoplay(argc, argv, commandLine, catalogue);
    case cli::CommandLineInfo::Action::ListScores:
    case cli::CommandLineInfo::Action::VerifyScores:
        return Scores(argc, argv, commandLine.action, catalogue);
    case cli::CommandLineInfo::Action::Run:
        break;
    }
    if (!HasDisplay()) {
        return Demo(argc, argv, catalogue);
    }

    QApplication application(argc, argv);
    SetUpApplication(application, catalogue);

    // The sound module, and the audio libraries behind it, load on a thread of their own when
    // the first game with sound on begins or the first sound is asked for: the window starts
    // without them.
    const std::filesystem::path data(QFile::encodeName(platform::DataFolder()).toStdString());
    platform::ModuleSoundPlayer player(
        QFile::encodeName(platform::SoundModuleFile()).toStdString(), data, data / "default.wav");
    // The sounds asked for are written down only for --dump-state, and then as runs of one
    // sound: a long run keeps no list of them.
    std::optional<replay::SoundLog> sounds;
    if (commandLine.dumpState) {
        sounds.emplace(&player);
    }
    // The player's game sounds on it through the log, when there is one; what is watched in
    // the window (the computer's game, a stored game) sounds on it directly, since the log
    // is the player's game's alone.
    CZaptile3App theApp(sounds ? static_cast<platform::SoundPlayer*>(&*sounds) : &player, &player);
    // A session that ends, or Ctrl+C in a terminal, closes the game as Ctrl+X would.
    const window::TerminationSignals terminations(
        [](int signal) { QCoreApplication::exit(128 + signal); });
    if (!theApp.InitInstance(commandLine)) {
        return 1;
    }
    g_inEventLoop = true;
    std::atexit(&SayWhyTheGameEnded);
    const int status = QApplication::exec();
    g_inEventLoop = false;
    theApp.FinishRecording();
    const int finished = FinishPlay(theApp, commandLine, sounds ? &*sounds : nullptr);
    return PlayStatus(theApp, commandLine, terminations.Received(), status, finished);
}
