/*
 * Measures the time from a faked key press to the first sound the game makes, on an X server and a
 * sound server started for the purpose. Get() builds the single shared stage; StartGame() must
 * then succeed before KeyToSound() is called, and EndGame() stops the program. Press times and
 * recorded samples are compared by converting between the recorder's sample positions and its
 * clock.
 */
#include "LatencyStage.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace latency_bench {

namespace {

using namespace std::chrono_literals;
using soundtest::AudioServer;
using testing_support::XServer;

constexpr auto kPlayerReaction = 400ms;

// The program and its sound module: this build's, or another's to compare.
QString Program()
{
    const QByteArray other = qgetenv("ZAPTILE_BENCH_PROGRAM");
    return other.isEmpty() ? QStringLiteral(ZAPTILE3_PROGRAM) : QString::fromLocal8Bit(other);
}

QString Module()
{
    const QByteArray other = qgetenv("ZAPTILE_BENCH_MODULE");
    return other.isEmpty() ? QStringLiteral(ZAPTILE3_SOUND_MODULE) : QString::fromLocal8Bit(other);
}

} // namespace

LatencyStage* LatencyStage::Get(benchmark::State& state)
{
    // The lambda runs on the first call alone, so a failed setup is remembered too: later calls
    // skip at once instead of trying again.
    static std::unique_ptr<LatencyStage> stage = [] {
        auto made = std::make_unique<LatencyStage>();
        return made->Set() ? std::move(made) : nullptr;
    }();
    if (!stage) {
        state.SkipWithError("needs Xvfb, xdotool, libxtst6, pulseaudio and pactl");
        return nullptr;
    }
    stage->MakeBusy();
    return stage.get();
}

bool LatencyStage::Set()
{
    QString error;
    if (!XServer::Available({"xdotool"}) || AudioServer::Program().isEmpty()
        || !m_x.Start(QDeadlineTimer(20'000)) || !m_audio.Start(error) || !m_folder.isValid()) {
        return false;
    }
    // Both take the address of a server started above, so they cannot be made any earlier.
    m_recorder = std::make_unique<SinkRecorder>(m_audio.Address().toStdString());
    m_keyboard = std::make_unique<KeySender>(m_x.Display().toLocal8Bit().toStdString());
    const QDir folder(m_folder.path());
    const QString modules
        = folder.filePath(QStringLiteral("bin/" ZAPTILE_SOUND_MODULE_FROM_PROGRAM));
    if (!m_recorder->Start()) {
        return false;
    }
    // Until the recording has run a while, its samples cannot be dated.
    QTest::qWait(2000);
    // The order matters: the folders must exist before anything is copied into them. The home
    // folder also serves as XDG_RUNTIME_DIR, which must be open to its owner alone.
    return m_keyboard->Usable() && folder.mkpath(QStringLiteral("home"))
        && folder.mkpath(QStringLiteral("bin"))
        && QFile::setPermissions(folder.filePath(QStringLiteral("home")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        && QDir().mkpath(modules) && QFile::copy(Program(), Bin(QStringLiteral("zaptile3")))
        && QFile::copy(Module(), QDir(modules).filePath(QFileInfo(Module()).fileName()))
        && soundtest::WriteFile(
            Bin(QStringLiteral("OPER.WAV")), soundtest::Wave({.milliseconds = kSoundMs}));
}

QString LatencyStage::Bin(const QString& name) const
{
    return m_folder.filePath(QStringLiteral("bin/") + name);
}

void LatencyStage::MakeBusy()
{
    if (qgetenv("ZAPTILE_BENCH_BUSY") != "1" || m_busy.Running()) {
        return;
    }
    QString error;
    // A load that fails to start is only reported; the measurement goes on without it, and the
    // next Get() tries again.
    if (!m_busy.Start(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
    }
}

bool LatencyStage::StartGame()
{
    QProcessEnvironment environment = m_x.Environment();
    environment.insert(QStringLiteral("PULSE_SERVER"), m_audio.Address());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        environment.insert(QString::fromLatin1(name), m_folder.filePath(QStringLiteral("home")));
    }
    m_game.setProcessEnvironment(environment);
    m_game.setWorkingDirectory(m_folder.filePath(QStringLiteral("home")));
    testing_support::EndWithTheTests(m_game);
    m_game.start(Bin(QStringLiteral("zaptile3")), {});
    if (!m_game.waitForStarted(20'000)) {
        return false;
    }
    // With --sync the search waits for a visible window whose title ends in zaptile3. It may print
    // several ids, one per line, and the first is used.
    const testing_support::ToolResult found = m_x.Run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
            QStringLiteral("--name"), QStringLiteral("zaptile3$")},
        QDeadlineTimer(20'000));
    const QString window = QString::fromLatin1(found.output.split('\n').front().trimmed());
    if (!found.Succeeded() || window.isEmpty()
        || !m_x.Run(QStringLiteral("xdotool"),
                   {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window},
                   QDeadlineTimer(20'000))
                .Succeeded()
        || !m_x.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+s")},
                   QDeadlineTimer(20'000))
                .Succeeded()) {
        return false;
    }
    // The view sounds a key only while a game is running, so ctrl+s needs time to take effect
    // before the first measured press.
    QTest::qWait(static_cast<int>(kPlayerReaction.count()));
    return true;
}

void LatencyStage::EndGame()
{
    // Does nothing if the program never started or has already ended.
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(5000);
    }
}

std::optional<double> LatencyStage::KeyToSound()
{
    const SinkRecorder::Clock::time_point pressed = m_keyboard->Press(XK_Left);
    // Press() returns only after its 20 ms hold and the release, when the sound may already be
    // recorded. The search therefore starts at the sample of the press, not at the present one.
    const std::int64_t from = m_recorder->SampleAt(pressed);
    std::optional<std::int64_t> heard;
    const bool found = QTest::qWaitFor(
        [&] {
            heard = m_recorder->SoundFrom(from);
            return heard.has_value();
        },
        5000);
    if (!found || !heard) {
        return std::nullopt;
    }
    // All of it, to tell how much of it was lost.
    QTest::qWait(static_cast<int>(kSoundMs + 100));
    // If kSoundMs were 200 and the samples heard made up 180 ms, lostMs would be 20. It is set
    // only when a sound was found; otherwise it keeps its earlier value.
    lostMs = kSoundMs
        - static_cast<double>(m_recorder->HeardFrom(*heard)) * 1000 / SinkRecorder::kRate;
    return std::chrono::duration<double, std::milli>(m_recorder->TimeOf(*heard) - pressed).count();
}

} // namespace latency_bench
