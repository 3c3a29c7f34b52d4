/*
 * Drives the real program from outside for the fault tests, on a private X server and with its
 * folders under a temporary home. SetUp makes the folders and the server, then Start launches the
 * program, and the tests steer it with key presses. What the game did is learnt by polling the
 * recording it writes, and, once it has ended, from its exit status and output. ReplayedState runs
 * the program a second time on that recording, so a test can compare the two.
 */
#include "FaultFixture.h"

#include <QFile>
#include <QFileInfo>

#include <sstream>

#include <csignal>
#include <sys/prctl.h>

#include "QtWaitUntil.h"

namespace faults {

namespace {

int Remaining(const QDeadlineTimer& deadline)
{
    // QProcess waits without limit on -1, which is also what a deadline that never expires
    // reports. Raising negatives to 0 keeps the waits below bounded.
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
}

} // namespace

void FaultTest::SetUp()
{
    // Skipping in SetUp also keeps the test body from running, so no test sees a null server or
    // desktop here.
    if (!Desktop::Available()) {
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed";
    }
    ASSERT_TRUE(m_home.isValid());
    const QDir home(m_home.path());
    for (const char* folder : {"tmp", "out", "config"}) {
        ASSERT_TRUE(home.mkdir(QString::fromLatin1(folder)));
    }
    m_out = QDir(home.filePath(QStringLiteral("out")));
    m_server = std::make_unique<XServer>(QSize(1024, 768));
    ASSERT_TRUE(m_server->Start(StepDeadline())) << m_server->Error().toStdString();
    m_desktop = std::make_unique<Desktop>(*m_server);
}

// Lies under the folder that Start passes as XDG_CONFIG_HOME; the two paths must change together.
QDir FaultTest::ConfigFolder() const
{
    return QDir(m_home.filePath(QStringLiteral("config/Local AppWizard-Generated Applications")));
}

void FaultTest::Start(const QStringList& arguments, std::function<void()> childSetup)
{
    QProcessEnvironment environment = m_server->Environment();
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    // The best scores of a game played here stay in the private home too.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    environment.insert(QStringLiteral("TMPDIR"), TempFolder().path());
    m_game.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, after QProcess has set up the standard descriptors,
    // so a childSetup that closes them has the last word. The death signal outlives the exec and
    // kills the game if the test process dies first.
    m_game.setChildProcessModifier([childSetup = std::move(childSetup)] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (childSetup) {
            childSetup();
        }
    });
    m_game.setWorkingDirectory(QFileInfo(QStringLiteral(ZAPTILE3_PROGRAM)).absolutePath());
    m_game.start(QStringLiteral(ZAPTILE3_PROGRAM), arguments);
    ASSERT_TRUE(m_game.waitForStarted(Remaining(StepDeadline())))
        << m_game.errorString().toStdString();
}

WindowId FaultTest::WaitForWindow(const QString& caption)
{
    const std::optional<WindowId> window = m_desktop->WaitForWindow(caption, StepDeadline());
    // The message is built only on failure, so a successful wait leaves standard error unread for
    // WaitForEnd.
    EXPECT_TRUE(window) << m_desktop->Error().toStdString()
                        << "; the program wrote: " << m_game.readAllStandardError().toStdString();
    if (window) {
        Focus(*window);
    }
    return window.value_or(0);
}

void FaultTest::Focus(WindowId window)
{
    ASSERT_TRUE(m_desktop->Focus(window)) << m_desktop->Error().toStdString();
}

void FaultTest::Press(const QString& keys)
{
    ASSERT_TRUE(m_desktop->Press(keys)) << m_desktop->Error().toStdString();
}

void FaultTest::PressRepeatedly(const QString& key, int times)
{
    const auto pressed = m_server->Run(QStringLiteral("xdotool"),
        {QStringLiteral("key"), QStringLiteral("--repeat"), QString::number(times),
            QStringLiteral("--delay"), QStringLiteral("5"), key},
        StepDeadline());
    ASSERT_TRUE(pressed.Succeeded()) << pressed.errors.toStdString();
}

std::vector<replay::GameEvent> FaultTest::Recorded()
{
    QFile file(Recording());
    if (!file.open(QIODevice::ReadOnly)) {
        // Not an error: polling may begin before the program has created the recording.
        return {};
    }
    // Only whole lines count: the program may be writing the next one.
    QByteArray text = file.readAll();
    // Without any newline lastIndexOf gives -1, so the text is cut to 0 bytes and yields no
    // events. "a\nb" is cut to 2 bytes, "a\n".
    text.truncate(text.lastIndexOf('\n') + 1);
    std::istringstream in(text.toStdString());
    replay::ParsedScript script = replay::ParseScript(in);
    EXPECT_FALSE(script.error) << "the recording does not read: " << script.error->message;
    return std::move(script.events);
}

// The condition is called on every poll, possibly with no events at all, so it has to cope with an
// empty list.
void FaultTest::WaitForRecording(
    const std::function<bool(const std::vector<replay::GameEvent>&)>& ok, const char* what)
{
    // A recording that does not read fails the test at once.
    const bool shown = testing_support::WaitUntil(
        [&] { return ok(Recorded()) || HasFailure(); }, StepDeadline());
    // HasFailure also counts failures from earlier in the test, so one of those ends the wait too.
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(shown) << "the recording never showed " << what;
}

void FaultTest::StartGameAndWaitForATick()
{
    using Kind = replay::GameEvent::Kind;
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+s")));
    WaitForRecording(
        [](const std::vector<replay::GameEvent>& events) {
            // The search for a tick begins at the first start: Tick, Start does not satisfy it,
            // Start, Tick does.
            const auto start = std::find_if(events.begin(), events.end(),
                [](const replay::GameEvent& event) { return event.kind == Kind::Start; });
            return start != events.end()
                && std::any_of(start, events.end(),
                    [](const replay::GameEvent& event) { return event.kind == Kind::Tick; });
        },
        "a start and a tick after it");
}

Ended FaultTest::WaitForEnd()
{
    Ended ended;
    // waitForFinished returns false for a process that has already ended, hence the look at the
    // state first. On a timeout the result stays as constructed and the game is left running.
    if (m_game.state() != QProcess::NotRunning
        && !m_game.waitForFinished(Remaining(StepDeadline()))) {
        return ended;
    }
    // Death by an unhandled signal counts as a crash, not a normal exit. A status such as 143 for
    // SIGTERM (128 + 15) is therefore one the program returned itself.
    ended.normal = m_game.exitStatus() == QProcess::NormalExit;
    ended.status = m_game.exitCode();
    ended.output = QString::fromLocal8Bit(m_game.readAllStandardOutput());
    ended.errors = QString::fromLocal8Bit(m_game.readAllStandardError());
    return ended;
}

void FaultTest::TakeTheDisplayAway()
{
    // The desktop was built on the server, so it goes first.
    m_desktop.reset();
    m_server.reset();
}

QString FaultTest::ReplayedState(const QString& script)
{
    QProcess replay;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the offscreen platform no X server is needed, so this works even after
    // TakeTheDisplayAway has destroyed it.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    replay.setProcessEnvironment(environment);
    replay.start(QStringLiteral(ZAPTILE3_PROGRAM),
        {QStringLiteral("--replay"), script, QStringLiteral("--dump-state")});
    EXPECT_TRUE(replay.waitForFinished(Remaining(StepDeadline())));
    EXPECT_EQ(replay.exitCode(), 0) << replay.readAllStandardError().toStdString();
    return QString::fromUtf8(replay.readAllStandardOutput()).trimmed();
}

} // namespace faults
