#include "AudioServer.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <csignal>
#include <sys/prctl.h>

namespace soundtest {

namespace {

constexpr std::chrono::milliseconds kStartTimeout{15'000};
constexpr int kToolTimeoutMs = 5'000;
// Root mean square below this is silence: the null sink gives exact zeros between sounds.
constexpr double kSilence = 300.0;

QString Tail(const QString& path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(log.readAll().right(2000));
}

} // namespace

QString AudioServer::Program()
{
    return QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
}

AudioServer::~AudioServer() { Stop(); }

void AudioServer::Stop()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(kToolTimeoutMs)) {
            m_daemon.kill();
            m_daemon.waitForFinished(kToolTimeoutMs);
        }
    }
}

QString AudioServer::Address() const
{
    return QStringLiteral("unix:") + m_folder.filePath(QStringLiteral("native"));
}

int AudioServer::Underruns(const QString& stream) const
{
    QFile log(m_folder.filePath(QStringLiteral("server.log")));
    if (!log.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // "Implicit underrun of 'NAME'" (or "Actual"), once each time the stream runs dry.
    const QByteArray line = "underrun of '" + stream.toUtf8() + "'";
    return static_cast<int>(log.readAll().count(line));
}

int AudioServer::PlayingStreams() const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
        {QStringLiteral("--server=") + Address(), QStringLiteral("list"), QStringLiteral("short"),
            QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(kToolTimeoutMs) || pactl.exitCode() != 0) {
        return -1;
    }
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
}

bool AudioServer::Start(QString& error)
{
    if (!m_folder.isValid()) {
        error = QStringLiteral("no temporary folder: ") + m_folder.errorString();
        return false;
    }
    const QDir folder(m_folder.path());
    // Everything the server keeps (cookie, state, runtime files) stays in the temporary
    // folder; a desktop session on the same machine is neither used nor disturbed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(
        QStringLiteral("PULSE_RUNTIME_PATH"), folder.filePath(QStringLiteral("runtime")));
    environment.insert(
        QStringLiteral("PULSE_STATE_PATH"), folder.filePath(QStringLiteral("state")));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_daemon.setProcessEnvironment(environment);
    const QString log = folder.filePath(QStringLiteral("server.log"));
    m_daemon.setStandardOutputFile(log);
    m_daemon.setStandardErrorFile(log);
    // A test program that crashes takes its server with it instead of leaving it behind.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // No startup script (-n): only a null sink and the local socket, with anonymous access,
    // and the server never quits on its own. Root may run it this way as well.
    m_daemon.start(Program(),
        {QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"), QStringLiteral("-n"),
            QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--disallow-exit"), QStringLiteral("--realtime=no"),
            QStringLiteral("--high-priority=yes"), QStringLiteral("--log-target=stderr"),
            // The debug level tells each underrun of a stream, a line each.
            QStringLiteral("--log-level=debug"),
            QStringLiteral("--load=module-null-sink sink_name=") + QString::fromLatin1(kSink),
            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=")
                + folder.filePath(QStringLiteral("native"))});
    if (!m_daemon.waitForStarted(kToolTimeoutMs)) {
        error = QStringLiteral("pulseaudio did not start: ") + m_daemon.errorString();
        return false;
    }
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pactl.isEmpty()) {
        error = QStringLiteral("pactl is not installed");
        return false;
    }
    const bool answers = QTest::qWaitFor(
        [&] {
            if (m_daemon.state() == QProcess::NotRunning) {
                return true;
            }
            QProcess probe;
            probe.start(pactl, {QStringLiteral("--server=") + Address(), QStringLiteral("info")});
            return probe.waitForFinished(kToolTimeoutMs)
                && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
        },
        static_cast<int>(kStartTimeout.count()));
    if (!answers || m_daemon.state() == QProcess::NotRunning) {
        error = QStringLiteral("pulseaudio did not answer; its log:\n") + Tail(log);
        return false;
    }
    return true;
}

SinkListener::SinkListener(QString server) : m_server(std::move(server))
{
    QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, [this] { Read(); });
}

SinkListener::~SinkListener()
{
    if (m_recorder.state() != QProcess::NotRunning) {
        m_recorder.kill();
        m_recorder.waitForFinished(kToolTimeoutMs);
    }
}

bool SinkListener::Start(QString& error)
{
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (parec.isEmpty()) {
        error = QStringLiteral("parec is not installed");
        return false;
    }
    m_recorder.start(parec,
        {QStringLiteral("--server=") + m_server,
            QStringLiteral("--device=") + QString::fromLatin1(AudioServer::kSink)
                + QStringLiteral(".monitor"),
            QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=") + QString::number(kRate), QStringLiteral("--channels=1"),
            QStringLiteral("--latency-msec=20")});
    if (!QTest::qWaitFor(
            [this] { return Position() > 0 || m_recorder.state() == QProcess::NotRunning; },
            static_cast<int>(kStartTimeout.count()))
        || Position() == 0) {
        error = QStringLiteral("nothing recorded from the sink: ")
            + QString::fromLocal8Bit(m_recorder.readAllStandardError());
        return false;
    }
    return true;
}

void SinkListener::Read()
{
    m_pending += m_recorder.readAllStandardOutput();
    const qsizetype whole = m_pending.size() / 2;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.constData());
    for (qsizetype i = 0; i < whole; ++i) {
        m_samples.push_back(static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    }
    m_pending.remove(0, whole * 2);
}

void SinkListener::Stop()
{
    if (m_recorder.state() == QProcess::NotRunning) {
        return;
    }
    ::kill(static_cast<pid_t>(m_recorder.processId()), SIGINT);
    if (!m_recorder.waitForFinished(kToolTimeoutMs)) {
        m_recorder.kill();
        m_recorder.waitForFinished(kToolTimeoutMs);
    }
    Read();
}

int SinkListener::Pitch(std::int64_t block) const
{
    return PitchOfLoudParts(block * kBlock, kBlock, kBlock / 5);
}

int SinkListener::PitchOfLoudParts(std::int64_t from, std::int64_t count, std::int64_t part) const
{
    // On a busy machine the device may fall behind for a few milliseconds; such a gap says
    // nothing about the pitch, so only the loud parts count, and crossings between two loud
    // parts with them.
    std::int64_t samples = 0;
    std::int64_t crossings = 0;
    bool previousLoud = false;
    for (std::int64_t at = from; at + part <= from + count; at += part) {
        const bool loud = PitchOf(at, part) > 0;
        if (loud) {
            samples += part;
            const auto begin = m_samples.begin() + at;
            for (auto it = previousLoud ? begin : begin + 1; it != begin + part; ++it) {
                crossings += (*it >= 0) != (*(it - 1) >= 0);
            }
        }
        previousLoud = loud;
    }
    if (samples == 0) {
        return 0;
    }
    return std::max(1, static_cast<int>(crossings * kRate / (2 * samples)));
}

int SinkListener::PitchOf(std::int64_t from, std::int64_t count) const
{
    const auto begin = m_samples.begin() + from;
    double energy = 0;
    int crossings = 0;
    for (auto it = begin; it != begin + count; ++it) {
        energy += static_cast<double>(*it) * *it;
        if (it != begin && ((*it >= 0) != (*(it - 1) >= 0))) {
            ++crossings;
        }
    }
    if (std::sqrt(energy / static_cast<double>(count)) < kSilence) {
        return 0;
    }
    // A sine crosses zero twice a period. Anything loud counts as sound, even with no pitch.
    return std::max(
        1, static_cast<int>(static_cast<std::int64_t>(crossings) * kRate / (2 * count)));
}

std::vector<SinkListener::Onset> SinkListener::Onsets(
    std::int64_t from, std::chrono::milliseconds quiet) const
{
    // Loud or quiet is told 5 ms at a time.
    constexpr std::int64_t kStep = kRate / 200;
    constexpr std::int64_t kPitchSpan = kRate * 60 / 1000;
    const std::int64_t quietSteps = quiet.count() * kRate / 1000 / kStep;
    std::vector<Onset> onsets;
    std::int64_t quietSoFar = quietSteps; // the recording begins after silence
    for (std::int64_t at = from; at + kStep <= Position(); at += kStep) {
        if (PitchOf(at, kStep) == 0) {
            ++quietSoFar;
            continue;
        }
        if (quietSoFar >= quietSteps) {
            onsets.push_back({at, PitchFromCrossings(at, kPitchSpan)});
        }
        quietSoFar = 0;
    }
    return onsets;
}

bool SinkListener::IsTone(int pitch, int frequency)
{
    return pitch > 0 && std::abs(pitch - frequency) * 10 <= frequency;
}

std::vector<int> SinkListener::Pitches(std::int64_t from, std::int64_t to) const
{
    std::vector<int> pitches;
    for (std::int64_t block = (from + kBlock - 1) / kBlock; (block + 1) * kBlock <= to; ++block) {
        pitches.push_back(Pitch(block));
    }
    return pitches;
}

std::optional<std::int64_t> SinkListener::WaitForTone(
    int frequency, std::int64_t from, std::chrono::milliseconds timeout)
{
    std::int64_t block = (from + kBlock - 1) / kBlock;
    std::optional<std::int64_t> found;
    const bool heard = QTest::qWaitFor(
        [&] {
            for (; (block + 1) * kBlock <= Position(); ++block) {
                if (IsTone(Pitch(block), frequency)) {
                    found = block * kBlock;
                    return true;
                }
            }
            return false;
        },
        static_cast<int>(timeout.count()));
    return heard ? found : std::nullopt;
}

int SinkListener::PitchFromCrossings(std::int64_t from, std::int64_t most) const
{
    // From the first zero crossing to the last of each stretch of sound, so that neither
    // where the sound begins within a step nor a short gap where a busy machine's device
    // fell behind says anything about the pitch.
    constexpr std::int64_t kStep = kRate / 200;
    std::int64_t halfPeriods = 0;
    std::int64_t samples = 0;
    std::int64_t first = -1;
    std::int64_t last = -1;
    std::int64_t crossings = 0;
    const auto closeStretch = [&] {
        if (crossings >= 2) {
            halfPeriods += crossings - 1;
            samples += last - first;
        }
        first = last = -1;
        crossings = 0;
    };
    for (std::int64_t step = from; step + kStep <= Position() && step - from < most;
         step += kStep) {
        if (PitchOf(step, kStep) == 0) {
            closeStretch();
            continue;
        }
        for (std::int64_t at = std::max<std::int64_t>(step, 1); at < step + kStep; ++at) {
            if ((m_samples[at] >= 0) != (m_samples[at - 1] >= 0)) {
                first = first < 0 ? at : first;
                last = at;
                ++crossings;
            }
        }
    }
    closeStretch();
    if (halfPeriods < 2 || samples == 0) {
        return 1;
    }
    return static_cast<int>(halfPeriods * kRate / (2 * samples));
}

std::optional<std::int64_t> SinkListener::WaitForOnset(
    int frequency, std::int64_t from, std::chrono::milliseconds timeout)
{
    std::optional<std::int64_t> found;
    const bool heard = QTest::qWaitFor(
        [&] {
            for (const Onset& onset : Onsets(from, std::chrono::milliseconds(80))) {
                // The pitch is told from up to 60 ms after the onset: wait until they are there.
                if (IsTone(onset.pitch, frequency) && onset.sample + kRate / 10 <= Position()) {
                    found = onset.sample;
                    return true;
                }
            }
            return false;
        },
        static_cast<int>(timeout.count()));
    return heard ? found : std::nullopt;
}

bool SinkListener::WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout)
{
    constexpr std::int64_t kStep = kRate / 200;
    const std::int64_t span = quiet.count() * kRate / 1000;
    return QTest::qWaitFor(
        [&] {
            const std::int64_t end = Position() / kStep * kStep;
            if (end < span) {
                return false;
            }
            for (std::int64_t at = end - span; at < end; at += kStep) {
                if (PitchOf(at, kStep) != 0) {
                    return false;
                }
            }
            return true;
        },
        static_cast<int>(timeout.count()));
}

std::int64_t SinkListener::LoudSamples(std::int64_t from, std::int64_t to) const
{
    constexpr std::int64_t kStep = kRate / 200;
    std::int64_t loud = 0;
    for (std::int64_t at = from; at + kStep <= std::min(to, Position()); at += kStep) {
        loud += PitchOf(at, kStep) != 0 ? kStep : 0;
    }
    return loud;
}

std::optional<SinkListener::Heard> SinkListener::HearWhole(
    std::int64_t from, std::int64_t to, std::int64_t length, std::int64_t shortest) const
{
    // A test tone is a third of full scale: next to a zero crossing its samples are still
    // hundreds apart, so a run of quiet samples is silence, not the tone crossing zero.
    constexpr int kQuietSample = 200;
    const auto quiet = [this](std::int64_t at) { return std::abs(m_samples[at]) <= kQuietSample; };
    std::int64_t at = std::max<std::int64_t>(from, 0);
    const std::int64_t end = std::min(to, Position());
    while (at < end && quiet(at)) {
        ++at;
    }
    if (at >= end) {
        return std::nullopt;
    }
    Heard heard;
    heard.begins = at;
    std::int64_t loud = 0;
    std::int64_t silent = 0;
    for (; at < end && loud < length; ++at) {
        if (quiet(at)) {
            ++silent;
            continue;
        }
        if (silent >= shortest) {
            heard.holes.push_back(silent);
        }
        // Quiet samples too short to be a hole are part of the sound.
        loud += silent + 1;
        silent = 0;
    }
    heard.whole = loud >= length;
    return heard;
}

bool SinkListener::WaitForPosition(std::int64_t sample, std::chrono::milliseconds timeout)
{
    return QTest::qWaitFor([&] { return Position() >= sample; }, static_cast<int>(timeout.count()));
}

} // namespace soundtest
