// The installed program started from a folder of its own, as the menu or a shell starts it:
// it finds its sounds, help documents and demo in its data folder wherever the tree was
// unpacked, and it opens a native window on a Wayland compositor.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "AudioServer.h"
#include "Desktop.h"
#include "QtWaitUntil.h"
#include "Tools.h"
#include "XServer.h"

namespace packagetest {
namespace {

using e2e::Desktop;
using e2e::StepDeadline;
using e2e::WindowId;
using testing_support::XServer;

std::chrono::milliseconds Remaining(const QDeadlineTimer& deadline)
{
    return std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
}

// A pause in a wait that ends early when the process writes something.
std::function<void(std::chrono::milliseconds)> WaitingForOutput(QProcess& process)
{
    return [&process](std::chrono::milliseconds nap) {
        process.waitForReadyRead(static_cast<int>(nap.count()));
    };
}

// A whole file, or nothing if it cannot be read.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files opened in one folder, as the kernel reports them: what a program reads, seen
// from outside it.
class OpenedFiles {
public:
    explicit OpenedFiles(const QString& folder) : m_queue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = m_queue >= 0
            && inotify_add_watch(m_queue, QFile::encodeName(folder).constData(), IN_OPEN) >= 0;
    }
    ~OpenedFiles()
    {
        if (m_queue >= 0) {
            ::close(m_queue);
        }
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    bool Watching() const { return m_watching; }

    bool WaitFor(const QString& name, QDeadlineTimer deadline)
    {
        // Between two looks, until the queue has news or the pause is over.
        return testing_support::WaitUntil(
            [&] {
                Read();
                return m_opened.contains(name);
            },
            Remaining(deadline),
            [this](std::chrono::milliseconds nap) {
                pollfd ready{m_queue, POLLIN, 0};
                ::poll(&ready, 1, static_cast<int>(nap.count()));
            });
    }

    QStringList Opened() const { return m_opened.values(); }

private:
    void Read()
    {
        alignas(inotify_event) std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t length = ::read(m_queue, buffer.data(), buffer.size());
            if (length <= 0) {
                return;
            }
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0) {
                    m_opened.insert(QFile::decodeName(event->name));
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_queue;
    bool m_watching = false;
    QSet<QString> m_opened;
};

// The environment of a program started in `home`, with settings of its own there.
QProcessEnvironment ProgramEnvironment(QProcessEnvironment environment, const QTemporaryDir& home)
{
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return environment;
}

// With no display, the program plays its demo game from the data folder and leaves the
// final board in the folder it was started in.
TEST(InstalledProgram, PlaysTheDemoFromItsDataFolderWithNoDisplay)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    QProcessEnvironment environment
        = ProgramEnvironment(QProcessEnvironment::systemEnvironment(), elsewhere);
    for (const char* name :
        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        environment.remove(QLatin1String(name));
    }
    // What it says of the demo, in English.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    const CommandResult demo
        = RunTool(InstalledProgram(), {}, std::chrono::seconds(120), environment, elsewhere.path());
    ASSERT_TRUE(demo.Succeeded()) << demo.Describe();
    EXPECT_TRUE(demo.output.contains("Final score: ")) << demo.Describe();
    const QImage board(elsewhere.filePath(QStringLiteral("zaptile3-demo.png")));
    EXPECT_EQ(board.size(), QSize(460, 660)) << demo.Describe();
}

// The installed program in a window on a private X server with an audio server, started from
// a folder that holds none of its files.
class InstalledGameOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Desktop::Available() || soundtest::AudioServer::Program().isEmpty()) {
            GTEST_SKIP() << "Xvfb, xdotool, import or pulseaudio is not installed";
        }
        ASSERT_TRUE(m_elsewhere.isValid());
        ASSERT_TRUE(m_server.Start(StepDeadline())) << m_server.Error().toStdString();
        QString error;
        ASSERT_TRUE(m_audio.Start(error)) << error.toStdString();

        // The help commands hand their document to this editor, which notes what it got.
        QFile editor(EditorScript());
        ASSERT_TRUE(editor.open(QIODevice::WriteOnly));
        editor.write("#!/bin/sh\nprintf '%s\\n%s\\n' \"$PWD\" \"$1\" > \"$0.out.part\"\n"
                     "mv \"$0.out.part\" \"$0.out\"\n");
        editor.close();
        editor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment environment = ProgramEnvironment(m_server.Environment(), m_elsewhere);
        environment.insert(QStringLiteral("PULSE_SERVER"), m_audio.Address());
        environment.insert(QStringLiteral("ZAPTILE3_EDITOR"), EditorScript());
        m_game.setProcessEnvironment(environment);
        m_game.setWorkingDirectory(m_elsewhere.path());
        testing_support::EndWithTheTests(m_game);
    }

    void TearDown() override
    {
        if (m_game.state() != QProcess::NotRunning) {
            m_game.kill();
            m_game.waitForFinished(5000);
        }
    }

    QString EditorScript() const { return m_elsewhere.filePath(QStringLiteral("editor")); }

    void Launch()
    {
        m_game.start(InstalledProgram(), {});
        ASSERT_TRUE(m_game.waitForStarted(10'000)) << m_game.errorString().toStdString();
        const std::optional<WindowId> window
            = m_desktop.WaitForWindow(QStringLiteral("无标题 - zaptile3"), StepDeadline());
        ASSERT_TRUE(window) << m_desktop.Error().toStdString() << "; the program wrote: "
                            << m_game.readAllStandardError().toStdString();
        ASSERT_TRUE(m_desktop.Focus(*window)) << m_desktop.Error().toStdString();
        m_window = *window;
    }

    void Press(const QString& keys)
    {
        ASSERT_TRUE(m_desktop.Press(keys)) << m_desktop.Error().toStdString();
    }

    QTemporaryDir m_elsewhere;
    XServer m_server{QSize(800, 720)};
    soundtest::AudioServer m_audio;
    Desktop m_desktop{m_server};
    QProcess m_game;
    WindowId m_window = 0;
};

TEST_F(InstalledGameOnX, PlaysTheSoundsOfItsDataFolder)
{
    OpenedFiles opened(InstalledDataFolder());
    ASSERT_TRUE(opened.Watching());
    Launch();
    Press(QStringLiteral("ctrl+s"));
    Press(QStringLiteral("Left"));
    EXPECT_TRUE(opened.WaitFor(QStringLiteral("OPER.WAV"), StepDeadline()))
        << "opened in the data folder: " << opened.Opened().join(QLatin1Char(' ')).toStdString()
        << "; the program wrote: " << m_game.readAllStandardError().toStdString();
}

TEST_F(InstalledGameOnX, OpensTheHelpDocumentOfItsDataFolder)
{
    Launch();
    Press(QStringLiteral("alt+h"));
    Press(QStringLiteral("u"));
    const QString noted = EditorScript() + QStringLiteral(".out");
    testing_support::WaitUntil([&] { return QFileInfo::exists(noted); }, StepDeadline());
    const QStringList got = QString::fromLocal8Bit(Contents(noted)).split(QLatin1Char('\n'));
    ASSERT_GE(got.size(), 2) << "the editor was not started; the program wrote: "
                             << m_game.readAllStandardError().toStdString();
    const QString document = QFileInfo(QDir(got[0]), got[1]).absoluteFilePath();
    EXPECT_EQ(Contents(document), Contents(InstalledDataFolder() + QStringLiteral("/ReadMe.txt")))
        << "the editor was handed " << got[1].toStdString() << " in " << got[0].toStdString();
}

// A taskbar on X11 ties a window to its menu entry by the window's class: the entry names the
// class the program's windows have, or the window would show without the entry's icon and name.
TEST_F(InstalledGameOnX, WindowClassIsTheOneItsMenuEntryNames)
{
    QFile entry(Installed(QStringLiteral("usr/share/applications/org.example.zaptile3.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QString named;
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (line.startsWith("StartupWMClass=")) {
            named = QString::fromUtf8(line.sliced(line.indexOf('=') + 1)).trimmed();
        }
    }
    ASSERT_FALSE(named.isEmpty()) << "the menu entry names no window class";

    Launch();
    // WM_CLASS(STRING) = "instance", "class"
    const testing_support::ToolResult property = m_server.Run(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(m_window), QStringLiteral("WM_CLASS")},
        StepDeadline());
    ASSERT_TRUE(property.Succeeded()) << property.errors.toStdString();
    const QList<QByteArray> names
        = property.output.mid(property.output.indexOf('=') + 1).split(',');
    ASSERT_EQ(names.size(), 2) << property.output.toStdString();
    EXPECT_EQ(QString::fromUtf8(names[1].trimmed()), QLatin1Char('"') + named + QLatin1Char('"'));
}

// ---------------------------------------------------------------------------------------------
// On a Wayland desktop the window is a Wayland window of its own (no X server in between), and
// the compositor learns which desktop entry it belongs to.

QString WaylandPlugin()
{
    return QLibraryInfo::path(QLibraryInfo::PluginsPath)
        + QStringLiteral("/platforms/libqwayland-generic.so");
}

TEST(InstalledProgram, OpensANativeWindowOnWayland)
{
    if (!OnPath(QStringLiteral("weston")) || !QFileInfo::exists(WaylandPlugin())) {
        GTEST_SKIP() << "weston or Qt's Wayland platform (qt6-wayland) is not installed";
    }
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString socket = QStringLiteral("zaptile3-test");

    QProcess compositor;
    QProcessEnvironment compositorEnvironment = QProcessEnvironment::systemEnvironment();
    compositorEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    compositorEnvironment.remove(QStringLiteral("DISPLAY"));
    compositorEnvironment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    compositor.setProcessEnvironment(compositorEnvironment);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    testing_support::EndWithTheTests(compositor);
    compositor.start(QStringLiteral("weston"),
        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--shell=kiosk-shell.so"),
            QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
            QStringLiteral("--socket=") + socket});
    ASSERT_TRUE(compositor.waitForStarted(10'000)) << compositor.errorString().toStdString();
    testing_support::WaitUntil(
        [&] {
            return QFileInfo::exists(runtime.filePath(socket))
                || compositor.state() != QProcess::Running;
        },
        Remaining(StepDeadline()), WaitingForOutput(compositor));
    ASSERT_TRUE(QFileInfo::exists(runtime.filePath(socket)))
        << "weston did not start: " << compositor.readAll().toStdString();

    // As a Wayland session has it: no X server, the session type and the compositor's socket.
    QTemporaryDir home;
    QProcessEnvironment environment = ProgramEnvironment(compositorEnvironment, home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The client library prints every request the program sends to the compositor.
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(home.path());
    testing_support::EndWithTheTests(game);
    game.start(InstalledProgram(), {});
    ASSERT_TRUE(game.waitForStarted(10'000)) << game.errorString().toStdString();

    QByteArray requests;
    const QByteArray title = QStringLiteral("set_title(\"无标题 - zaptile3\")").toUtf8();
    const QByteArray appId = "set_app_id(\"org.example.zaptile3\")";
    testing_support::WaitUntil(
        [&] {
            requests += game.readAllStandardError();
            return (requests.contains(title) && requests.contains(appId))
                || game.state() != QProcess::Running;
        },
        Remaining(StepDeadline()), WaitingForOutput(game));
    const auto tail = [&] { return requests.right(3000).toStdString(); };
    EXPECT_TRUE(requests.contains(title)) << tail();
    EXPECT_TRUE(requests.contains(appId)) << tail();
    EXPECT_EQ(game.state(), QProcess::Running) << tail();
    game.kill();
    game.waitForFinished(5000);
    compositor.terminate();
    compositor.waitForFinished(5000);
}

} // namespace
} // namespace packagetest
