// The sounds of the real program, heard as a player hears them: the game runs on an X
// server of the test's own, keys are pressed with xdotool, and the program's audio goes to a
// private audio server whose null sink is recorded. The program runs from a folder of the
// test's own, so that its sounds are test tones whose pitch tells them apart.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "AudioServer.h"
#include "SoundFixtures.h"
#include "StallWatch.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;
using soundtest::AudioServer;
using soundtest::SinkListener;
using soundtest::StallWatch;
using soundtest::Wave;
using testing_support::XServer;

constexpr int kOperationTone = 1000;
constexpr int kRowTone = 2200;
constexpr int kDefaultTone = 400;
constexpr auto kStepTimeout = 20s;
constexpr auto kHearTimeout = 10s;
constexpr std::int64_t kSamplesPerMs = SinkListener::kRate / 1000;

std::string Str(const QString& text) { return text.toStdString(); }

int Ms(std::chrono::milliseconds duration) { return static_cast<int>(duration.count()); }

QByteArray Tone(int frequency, int milliseconds)
{
    return Wave({.frequency = frequency, .milliseconds = milliseconds});
}

class GameSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XServer::Available({"xdotool"}) || AudioServer::Program().isEmpty()) {
            GTEST_SKIP() << "needs Xvfb, xdotool and pulseaudio";
        }
        ASSERT_TRUE(m_x.Start(QDeadlineTimer(Ms(kStepTimeout)))) << Str(m_x.Error());
        QString error;
        ASSERT_TRUE(m_audio.Start(error)) << Str(error);
        ASSERT_TRUE(Listen(error)) << Str(error);
        ASSERT_TRUE(m_folder.isValid());
        for (const char* folder : {"bin", "home", "tmp", "cwd"}) {
            ASSERT_TRUE(QDir(m_folder.path()).mkpath(QString::fromLatin1(folder)));
        }
        // A runtime folder that only its user may enter, or Qt makes one in the temporary folder.
        ASSERT_TRUE(QFile::setPermissions(m_folder.filePath(QStringLiteral("home")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The program and its sounds: short operation sounds, so that 150 ms apart each one
        // is followed by a wide silence, however the device's buffers fall.
        const QString program = Bin(QStringLiteral("zaptile3"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZAPTILE3_PROGRAM), program));
        // Its sound module where it looks for it, as it lies beside it in the build.
        const QString modules = Bin(QStringLiteral(ZAPTILE_SOUND_MODULE_FROM_PROGRAM));
        ASSERT_TRUE(QDir().mkpath(modules));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZAPTILE3_SOUND_MODULE),
            QDir(modules).filePath(QFileInfo(QStringLiteral(ZAPTILE3_SOUND_MODULE)).fileName())));
        ASSERT_TRUE(
            soundtest::WriteFile(Bin(QStringLiteral("OPER.WAV")), Tone(kOperationTone, 20)));
        ASSERT_TRUE(soundtest::WriteFile(Bin(QStringLiteral("ADDM.WAV")), Tone(kRowTone, 60)));
        ASSERT_TRUE(
            soundtest::WriteFile(Bin(QStringLiteral("default.wav")), Tone(kDefaultTone, 60)));
    }

    void TearDown() override
    {
        m_busy.Stop();
        EndGame();
    }

    void EndGame()
    {
        if (m_game.state() != QProcess::NotRunning) {
            m_game.kill();
            m_game.waitForFinished(5000);
        }
    }

    // Waits until the program has its audio device open: a stream plays into the server.
    bool WaitForOpenDevice()
    {
        return QTest::qWaitFor([&] { return m_audio.PlayingStreams() >= 1; }, Ms(kStepTimeout));
    }

    // The sound heard from `from` on, before `to`, that is `milliseconds` long, checked to
    // be whole: it began and all of it was heard; and, if `holesAllowed` is false, with no
    // silent stretch of 1 ms or more inside it. False otherwise, with why in `report`.
    bool HeardWhole(std::int64_t from, std::int64_t to, int milliseconds, bool holesAllowed,
        std::string& report) const
    {
        const auto heard
            = m_listener->HearWhole(from, to, (milliseconds - 2) * kSamplesPerMs, kSamplesPerMs);
        if (!heard) {
            report += "no sound; ";
            return false;
        }
        std::string holes;
        for (const std::int64_t hole : heard->holes) {
            holes += std::to_string(hole * 1000 / SinkListener::kRate) + " ms ";
        }
        if (!heard->whole) {
            report += "not all of it was heard; ";
        }
        if (!heard->holes.empty()) {
            report += "holes of " + holes + "; ";
        }
        return heard->whole && (holesAllowed || heard->holes.empty());
    }

    QString Bin(const QString& name) const
    {
        return m_folder.filePath(QStringLiteral("bin/") + name);
    }
    QString Tmp() const { return m_folder.filePath(QStringLiteral("tmp")); }

    bool Listen(QString& error)
    {
        m_listener = std::make_unique<SinkListener>(m_audio.Address());
        return m_listener->Start(error);
    }

    // Runs xdotool while the recording goes on.
    bool Xdotool(const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess tool;
        tool.setProcessEnvironment(m_x.Environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        const bool ended = QTest::qWaitFor(
            [&] { return tool.state() == QProcess::NotRunning; }, Ms(kStepTimeout));
        if (!ended) {
            tool.kill();
            tool.waitForFinished(5000);
            ADD_FAILURE() << "xdotool " << Str(arguments.join(' ')) << " did not finish";
            return false;
        }
        if (output != nullptr) {
            *output = tool.readAllStandardOutput();
        }
        EXPECT_EQ(tool.exitCode(), 0) << "xdotool " << Str(arguments.join(' ')) << ": "
                                      << Str(QString::fromLocal8Bit(tool.readAllStandardError()));
        return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    // Starts the program and a game in it; its window then has the keyboard.
    void LaunchAndStart()
    {
        Launch();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Press({QStringLiteral("ctrl+s")}));
    }

    // Starts the program; its window then has the keyboard.
    void Launch()
    {
        QProcessEnvironment environment = m_x.Environment();
        environment.insert(QStringLiteral("PULSE_SERVER"), m_audio.Address());
        environment.insert(QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home")));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("home")));
        environment.insert(
            QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("TMPDIR"), Tmp());
        m_game.setProcessEnvironment(environment);
        m_game.setWorkingDirectory(m_folder.filePath(QStringLiteral("cwd")));
        testing_support::EndWithTheTests(m_game);
        m_game.start(Bin(QStringLiteral("zaptile3")), {});
        ASSERT_TRUE(m_game.waitForStarted(Ms(kStepTimeout))) << Str(m_game.errorString());
        QByteArray found;
        ASSERT_TRUE(Xdotool(
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("zaptile3$")},
            &found));
        m_window = QString::fromLatin1(found.split('\n').front().trimmed());
        ASSERT_FALSE(m_window.isEmpty());
        ASSERT_TRUE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window}));
    }

    bool Press(const QStringList& keys, std::chrono::milliseconds apart = 0ms)
    {
        QStringList arguments{QStringLiteral("key")};
        if (apart > 0ms) {
            arguments << QStringLiteral("--delay") << QString::number(apart.count());
        }
        return Xdotool(arguments + keys);
    }

    // Presses a key once all is quiet and waits to hear `tone` begin; on a machine busy enough
    // to lose a key or a sound, up to three times.
    bool PressAndHear(const QString& key, int tone)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!m_listener->WaitForQuiet(150ms, kHearTimeout)) {
                return false;
            }
            const std::int64_t from = m_listener->Position();
            if (Press({key}) && m_listener->WaitForOnset(tone, from, 3s).has_value()) {
                return true;
            }
        }
        return false;
    }

    // Whether a file whose name holds `name` is mapped into the program.
    bool Maps(const QString& name) const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_game.processId()));
        EXPECT_TRUE(maps.open(QIODevice::ReadOnly)) << Str(maps.errorString());
        return QString::fromUtf8(maps.readAll()).contains(name);
    }

    // How much memory the program holds, in kilobytes.
    std::int64_t ResidentKilobytes() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_game.processId()));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                return line.mid(6).trimmed().split(' ').front().toLongLong();
            }
        }
        return -1;
    }

    XServer m_x{{640, 700}};
    AudioServer m_audio;
    std::unique_ptr<SinkListener> m_listener;
    QTemporaryDir m_folder;
    QProcess m_game;
    QString m_window;
    testing_support::BusyLoops m_busy;
};

TEST_F(GameSounds, EveryOperationSoundOfAQuickPlayerIsHeard)
{
    // Fifty moves 150 ms apart are fifty bursts, each after at least 80 ms of quiet. A
    // machine busy enough to stall the X server, the game or the audio server for longer
    // than that merges two presses into one, so a run that falls short is tried again, in a
    // fresh game, and the best run may lose up to 5 in 50; a player that loses sounds (as
    // one that goes silent after a few replays) loses far more, every time.
    constexpr int kPresses = 50;
    constexpr int kAttempts = 3;
    LaunchAndStart();
    ASSERT_FALSE(HasFatalFailure());
    QStringList keys;
    for (int i = 0; i < kPresses; ++i) {
        keys << (i % 2 == 0 ? QStringLiteral("Left") : QStringLiteral("Right"));
    }
    constexpr int kMayMerge = 5;
    std::string report;
    bool allHeard = false;
    int best = 0;
    for (int attempt = 0; attempt < kAttempts && !allHeard; ++attempt) {
        if (attempt > 0) {
            ASSERT_TRUE(Press({QStringLiteral("ctrl+d"), QStringLiteral("ctrl+s")}));
        }
        // Give the first sound nothing to be mistaken for.
        ASSERT_TRUE(m_listener->WaitForPosition(
            m_listener->Position() + 300 * kSamplesPerMs, kHearTimeout));
        const std::int64_t from = m_listener->Position();
        ASSERT_TRUE(Press(keys, 150ms));
        ASSERT_TRUE(m_listener->WaitForPosition(
            m_listener->Position() + 600 * kSamplesPerMs, kHearTimeout));
        const std::vector<SinkListener::Onset> onsets = m_listener->Onsets(from, 80ms);
        int operation = 0;
        for (const SinkListener::Onset& onset : onsets) {
            operation += SinkListener::IsTone(onset.pitch, kOperationTone);
        }
        report += std::to_string(onsets.size()) + " bursts, " + std::to_string(operation)
            + " at the operation sound's pitch; ";
        allHeard = std::ssize(onsets) == kPresses && operation == kPresses;
        if (std::ssize(onsets) <= kPresses) {
            best = std::max(best, operation);
        }
    }
    m_listener->Stop();
    RecordProperty("runs", report);
    std::printf("%d presses 150 ms apart: %s\n", kPresses, report.c_str());
    EXPECT_GE(best, kPresses - kMayMerge) << report;
    EXPECT_EQ(m_game.state(), QProcess::Running);
}

// The window starts without the audio libraries; the first game brings them, and opens the
// audio device before its first key, so that the first sound is heard at once.
TEST_F(GameSounds, TheAudioLibrariesLoadWithTheFirstGame)
{
    Launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Maps(QStringLiteral("zaptile3-sound.so")));
    EXPECT_FALSE(Maps(QStringLiteral("libSDL2")));
    EXPECT_FALSE(Maps(QStringLiteral("libpulse")));
    EXPECT_EQ(m_audio.PlayingStreams(), 0);
    ASSERT_TRUE(Press({QStringLiteral("ctrl+s")}));
    EXPECT_TRUE(WaitForOpenDevice()) << "the game began without opening the audio device";
    EXPECT_TRUE(Maps(QStringLiteral("zaptile3-sound.so")));
    EXPECT_TRUE(Maps(QStringLiteral("libSDL2")));
    ASSERT_TRUE(m_listener->WaitForQuiet(150ms, kHearTimeout));
    const std::int64_t from = m_listener->Position();
    ASSERT_TRUE(Press({QStringLiteral("Left")}));
    EXPECT_TRUE(m_listener->WaitForOnset(kOperationTone, from, kHearTimeout).has_value());
}

// The first key of a run is heard whole: its sound starts on a device that is already open,
// so none of its beginning is lost (a device opened by the first sound lost it). How soon
// after its key it is heard is a figure of bench/SoundLatencyBench.cpp, not a test.
TEST_F(GameSounds, TheFirstKeyOfARunIsHeardWhole)
{
    constexpr int kSoundMs = 150;
    ASSERT_TRUE(
        soundtest::WriteFile(Bin(QStringLiteral("OPER.WAV")), Tone(kOperationTone, kSoundMs)));
    LaunchAndStart();
    ASSERT_FALSE(HasFatalFailure());
    // The player gets ready while the game begins, before any key.
    ASSERT_TRUE(WaitForOpenDevice()) << "the game began without opening the audio device";
    ASSERT_TRUE(m_listener->WaitForQuiet(150ms, kHearTimeout));
    const std::int64_t from = m_listener->Position();
    ASSERT_TRUE(Press({QStringLiteral("Left")}));
    const auto first = m_listener->WaitForOnset(kOperationTone, from, kHearTimeout);
    ASSERT_TRUE(first) << "the first key was not heard";
    const std::int64_t after = *first + (kSoundMs + 300) * kSamplesPerMs;
    ASSERT_TRUE(m_listener->WaitForPosition(after, kHearTimeout));
    m_listener->Stop();
    // A busy machine may hold the sound up for a moment; that loses none of it.
    std::string report;
    EXPECT_TRUE(HeardWhole(*first, after, kSoundMs, true, report)) << report;
}

// On a machine whose cores are all busy, every sound is heard whole: the stream keeps enough
// sound ahead of the speakers that a player held up by the load does not leave it without.
TEST_F(GameSounds, SoundsOnABusyMachineHaveNoHoles)
{
    constexpr int kSoundMs = 300;
    constexpr int kJudged = 40;
    // Room for the sounds that are not judged.
    constexpr int kMostPresses = 2 * kJudged;
    ASSERT_TRUE(
        soundtest::WriteFile(Bin(QStringLiteral("OPER.WAV")), Tone(kOperationTone, kSoundMs)));
    LaunchAndStart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitForOpenDevice());
    const int underrunsBefore = m_audio.Underruns(QStringLiteral("zaptile3"));
    // A sound during which the machine itself stood still (a virtual machine held up by its
    // host) may lose part of it whatever the game does: it is told, not judged, and another
    // key is pressed in its place.
    const StallWatch watch(soundtest::kLeastSoundAhead);
    // The watch tells a machine standing still from a busy one only at the priority a desktop
    // gives the game's audio thread (the audio library asks for it, the desktop's realtime
    // service grants it); here only root gets it.
    if (!watch.HighPriority()) {
        GTEST_SKIP() << "needs the priority a desktop gives audio threads (nice -20): run as root";
    }
    // Every core busy, at the test's own priority, as the game's.
    QString error;
    ASSERT_TRUE(m_busy.Start(error)) << Str(error);
    struct Sound {
        std::int64_t onset = 0;
        bool judged = true;
    };
    std::vector<Sound> sounds;
    int judged = 0;
    ASSERT_TRUE(m_listener->WaitForQuiet(150ms, kStepTimeout));
    while (judged < kJudged && std::ssize(sounds) < kMostPresses) {
        const int stalls = watch.Stalls();
        const std::int64_t from = m_listener->Position();
        const bool left = sounds.size() % 2 == 0;
        ASSERT_TRUE(Press({left ? QStringLiteral("Left") : QStringLiteral("Right")}));
        const auto onset = m_listener->WaitForOnset(kOperationTone, from, kStepTimeout);
        ASSERT_TRUE(onset) << "press " << sounds.size() << " was not heard";
        ASSERT_TRUE(m_listener->WaitForQuiet(150ms, kStepTimeout));
        sounds.push_back({*onset, watch.Stalls() == stalls});
        judged += sounds.back().judged ? 1 : 0;
    }
    ASSERT_TRUE(m_listener->WaitForPosition(
        m_listener->Position() + (kSoundMs + 200) * kSamplesPerMs, kStepTimeout));
    m_busy.Stop();
    m_listener->Stop();
    const int underruns = m_audio.Underruns(QStringLiteral("zaptile3")) - underrunsBefore;
    std::string report;
    int whole = 0;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        std::string why;
        const std::int64_t next
            = i + 1 < sounds.size() ? sounds[i + 1].onset : m_listener->Position();
        const bool heardWhole = HeardWhole(sounds[i].onset, next, kSoundMs, false, why);
        if (!sounds[i].judged) {
            report += "sound " + std::to_string(i) + ", not judged (the machine stood still): "
                + (heardWhole ? std::string("whole; ") : why);
        } else if (heardWhole) {
            ++whole;
        } else {
            report += "sound " + std::to_string(i) + ": " + why;
        }
    }
    RecordProperty("underruns", underruns);
    RecordProperty("unjudged", static_cast<int>(sounds.size()) - judged);
    std::printf("%d sounds under load: %d judged, %d of them whole; the server counted %d "
                "underruns of the stream\n",
        static_cast<int>(sounds.size()), judged, whole, underruns);
    EXPECT_EQ(judged, kJudged) << "the machine stood still too often to judge the sounds";
    EXPECT_EQ(whole, judged) << report;
    EXPECT_EQ(m_game.state(), QProcess::Running);
}

TEST_F(GameSounds, UnplayableSoundFilesPlayTheDefaultAndTheGameGoesOn)
{
    LaunchAndStart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PressAndHear(QStringLiteral("Left"), kOperationTone));

    const QString oper = Bin(QStringLiteral("OPER.WAV"));
    const QByteArray good = Tone(kOperationTone, 20);
    QByteArray corrupt = good;
    corrupt.replace(20, 2, "\x55\x55");
    constexpr std::int64_t kMegabyte = 1024 * 1024;
    const QByteArray hour
        = Wave({.channels = 2, .milliseconds = 0, .declaredData = 3600LL * 44'100 * 4});
    struct Case {
        const char* what;
        std::function<bool()> make;
    };
    const std::vector<Case> cases{
        {"missing", [] { return true; }},
        {"empty", [&] { return soundtest::WriteFile(oper, ""); }},
        {"a folder", [&] { return QDir().mkdir(oper); }},
        {"a FIFO", [&] { return soundtest::MakeFifo(oper); }},
        {"/dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), oper); }},
        {"50 MB of noise",
            [&] {
                QByteArray noise(4096, '\0');
                for (char& c : noise) {
                    c = static_cast<char>(std::rand());
                }
                return soundtest::WriteSparseFile(oper, noise, 50 * kMegabyte);
            }},
        {"cut short", [&] { return soundtest::WriteFile(oper, good.left(good.size() / 2)); }},
        {"a corrupt header", [&] { return soundtest::WriteFile(oper, corrupt); }},
        {"one hour long",
            [&] {
                return soundtest::WriteSparseFile(oper, hour, hour.size() + 3600LL * 44'100 * 4);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().rmdir(oper);
        QFile::remove(oper);
        ASSERT_TRUE(c.make());
        // Files are told apart by size and time: one made within the same clock tick as the
        // good one, of the same size, would pass for it.
        if (const QFileInfo made(oper); made.isFile() && !made.isSymLink()) {
            QFile file(oper);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(
                QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        EXPECT_TRUE(PressAndHear(QStringLiteral("Left"), kDefaultTone))
            << "the default sound was not heard";
        // The game took the next key at once: its sound is heard.
        QDir().rmdir(oper);
        QFile::remove(oper);
        ASSERT_TRUE(soundtest::WriteFile(oper, good));
        EXPECT_TRUE(PressAndHear(QStringLiteral("Right"), kOperationTone))
            << "the next key was not heard";
    }
    const std::int64_t resident = ResidentKilobytes();
    EXPECT_GT(resident, 0);
    EXPECT_LT(resident, 300 * 1024) << "kilobytes held after the bad files";
    EXPECT_EQ(m_game.state(), QProcess::Running);
}

TEST_F(GameSounds, SoundsComeBackWhenTheAudioServerDoes)
{
    LaunchAndStart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PressAndHear(QStringLiteral("Left"), kOperationTone));

    m_listener.reset();
    m_audio.Stop();
    // The game goes on without it.
    ASSERT_TRUE(
        Press({QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Right")}, 200ms));
    ASSERT_EQ(m_game.state(), QProcess::Running);

    QString error;
    ASSERT_TRUE(m_audio.Start(error)) << Str(error);
    ASSERT_TRUE(Listen(error)) << Str(error);
    // The first request after the server is back reconnects; from then on sounds are heard.
    int presses = 0;
    const bool heard = QTest::qWaitFor(
        [&] {
            ++presses;
            const std::int64_t from = m_listener->Position();
            return Press({QStringLiteral("Left")})
                && m_listener->WaitForOnset(kOperationTone, from, 1500ms).has_value();
        },
        Ms(kStepTimeout));
    std::printf("presses until heard after the audio server came back: %d\n", presses);
    EXPECT_TRUE(heard) << "no sound after the audio server came back";
    EXPECT_LE(presses, 3) << "presses until a sound was heard again";
    EXPECT_TRUE(PressAndHear(QStringLiteral("Right"), kOperationTone));
    EXPECT_EQ(m_game.state(), QProcess::Running);
}

TEST_F(GameSounds, NothingIsLeftInTheTemporaryFolderAfterSigterm)
{
    LaunchAndStart();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PressAndHear(QStringLiteral("Left"), kOperationTone));
    ASSERT_TRUE(PressAndHear(QStringLiteral("Right"), kOperationTone));
    ::kill(static_cast<pid_t>(m_game.processId()), SIGTERM);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_game.state() == QProcess::NotRunning; }, Ms(kStepTimeout)));
    EXPECT_EQ(Str(QDir(Tmp())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                      .join(' ')),
        "");
}

} // namespace
