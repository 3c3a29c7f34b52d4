// The game's sound player: which file a sound name plays, that nothing a player can type into
// the sound settings is played or stalls anything, and, through a private audio server whose
// null sink is recorded, that the sounds really come out, one at a time, every time.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "AudioServer.h"
#include "SoundFixtures.h"
#include "StallWatch.h"
#include "platform/ModuleSoundPlayer.h"
#include "platform/PlaySound.h"
#include "platform/SoundModule.h"
#include "platform/sdl/SdlSoundPlayer.h"

namespace {

// The players here stream as the program's does: the program sets the stream latency before
// any thread starts, and so does this, before main.
[[maybe_unused]] const bool kStreamLatencySet
    = ::setenv(platform::sound_module::kStreamLatencyVariable,
          platform::sound_module::kStreamLatencyMs, 0)
    == 0;

using namespace std::chrono_literals;
using platform::SdlSoundPlayer;
using soundtest::AudioServer;
using soundtest::Chunk;
using soundtest::SinkListener;
using soundtest::StallWatch;
using soundtest::Wave;
using soundtest::WaveSpec;

constexpr win::DWORD kFlags = SND_FILENAME | SND_ASYNC;
// Each sound gets its own pitch, so the recording tells which one was heard.
constexpr int kDefaultTone = 400;
constexpr int kFirstTone = 1000;
constexpr int kSecondTone = 2200;
constexpr auto kHearTimeout = 10s;
constexpr auto kIdleTimeout = 20s;
constexpr std::int64_t kSamplesPerMs = SinkListener::kRate / 1000;

std::string Str(const QString& text) { return text.toStdString(); }
std::string Str(const std::filesystem::path& path) { return path.string(); }

QByteArray Tone(int frequency, int milliseconds = 300)
{
    return Wave({.frequency = frequency, .milliseconds = milliseconds});
}

// Makes a folder the current one for the length of a scope.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_previous;
};

// Sets an environment variable for the length of a scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had) {
            qputenv(m_name, m_previous);
        } else {
            qunsetenv(m_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_previous;
};

// A program's data folder holding the default sound and a handful of names nobody can play,
// and a current folder to run it in.
class SoundFolders {
public:
    SoundFolders() : m_current(m_currentFolder.path()) { }

    bool Populate()
    {
        constexpr std::int64_t kMegabyte = 1024 * 1024;
        // One hour of CD sound: a header that is right, a file far too large to load.
        const QByteArray hour
            = Wave({.channels = 2, .milliseconds = 0, .declaredData = 3600LL * 44'100 * 4});
        QByteArray noise(64 * 1024, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i) {
            noise[i] = static_cast<char>(std::rand());
        }
        QByteArray badHeader = Tone(kFirstTone);
        badHeader.replace(8, 4, "WAVX");
        return m_dataFolder.isValid() && m_currentFolder.isValid()
            && soundtest::WriteFile(Data("default.wav"), Tone(kDefaultTone))
            && QDir(m_dataFolder.path()).mkdir(QStringLiteral("folder.wav"))
            && soundtest::MakeFifo(Data("fifo.wav"))
            && soundtest::WriteSparseFile(Data("noise.wav"), noise, 50 * kMegabyte)
            && soundtest::WriteFile(Data("small-noise.wav"), noise)
            && soundtest::WriteSparseFile(Data("hour.wav"), hour, hour.size() + 3600LL * 44'100 * 4)
            && soundtest::WriteFile(Data("empty.wav"), "")
            && soundtest::WriteFile(Data("cut.wav"), Tone(kFirstTone).left(1000))
            && soundtest::WriteFile(Data("bad-header.wav"), badHeader)
            && soundtest::WriteFile(Data("text.wav"), "OPER.WAV is a sound\n");
    }

    QString Data(std::string_view name) const { return In(m_dataFolder, name); }
    QString Current(std::string_view name) const { return In(m_currentFolder, name); }
    std::filesystem::path DataPath(std::string_view name) const { return Data(name).toStdString(); }
    std::filesystem::path CurrentPath(std::string_view name) const
    {
        return Current(name).toStdString();
    }
    std::filesystem::path DataFolder() const { return m_dataFolder.path().toStdString(); }
    std::filesystem::path DefaultSound() const { return DataPath("default.wav"); }

private:
    static QString In(const QTemporaryDir& folder, std::string_view name)
    {
        return folder.filePath(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }

    QTemporaryDir m_dataFolder;
    QTemporaryDir m_currentFolder;
    CurrentFolder m_current;
};

// The names that must play the default sound, with why.
struct BadName {
    std::string_view name;
    const char* what;
};

// Names the parameterised tests by what is wrong rather than by bytes.
void PrintTo(const BadName& bad, std::ostream* out) { *out << bad.what; }

constexpr std::array kBadNames{
    BadName{"missing.wav", "a name found nowhere"},
    BadName{"", "an empty name"},
    BadName{"folder.wav", "a folder"},
    BadName{"fifo.wav", "a FIFO nobody writes to"},
    BadName{"/dev/zero", "a device that never ends"},
    BadName{"noise.wav", "fifty megabytes of noise"},
    BadName{"small-noise.wav", "noise small enough to read"},
    BadName{"hour.wav", "a sound one hour long"},
    BadName{"empty.wav", "an empty file"},
    BadName{"cut.wav", "a sound cut short"},
    BadName{"bad-header.wav", "a corrupt header"},
    BadName{"text.wav", "text"},
};

// --- Which file a request plays --------------------------------------------------------------

// Without an audio server the player opens SDL's dummy device, which plays nothing but
// loads and starts sounds all the same.
class SoundLookup : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folders.Populate()); }

    // What a request for `name` started, once the player has dealt with it.
    std::filesystem::path Plays(SdlSoundPlayer& player, std::string_view name)
    {
        EXPECT_TRUE(player.Play(name, kFlags));
        EXPECT_TRUE(player.WaitUntilIdle(kIdleTimeout)) << "the player never dealt with " << name;
        return player.LastPlayed();
    }

    ScopedVariable m_driver{"SDL_AUDIODRIVER", "dummy"};
    SoundFolders m_folders;
};

TEST_F(SoundLookup, RelativeNamesTryTheDataFolderThenTheCurrentFolder)
{
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("both.wav"), Tone(kFirstTone)));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Current("both.wav"), Tone(kSecondTone)));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Current("here.wav"), Tone(kSecondTone)));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("broken.wav"), "RIFF"));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Current("broken.wav"), Tone(kSecondTone)));
    SdlSoundPlayer player(m_folders.DataFolder(), m_folders.DefaultSound());

    struct Case {
        std::string name;
        std::filesystem::path plays;
    };
    const std::vector<Case> cases{
        {"both.wav", m_folders.DataPath("both.wav")},
        {"here.wav", m_folders.CurrentPath("here.wav")},
        // An unplayable copy in the data folder does not hide a good one.
        {"broken.wav", m_folders.CurrentPath("broken.wav")},
        {Str(m_folders.Current("here.wav")), m_folders.CurrentPath("here.wav")},
        // An absolute name is taken as it is, never looked for elsewhere.
        {"/both.wav", m_folders.DefaultSound()},
        // A name cannot smuggle in a NUL and mean a shorter one.
        {std::string("both.wav\0.txt", 13), m_folders.DefaultSound()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(Plays(player, c.name)), Str(c.plays));
    }
}

TEST_F(SoundLookup, UnplayableNamesPlayTheDefaultSound)
{
    SdlSoundPlayer player(m_folders.DataFolder(), m_folders.DefaultSound());
    for (const BadName& bad : kBadNames) {
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(Str(Plays(player, bad.name)), Str(m_folders.DefaultSound()));
    }
}

TEST_F(SoundLookup, NothingPlaysWhenTheDefaultSoundIsUnplayableToo)
{
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("good.wav"), Tone(kFirstTone)));
    SdlSoundPlayer player(m_folders.DataFolder(), m_folders.DataPath("missing-default.wav"));
    EXPECT_EQ(Str(Plays(player, "good.wav")), Str(m_folders.DataPath("good.wav")));
    EXPECT_TRUE(Plays(player, "missing.wav").empty());
    EXPECT_TRUE(Plays(player, "fifo.wav").empty());
}

TEST_F(SoundLookup, EveryWaveLayoutSdlDecodesPlaysItself)
{
    SdlSoundPlayer player(m_folders.DataFolder(), m_folders.DefaultSound());
    struct Case {
        const char* what;
        WaveSpec spec;
    };
    const std::vector<Case> cases{
        {"16-bit mono", {}},
        {"8-bit stereo at 22.05 kHz", {.channels = 2, .rate = 22'050, .bits = 8}},
        {"24-bit", {.bits = 24}},
        {"32-bit", {.bits = 32}},
        {"32-bit floating point", {.tag = 3, .bits = 32}},
        {"8 kHz", {.rate = 8000}},
        {"96 kHz stereo", {.channels = 2, .rate = 96'000}},
        {"a longer format chunk", {.formatLength = 18}},
        {"chunks before the format and before the samples",
            {.chunksBeforeFormat = Chunk("LIST", "INFO"),
                .chunksBeforeData = Chunk("LIST", "odd")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.what) + ".wav";
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data(name), Wave(c.spec)));
        EXPECT_EQ(Str(Plays(player, name)), Str(m_folders.DataPath(name)));
    }
}

TEST_F(SoundLookup, FileThatChangesIsReadAgain)
{
    SdlSoundPlayer player(m_folders.DataFolder(), m_folders.DefaultSound());
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("changing.wav"), "not yet"));
    EXPECT_EQ(Str(Plays(player, "changing.wav")), Str(m_folders.DefaultSound()));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("changing.wav"), Tone(kFirstTone, 400)));
    EXPECT_EQ(Str(Plays(player, "changing.wav")), Str(m_folders.DataPath("changing.wav")));
}

// --- What comes out of the speakers ----------------------------------------------------------

// The one audio server of this test program, and the one recording of its sink; the
// recording goes on from test to test, since a fresh one takes a while to deliver its first
// samples.
class AudioServerEnvironment : public ::testing::Environment {
public:
    static bool Ensure(QString& error)
    {
        if (!s_tried) {
            s_tried = true;
            s_server = std::make_unique<AudioServer>();
            if (s_server->Start(s_error)) {
                s_listener = std::make_unique<SinkListener>(s_server->Address());
                if (!s_listener->Start(s_error)) {
                    s_listener.reset();
                }
            }
        }
        error = s_error;
        return s_listener != nullptr;
    }
    static SinkListener& Listener() { return *s_listener; }
    static QString Address() { return s_server->Address(); }

    void TearDown() override
    {
        s_listener.reset();
        s_server.reset();
    }

private:
    static inline bool s_tried = false;
    static inline QString s_error;
    static inline std::unique_ptr<AudioServer> s_server;
    static inline std::unique_ptr<SinkListener> s_listener;
};

// GoogleTest owns the environments it is given.
[[maybe_unused]] ::testing::Environment* const kAudioServerEnvironment
    = ::testing::AddGlobalTestEnvironment(new AudioServerEnvironment);

class SoundPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (AudioServer::Program().isEmpty()) {
            GTEST_SKIP() << "pulseaudio is not installed, so there is nothing to hear the sounds";
        }
        QString error;
        ASSERT_TRUE(AudioServerEnvironment::Ensure(error)) << Str(error);
        m_server.emplace("PULSE_SERVER", AudioServerEnvironment::Address().toLocal8Bit());
        m_listener = &AudioServerEnvironment::Listener();
        // Whatever an earlier test left in the recording is over before this one listens.
        ASSERT_TRUE(WaitForSilence(m_listener->Position()));
        ASSERT_TRUE(m_folders.Populate());
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("first.wav"), Tone(kFirstTone)));
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("second.wav"), Tone(kSecondTone)));
        m_player
            = std::make_unique<SdlSoundPlayer>(m_folders.DataFolder(), m_folders.DefaultSound());
        ASSERT_TRUE(m_player->WaitUntilIdle(kIdleTimeout));
    }
    void TearDown() override { m_player.reset(); }

    // Once all is quiet, asks for a sound and waits to hear `tone` begin; the sample where it
    // was heard. Told by its onset, which a busy machine's short gaps in the sound do not
    // hide.
    std::optional<std::int64_t> PlayAndHear(std::string_view name, int tone)
    {
        EXPECT_TRUE(m_listener->WaitForQuiet(100ms, kHearTimeout));
        const std::int64_t from = m_listener->Position();
        EXPECT_TRUE(m_player->Play(name, kFlags)) << name;
        return m_listener->WaitForOnset(tone, from, kHearTimeout);
    }

    // Asks for a sound while another may play and waits to hear `tone`.
    std::optional<std::int64_t> PlayOverAndHear(std::string_view name, int tone)
    {
        const std::int64_t from = m_listener->Position();
        EXPECT_TRUE(m_player->Play(name, kFlags)) << name;
        return m_listener->WaitForTone(tone, from, kHearTimeout);
    }

    // Waits for the sound heard from `from` on to end.
    bool WaitForSilence(std::int64_t from)
    {
        std::int64_t checked = from;
        return QTest::qWaitFor(
            [&] {
                const std::vector<int> pitches
                    = m_listener->Pitches(checked, m_listener->Position());
                checked += static_cast<std::int64_t>(pitches.size()) * SinkListener::kBlock;
                return std::find(pitches.begin(), pitches.end(), 0) != pitches.end();
            },
            static_cast<int>(std::chrono::milliseconds(kHearTimeout).count()));
    }

    // Blocks in [from, to) that carry the tone.
    std::int64_t BlocksOf(int tone, std::int64_t from, std::int64_t to) const
    {
        const std::vector<int> pitches = m_listener->Pitches(from, to);
        return std::count_if(pitches.begin(), pitches.end(),
            [tone](int pitch) { return SinkListener::IsTone(pitch, tone); });
    }

    std::optional<ScopedVariable> m_server;
    SoundFolders m_folders;
    SinkListener* m_listener = nullptr;
    std::unique_ptr<SdlSoundPlayer> m_player;
};

TEST_F(SoundPlayback, ARequestReachesTheSpeakers)
{
    const std::int64_t from = m_listener->Position();
    EXPECT_TRUE(m_player->Play("first.wav", kFlags));
    EXPECT_TRUE(m_listener->WaitForTone(kFirstTone, from, kHearTimeout))
        << "the requested sound never reached the sink";
}

class UnplayableName : public SoundPlayback, public ::testing::WithParamInterface<BadName> { };

TEST_P(UnplayableName, PlaysTheDefaultSoundAndTheNextGoodSoundStillPlays)
{
    EXPECT_TRUE(PlayAndHear(GetParam().name, kDefaultTone)) << "the default sound was not heard";
    EXPECT_TRUE(PlayAndHear("first.wav", kFirstTone)) << "a good sound after it was not heard";
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnplayableName, ::testing::ValuesIn(kBadNames), [](const auto& info) {
        std::string name;
        for (const char c : std::string_view(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST_F(SoundPlayback, EncodingsAreHeardAsThemselves)
{
    struct Case {
        const char* what;
        WaveSpec spec;
    };
    const std::array cases{
        Case{"32-bit floating point", {.tag = 3, .bits = 32, .frequency = 700}},
        Case{"8-bit", {.bits = 8, .frequency = 1500}},
        Case{"24-bit", {.bits = 24, .frequency = 3000}},
        Case{"8-bit stereo at 22.05 kHz",
            {.channels = 2, .rate = 22'050, .bits = 8, .frequency = 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.what) + ".wav";
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data(name), Wave(c.spec)));
        const auto heard = PlayAndHear(name, c.spec.frequency);
        ASSERT_TRUE(heard) << "not heard at its own pitch";
        ASSERT_TRUE(WaitForSilence(*heard));
    }
}

TEST_F(SoundPlayback, FileThatChangesIsHeardAsItIsNow)
{
    const auto heard = PlayAndHear("first.wav", kFirstTone);
    ASSERT_TRUE(heard);
    ASSERT_TRUE(WaitForSilence(*heard));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("first.wav"), Tone(kSecondTone, 400)));
    EXPECT_TRUE(PlayAndHear("first.wav", kSecondTone));
}

TEST_F(SoundPlayback, SoundsAreHeardToTheirEndAndThenNothing)
{
    // A short sound is heard whole; eight-bit samples are unsigned, so what follows them must
    // be their silence, not a step.
    const std::array specs{
        WaveSpec{.milliseconds = 120},
        WaveSpec{.milliseconds = 400},
        WaveSpec{.channels = 2, .rate = 22'050, .bits = 8, .milliseconds = 400},
    };
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const WaveSpec& spec = specs[i];
        SCOPED_TRACE(spec.milliseconds);
        SCOPED_TRACE(spec.bits);
        const std::string name = "whole" + std::to_string(i) + ".wav";
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data(name), Wave(spec)));
        const auto start = PlayAndHear(name, spec.frequency);
        ASSERT_TRUE(start);
        // A busy machine may hold the sound up for a moment here and there, so it may end a
        // little late; whole blocks only, so up to one is lost at either end.
        const std::int64_t end = *start + spec.milliseconds * kSamplesPerMs;
        const std::int64_t late = end + 400 * kSamplesPerMs;
        const std::int64_t until = late + 1000 * kSamplesPerMs;
        ASSERT_TRUE(m_listener->WaitForPosition(until, kHearTimeout));
        EXPECT_GE(BlocksOf(spec.frequency, *start, late) * SinkListener::kBlock,
            (spec.milliseconds - 100) * kSamplesPerMs);
        const std::vector<int> after = m_listener->Pitches(late, until);
        EXPECT_EQ(std::count(after.begin(), after.end(), 0), std::ssize(after));
    }
}

TEST_F(SoundPlayback, NewRequestCutsOffTheSoundPlaying)
{
    constexpr std::int64_t kLongMs = 2000;
    constexpr std::int64_t kShortMs = 200;
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("long.wav"), Tone(kFirstTone, kLongMs)));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("short.wav"), Tone(kSecondTone, kShortMs)));

    ASSERT_TRUE(PlayAndHear("long.wav", kFirstTone));
    const auto cut = PlayOverAndHear("short.wav", kSecondTone);
    ASSERT_TRUE(cut) << "the second sound was not heard on its own";
    // Listen for as long as the first sound would have gone on: nothing may follow the second.
    const std::int64_t after = *cut + (kShortMs + 150) * kSamplesPerMs;
    const std::int64_t until = *cut + (kLongMs + 500) * kSamplesPerMs;
    ASSERT_TRUE(m_listener->WaitForPosition(until, kHearTimeout));
    const std::vector<int> pitches = m_listener->Pitches(after, until);
    EXPECT_EQ(std::count(pitches.begin(), pitches.end(), 0), std::ssize(pitches))
        << "something went on playing after the second sound";
}

// How many streams play into the audio server: the player's device while it is open; -1 if
// the server cannot be asked.
int PlayingStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
        {QStringLiteral("--server=") + AudioServerEnvironment::Address(), QStringLiteral("list"),
            QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) {
        return -1;
    }
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
}

TEST_F(SoundPlayback, DeviceClosesWhenQuietAndTheNextSoundIsHeardWhole)
{
    constexpr std::int64_t kSoundMs = 300;
    constexpr int kAttempts = 3;
    m_player.reset();
    m_player = std::make_unique<SdlSoundPlayer>(
        m_folders.DataFolder(), m_folders.DefaultSound(), std::chrono::milliseconds(300));
    ASSERT_TRUE(m_player->WaitUntilIdle(kIdleTimeout));
    const StallWatch watch(soundtest::kLeastSoundAhead);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A sound during which the machine itself stood still may have lost part of it
        // whatever the player did, so it is played again (on a device that closed again).
        std::int64_t heard = 0;
        bool stood = true;
        for (int attempt = 0; attempt < kAttempts && stood; ++attempt) {
            ASSERT_TRUE(QTest::qWaitFor([] { return PlayingStreams() == 0; }, 10'000))
                << "the device stays open in silence";
            const int stalls = watch.Stalls();
            const auto start = PlayAndHear("first.wav", kFirstTone);
            ASSERT_TRUE(start);
            const std::int64_t late = *start + (kSoundMs + 400) * kSamplesPerMs;
            ASSERT_TRUE(m_listener->WaitForPosition(late, kHearTimeout));
            heard = BlocksOf(kFirstTone, *start, late) * SinkListener::kBlock;
            stood = watch.Stalls() != stalls;
        }
        // Its beginning is not lost to the device that has just opened.
        EXPECT_GE(heard, (kSoundMs - 100) * kSamplesPerMs)
            << (stood ? "the machine stood still during every attempt" : "");
    }
}

// Plays `name` (`milliseconds` long, of pitch `tone`) and checks it was heard whole: it
// began, and all of it came, none lost (a sound started on a device that has only just opened
// loses its beginning). A sound during which the machine itself stood still may have lost
// part of it whatever the player did, so it is played again then, three times at most.
// Silent stretches inside it, where a machine busy with other tests held the sound up for a
// moment, lose nothing and are only told; the game's test on a busy machine of its own
// judges them.
void ExpectPlayedWhole(platform::SoundPlayer& player, SinkListener& listener, const char* name,
    int tone, int milliseconds)
{
    constexpr int kAttempts = 3;
    const StallWatch watch(soundtest::kLeastSoundAhead);
    std::optional<SinkListener::Heard> heard;
    bool stood = true;
    for (int attempt = 0; attempt < kAttempts && stood; ++attempt) {
        ASSERT_TRUE(listener.WaitForQuiet(100ms, kHearTimeout));
        const int stalls = watch.Stalls();
        const std::int64_t from = listener.Position();
        EXPECT_TRUE(player.Play(name, kFlags));
        ASSERT_TRUE(listener.WaitForOnset(tone, from, kHearTimeout));
        ASSERT_TRUE(listener.WaitForPosition(
            listener.Position() + (milliseconds + 300) * kSamplesPerMs, kHearTimeout));
        heard = listener.HearWhole(
            from, listener.Position(), (milliseconds - 2) * kSamplesPerMs, kSamplesPerMs);
        stood = watch.Stalls() != stalls;
    }
    ASSERT_TRUE(heard) << "no sound";
    EXPECT_TRUE(heard->whole) << "part of the sound was lost"
                              << (stood ? " (the machine stood still during every attempt)" : "");
    for (const std::int64_t hole : heard->holes) {
        std::printf("held up for %lld ms\n", static_cast<long long>(hole / kSamplesPerMs));
    }
}

TEST_F(SoundPlayback, PreparedDeviceStaysOpenUntilRestAndItsFirstSoundIsHeardWhole)
{
    constexpr int kSoundMs = 300;
    m_player.reset();
    m_player = std::make_unique<SdlSoundPlayer>(
        m_folders.DataFolder(), m_folders.DefaultSound(), std::chrono::milliseconds(300));
    ASSERT_TRUE(m_player->WaitUntilIdle(kIdleTimeout));
    ASSERT_TRUE(QTest::qWaitFor([] { return PlayingStreams() == 0; }, 10'000))
        << "the device stays open in silence";
    // A game begins: the device opens before any sound is asked for.
    m_player->Prepare();
    ASSERT_TRUE(m_player->WaitUntilIdle(kIdleTimeout));
    EXPECT_EQ(PlayingStreams(), 1) << "Prepare did not open the device";
    // It stays open while the game runs, however quiet.
    ASSERT_TRUE(
        m_listener->WaitForPosition(m_listener->Position() + 1500 * kSamplesPerMs, kHearTimeout));
    EXPECT_EQ(PlayingStreams(), 1) << "the device closed while the game was running";
    // The first sound starts on a device that runs, so none of it is lost.
    ExpectPlayedWhole(*m_player, *m_listener, "first.wav", kFirstTone, kSoundMs);
    // The game pauses: the device closes once all has been quiet a while.
    m_player->Rest();
    EXPECT_TRUE(QTest::qWaitFor([] { return PlayingStreams() == 0; }, 10'000))
        << "the device stays open after Rest";
    // Resumed: open again, at once.
    m_player->Prepare();
    ASSERT_TRUE(m_player->WaitUntilIdle(kIdleTimeout));
    EXPECT_EQ(PlayingStreams(), 1) << "Prepare did not open the device again";
}

// The program's loader: asked to get ready, it loads the module, whose player opens the
// device, before any sound; the first sound is then heard whole.
TEST_F(SoundPlayback, TheModuleLoadsAndTheDeviceOpensWhenAskedToGetReady)
{
    constexpr int kSoundMs = 300;
    // SDL's audio is one per process.
    m_player.reset();
    ASSERT_TRUE(QTest::qWaitFor([] { return PlayingStreams() == 0; }, 10'000));
    platform::ModuleSoundPlayer player(
        ZAPTILE3_SOUND_MODULE, m_folders.DataFolder(), m_folders.DefaultSound());
    player.Prepare();
    ASSERT_TRUE(player.WaitUntilLoaded(kIdleTimeout));
    EXPECT_TRUE(QTest::qWaitFor([] { return PlayingStreams() == 1; }, 10'000))
        << "the device did not open before the first sound";
    ExpectPlayedWhole(player, *m_listener, "first.wav", kFirstTone, kSoundMs);
    player.Rest();
}

TEST_F(SoundPlayback, SameSoundAskedForAgainStartsOver)
{
    constexpr std::int64_t kSoundMs = 1000;
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("again.wav"), Tone(kFirstTone, kSoundMs)));
    const auto start = PlayAndHear("again.wav", kFirstTone);
    ASSERT_TRUE(start);
    ASSERT_TRUE(m_listener->WaitForPosition(*start + kSoundMs / 2 * kSamplesPerMs, kHearTimeout));
    EXPECT_TRUE(m_player->Play("again.wav", kFlags));
    const std::int64_t until = *start + 3 * kSoundMs * kSamplesPerMs;
    ASSERT_TRUE(m_listener->WaitForPosition(until, kHearTimeout));
    // Half of it, then all of it again: clearly longer than one sound.
    const std::int64_t heardMs = m_listener->LoudSamples(*start, until) / kSamplesPerMs;
    EXPECT_GE(heardMs, kSoundMs * 13 / 10);
}

TEST_F(SoundPlayback, ManyDifferentSoundsAllPlay)
{
    constexpr int kSounds = 16;
    const auto toneOf = [](int i) { return i % 2 == 0 ? kFirstTone : kSecondTone; };
    for (int i = 0; i < kSounds; ++i) {
        ASSERT_TRUE(soundtest::WriteFile(
            m_folders.Data("many" + std::to_string(i) + ".wav"), Tone(toneOf(i), 150)));
    }
    // Round twice, so that sounds put aside to make room come back.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kSounds; ++i) {
            SCOPED_TRACE(i);
            // Asked twice at most: a busy machine may lose one sound, never the same twice.
            const std::string name = "many" + std::to_string(i) + ".wav";
            EXPECT_TRUE(PlayAndHear(name, toneOf(i)) || PlayAndHear(name, toneOf(i)));
        }
    }
}

TEST_F(SoundPlayback, AlternatingSoundsRequestedQuicklyAreEachHeard)
{
    // The operation and row sounds taking turns, 150 ms apart: each request is one burst of
    // its own pitch in the recording. A machine busy enough to stall the player's thread or
    // the audio server for longer than that merges two requests into one, so a run that
    // falls short is tried again; the best run may lose no more than 5 in 100 (a player that
    // loses sounds, as one that goes silent after a few replays, loses far more every time).
    constexpr int kRequests = 100;
    constexpr int kAttempts = 3;
    constexpr auto kApart = 150ms;
    // Short sounds leave a wide silence between them, however the device's buffers fall.
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("oper.wav"), Tone(kFirstTone, 20)));
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("addm.wav"), Tone(kSecondTone, 20)));
    constexpr int kMayMerge = 5;
    std::vector<std::string> runs;
    bool allHeard = false;
    int best = 0;
    for (int attempt = 0; attempt < kAttempts && !allHeard; ++attempt) {
        const std::int64_t from = m_listener->Position();
        const auto start = std::chrono::steady_clock::now();
        std::int64_t late = 0;
        for (int i = 0; i < kRequests; ++i) {
            // Paced by the clock, so that one slow moment does not shift every later request.
            const auto due = start + i * kApart - std::chrono::steady_clock::now();
            QTest::qWait(static_cast<int>(std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(due).count())));
            EXPECT_TRUE(m_player->Play(i % 2 == 0 ? "oper.wav" : "addm.wav", kFlags));
            late = std::max<std::int64_t>(late,
                std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - (start + i * kApart))
                    .count());
        }
        ASSERT_TRUE(m_listener->WaitForPosition(
            m_listener->Position() + 500 * kSamplesPerMs, kHearTimeout));
        const std::vector<SinkListener::Onset> onsets = m_listener->Onsets(from, 80ms);
        int first = 0;
        int second = 0;
        for (const SinkListener::Onset& onset : onsets) {
            first += SinkListener::IsTone(onset.pitch, kFirstTone);
            second += SinkListener::IsTone(onset.pitch, kSecondTone);
        }
        runs.push_back(std::to_string(onsets.size()) + " bursts (" + std::to_string(first) + " and "
            + std::to_string(second) + " at the two pitches; requests up to " + std::to_string(late)
            + " ms late)");
        // More bursts than requests would be sounds broken in two.
        if (std::ssize(onsets) <= kRequests) {
            best = std::max(best, std::min(first, kRequests / 2) + std::min(second, kRequests / 2));
        }
        allHeard
            = std::ssize(onsets) == kRequests && first == kRequests / 2 && second == kRequests / 2;
    }
    std::string report;
    for (const std::string& run : runs) {
        report += run + "; ";
    }
    RecordProperty("runs", report);
    std::printf("%d requests 150 ms apart: %s\n", kRequests, report.c_str());
    EXPECT_GE(best, kRequests - kMayMerge) << kRequests << " requests: " << report;
}

// --- Without an audio server -----------------------------------------------------------------

TEST(SoundWithoutServer, GameGoesOnSilentlyAndSaysSoOnce)
{
    SoundFolders folders;
    ASSERT_TRUE(folders.Populate());
    ASSERT_TRUE(soundtest::WriteFile(folders.Data("first.wav"), Tone(kFirstTone)));
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + folders.Data("no-server-here"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ZAPTILE_SOUND_PROBE),
        {QString::fromStdString(folders.DataFolder().string()),
            QString::fromStdString(folders.DefaultSound().string()), QStringLiteral("first.wav"),
            QStringLiteral("missing.wav"), QStringLiteral("first.wav")});
    ASSERT_TRUE(probe.waitForFinished(60'000)) << "the player hung without an audio server";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(Str(QString::fromUtf8(probe.readAllStandardOutput())),
        "first.wav 0\nmissing.wav 0\nfirst.wav 0\n");
    const QString errors = QString::fromUtf8(probe.readAllStandardError());
    EXPECT_EQ(errors.count(QStringLiteral("zaptile3: no audio output found; sounds are off\n")), 1)
        << Str(errors);
}

} // namespace
