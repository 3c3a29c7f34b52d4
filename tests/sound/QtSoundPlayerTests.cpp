// The game's sound player: which file a sound name plays, that nothing a player can type into
// the sound settings stalls the game, and, through a private audio server whose null sink is
// recorded, that the sounds really come out, one at a time.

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
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "AudioServer.h"
#include "PlaySound.h"
#include "QtSoundPlayer.h"
#include "SoundFixtures.h"

namespace {

using namespace std::chrono_literals;
using platform::InspectSoundFile;
using platform::QtSoundPlayer;
using soundtest::AudioServer;
using soundtest::Chunk;
using soundtest::SinkListener;
using soundtest::Wave;
using soundtest::WaveSpec;

constexpr DWORD kFlags = SND_FILENAME | SND_ASYNC;
// Each sound gets its own pitch, so the recording tells which one was heard.
constexpr int kDefaultTone = 400;
constexpr int kFirstTone = 1000;
constexpr int kSecondTone = 2200;
constexpr auto kHearTimeout = 10s;
constexpr std::int64_t kSamplesPerMs = SinkListener::kRate / 1000;

std::string Str(const QString& text) { return text.toStdString(); }

QByteArray Tone(int frequency, int milliseconds = 300)
{
    return Wave({.frequency = frequency, .milliseconds = milliseconds});
}

// --- Which files may reach the audio library -------------------------------------------------

struct Layout {
    const char* what;
    QByteArray bytes;
    bool accepted;
    bool playsItself; // for accepted ones: false if the audio library refuses it
};

std::vector<Layout> Layouts()
{
    const QByteArray good = Wave({});
    // The header of a plain file: RIFF, WAVE, the format chunk (16 bytes), the data chunk.
    constexpr qsizetype kHeader = 44;
    const QByteArray format = good.mid(20, 16);
    const auto riff = [](const char* form) { return QByteArray("RIFF\0\0\0\0", 8) + form; };
    return {
        {"16-bit mono", good, true, true},
        {"8-bit stereo at 22.05 kHz", Wave({.channels = 2, .rate = 22'050, .bits = 8}), true, true},
        {"24-bit", Wave({.bits = 24}), true, true},
        {"a longer format chunk", Wave({.formatLength = 18}), true, true},
        {"even-length chunks before the format and before the samples",
            Wave({.chunksBeforeFormat = Chunk("LIST", "INFO"),
                .chunksBeforeData = Chunk("junk", "")}),
            true, true},
        {"a padded odd-length chunk before the samples",
            Wave({.chunksBeforeData = Chunk("LIST", "odd")}), true, true},
        {"floating-point samples", Wave({.tag = 3, .bits = 32}), true, false},
        {"the extensible format tag", Wave({.tag = 0xFFFE, .formatLength = 40}), true, false},

        {"an empty file", "", false, false},
        {"a RIFF header and nothing else", riff("WAVE"), false, false},
        {"text", "OPER.WAV is a sound\n", false, false},
        {"another RIFF form", riff("AVI ") + good.mid(12), false, false},
        {"samples without a format", riff("WAVE") + Chunk("data", QByteArray(100, '\1')), false,
            false},
        {"a format without samples", riff("WAVE") + Chunk("fmt ", format), false, false},
        {"samples cut short", good.left(good.size() - 100), false, false},
        {"a data size of four gigabytes", Wave({.declaredData = 0xFFFF'FFF0}), false, false},
        {"not a whole number of frames", Wave({.declaredData = good.size() - kHeader - 1}), false,
            false},
        {"an odd-length chunk without its pad byte",
            Wave({.chunksBeforeData = Chunk("LIST", "odd", false)}), false, false},
        {"a short format chunk", Wave({.formatLength = 14}), false, false},
        {"a frame size at odds with the format", Wave({.blockAlign = 4}), false, false},
        {"12-bit samples", Wave({.bits = 12, .blockAlign = 2}), false, false},
        {"no channels", Wave({.channels = 0}), false, false},
        {"nine channels", Wave({.channels = 9}), false, false},
        {"a sample rate of 100 Hz", Wave({.rate = 100, .frequency = 10}), false, false},
        {"a sample rate of 400 kHz", Wave({.rate = 400'000}), false, false},
        {"no samples", Wave({.milliseconds = 0}), false, false},
        {"two format chunks", Wave({.chunksBeforeData = Chunk("fmt ", format)}), false, false},
    };
}

TEST(SoundFileInspection, HandsTheAudioLibraryOnlyFilesItReadsToTheEnd)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.what);
        const QString path = folder.filePath(QStringLiteral("sound.wav"));
        ASSERT_TRUE(soundtest::WriteFile(path, layout.bytes));
        const auto file = InspectSoundFile(path);
        EXPECT_EQ(file.has_value(), layout.accepted);
        if (file) {
            EXPECT_EQ(Str(file->path), Str(path));
            EXPECT_EQ(file->stamp.size, layout.bytes.size());
        }
    }
}

TEST(SoundFileInspection, LooksAtWhatANameLeadsTo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const QString good = dir.filePath(QStringLiteral("good.wav"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.wav"));
    ASSERT_TRUE(soundtest::WriteFile(good, Tone(kFirstTone)));
    ASSERT_TRUE(soundtest::MakeFifo(fifo));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("folder.wav")));
    ASSERT_TRUE(QFile::link(good, dir.filePath(QStringLiteral("link-to-good.wav"))));
    ASSERT_TRUE(QFile::link(fifo, dir.filePath(QStringLiteral("link-to-fifo.wav"))));
    // A sound effect's header on a file too big to be one; the disk space is never used.
    const QByteArray header = Wave({.milliseconds = 0, .declaredData = 20 * 1024 * 1024});
    ASSERT_TRUE(soundtest::WriteSparseFile(
        dir.filePath(QStringLiteral("oversized.wav")), header, header.size() + 20 * 1024 * 1024));
    ASSERT_TRUE(soundtest::WriteSparseFile(
        dir.filePath(QStringLiteral("big.wav")), "not a sound at all", 64 * 1024 * 1024));

    struct Case {
        QString path;
        bool accepted;
    };
    const std::vector<Case> cases{
        {good, true},
        {dir.filePath(QStringLiteral("link-to-good.wav")), true},
        {dir.filePath(QStringLiteral("missing.wav")), false},
        {dir.filePath(QStringLiteral("folder.wav")), false},
        {fifo, false},
        {dir.filePath(QStringLiteral("link-to-fifo.wav")), false},
        {QStringLiteral("/dev/zero"), false},
        {QStringLiteral("/dev/null"), false},
        {dir.filePath(QStringLiteral("oversized.wav")), false},
        {dir.filePath(QStringLiteral("big.wav")), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.path));
        EXPECT_EQ(InspectSoundFile(c.path).has_value(), c.accepted);
    }
}

// --- Which file a name plays -----------------------------------------------------------------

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

// A program's data folder holding the default sound and a handful of names nobody can play,
// and a current folder to run it in.
class SoundFolders {
public:
    SoundFolders() : m_current(m_currentFolder.path()) { }

    bool Populate()
    {
        const QByteArray oversized = Wave({.milliseconds = 0, .declaredData = 20 * 1024 * 1024});
        return m_dataFolder.isValid() && m_currentFolder.isValid()
            && soundtest::WriteFile(Data("default.wav"), Tone(kDefaultTone))
            && QDir(m_dataFolder.path()).mkdir(QStringLiteral("folder.wav"))
            && soundtest::MakeFifo(Data("fifo.wav"))
            && soundtest::WriteSparseFile(Data("big.wav"), "not a sound at all", 64 * 1024 * 1024)
            && soundtest::WriteSparseFile(
                Data("oversized.wav"), oversized, oversized.size() + 20 * 1024 * 1024)
            && soundtest::WriteFile(Data("empty.wav"), "")
            && soundtest::WriteFile(Data("cut.wav"), Tone(kFirstTone).left(1000))
            && soundtest::WriteFile(Data("float.wav"), Wave({.tag = 3, .bits = 32}));
    }

    QString Data(std::string_view name) const { return In(m_dataFolder, name); }
    QString Current(std::string_view name) const { return In(m_currentFolder, name); }
    QString DataFolder() const { return m_dataFolder.path(); }
    QString DefaultSound() const { return Data("default.wav"); }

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
    BadName{"big.wav", "a large file that is no sound"},
    BadName{"oversized.wav", "a sound too large to load"},
    BadName{"empty.wav", "an empty file"},
    BadName{"cut.wav", "a sound cut short"},
};

TEST(SoundNameLookup, RelativeNamesTryTheDataFolderThenTheCurrentFolder)
{
    SoundFolders folders;
    ASSERT_TRUE(folders.Populate());
    ASSERT_TRUE(soundtest::WriteFile(folders.Data("both.wav"), Tone(kFirstTone)));
    ASSERT_TRUE(soundtest::WriteFile(folders.Current("both.wav"), Tone(kSecondTone)));
    ASSERT_TRUE(soundtest::WriteFile(folders.Current("here.wav"), Tone(kSecondTone)));
    ASSERT_TRUE(soundtest::WriteFile(folders.Data("broken.wav"), "RIFF"));
    ASSERT_TRUE(soundtest::WriteFile(folders.Current("broken.wav"), Tone(kSecondTone)));
    const QtSoundPlayer player(folders.DataFolder(), folders.DefaultSound());

    struct Case {
        std::string name;
        QString plays;
    };
    const std::vector<Case> cases{
        {"both.wav", folders.Data("both.wav")},
        {"here.wav", folders.Current("here.wav")},
        // An unplayable copy in the data folder does not hide a good one.
        {"broken.wav", folders.Current("broken.wav")},
        {Str(folders.Current("here.wav")), folders.Current("here.wav")},
        // An absolute name is taken as it is, never looked for elsewhere.
        {"/both.wav", folders.DefaultSound()},
        // A name cannot smuggle in a NUL and mean a shorter one.
        {std::string("both.wav\0.txt", 13), folders.DefaultSound()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Str(player.Resolve(c.name)), Str(c.plays));
    }
}

TEST(SoundNameLookup, UnplayableNamesPlayTheDefaultSound)
{
    SoundFolders folders;
    ASSERT_TRUE(folders.Populate());
    const QtSoundPlayer player(folders.DataFolder(), folders.DefaultSound());
    for (const BadName& bad : kBadNames) {
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(Str(player.Resolve(bad.name)), Str(folders.DefaultSound()));
    }
}

TEST(SoundNameLookup, NothingToPlayWhenTheDefaultSoundIsUnplayableToo)
{
    SoundFolders folders;
    ASSERT_TRUE(folders.Populate());
    ASSERT_TRUE(soundtest::WriteFile(folders.Data("good.wav"), Tone(kFirstTone)));
    const QtSoundPlayer player(folders.DataFolder(), folders.Data("missing-default.wav"));
    EXPECT_EQ(Str(player.Resolve("good.wav")), Str(folders.Data("good.wav")));
    EXPECT_TRUE(player.Resolve("missing.wav").isEmpty());
    EXPECT_TRUE(player.Resolve("fifo.wav").isEmpty());
}

// --- What comes out of the speakers ----------------------------------------------------------

// The one audio server of this test program, and the one recording of its sink. The audio
// library connects once per process, so the server is started before the first sound and
// stopped only when all tests are done; the recording goes on from test to test, since a
// fresh one takes a while to deliver its first samples.
class AudioServerEnvironment : public ::testing::Environment {
public:
    static bool Ensure(QString& error)
    {
        if (!s_tried) {
            s_tried = true;
            s_server = std::make_unique<AudioServer>();
            if (s_server->Start(s_error)) {
                qputenv("PULSE_SERVER", s_server->Address().toLocal8Bit());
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
        m_listener = &AudioServerEnvironment::Listener();
        // Whatever an earlier test left in the recording is over before this one listens.
        ASSERT_TRUE(WaitForSilence(m_listener->Position()));
        ASSERT_TRUE(m_folders.Populate());
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("first.wav"), Tone(kFirstTone)));
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("second.wav"), Tone(kSecondTone)));
        m_player
            = std::make_unique<QtSoundPlayer>(m_folders.DataFolder(), m_folders.DefaultSound());
    }

    // Asks for a sound and waits to hear `tone` begin; the sample where it was heard.
    std::optional<std::int64_t> PlayAndHear(std::string_view name, int tone)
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

    SoundFolders m_folders;
    SinkListener* m_listener = nullptr;
    std::unique_ptr<QtSoundPlayer> m_player;
};

TEST_F(SoundPlayback, RequestThroughPlaySoundAReachesTheSpeakers)
{
    const platform::ScopedSoundPlayer installed(*m_player);
    const std::int64_t from = m_listener->Position();
    EXPECT_EQ(PlaySoundA("first.wav", nullptr, kFlags), TRUE);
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

TEST_F(SoundPlayback, SoundTheLibraryRefusesPlaysTheDefaultUntilTheFileIsRepaired)
{
    // Floating-point samples pass the checks but the audio library will not play them; it
    // says so only after loading, and from then on keeps that effect failed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto heard = PlayAndHear("float.wav", kDefaultTone);
        ASSERT_TRUE(heard) << "the default sound was not heard";
        ASSERT_TRUE(WaitForSilence(*heard));
    }
    EXPECT_TRUE(PlayAndHear("second.wav", kSecondTone)) << "the failure silenced the next sound";
    ASSERT_TRUE(soundtest::WriteFile(m_folders.Data("float.wav"), Tone(kFirstTone)));
    EXPECT_TRUE(PlayAndHear("float.wav", kFirstTone)) << "the repaired file was not heard";
}

TEST_F(SoundPlayback, UnplayableDefaultSoundLeavesOnlyThatRequestSilent)
{
    struct Case {
        const char* what;
        QString defaultSound;
    };
    const std::array cases{
        Case{"missing", m_folders.Data("no-such-default.wav")},
        // Known to fail only once the audio library has tried it.
        Case{"refused by the audio library", m_folders.Data("float.wav")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QtSoundPlayer player(m_folders.DataFolder(), c.defaultSound);
        const std::int64_t from = m_listener->Position();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !player.Play("missing.wav", kFlags); },
            static_cast<int>(std::chrono::milliseconds(kHearTimeout).count())))
            << "an unplayable default sound still counts as started";
        EXPECT_TRUE(player.Play("second.wav", kFlags));
        EXPECT_TRUE(m_listener->WaitForTone(kSecondTone, from, kHearTimeout));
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
    // The audio library stops a sound once it has handed over the last sample, before the
    // server has played it; a short sound must still be heard whole. Eight-bit samples are
    // unsigned, so what follows them must be their silence, not a step.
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
        const std::int64_t end = *start + spec.milliseconds * kSamplesPerMs;
        const std::int64_t until = end + 1500 * kSamplesPerMs;
        ASSERT_TRUE(m_listener->WaitForPosition(until, kHearTimeout));
        // Whole blocks only: up to one block is lost at either end.
        EXPECT_GE(
            BlocksOf(spec.frequency, *start, end + 100 * kSamplesPerMs) * SinkListener::kBlock,
            (spec.milliseconds - 100) * kSamplesPerMs);
        const std::vector<int> after = m_listener->Pitches(end + 100 * kSamplesPerMs, until);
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
    const auto cut = PlayAndHear("short.wav", kSecondTone);
    ASSERT_TRUE(cut) << "the second sound was not heard on its own";
    // Listen for as long as the first sound would have gone on: nothing may follow the second.
    const std::int64_t after = *cut + (kShortMs + 150) * kSamplesPerMs;
    const std::int64_t until = *cut + (kLongMs + 500) * kSamplesPerMs;
    ASSERT_TRUE(m_listener->WaitForPosition(until, kHearTimeout));
    const std::vector<int> pitches = m_listener->Pitches(after, until);
    EXPECT_EQ(std::count(pitches.begin(), pitches.end(), 0), std::ssize(pitches))
        << "something went on playing after the second sound";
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
    const std::int64_t heardMs
        = BlocksOf(kFirstTone, *start, until) * SinkListener::kBlock / kSamplesPerMs;
    EXPECT_GE(heardMs, kSoundMs * 13 / 10);
}

TEST_F(SoundPlayback, ManyDifferentSoundsAllPlay)
{
    constexpr int kSounds = 12;
    const auto toneOf = [](int i) { return i % 2 == 0 ? kFirstTone : kSecondTone; };
    for (int i = 0; i < kSounds; ++i) {
        ASSERT_TRUE(soundtest::WriteFile(
            m_folders.Data("many" + std::to_string(i) + ".wav"), Tone(toneOf(i), 150)));
    }
    // Round twice, so that sounds put aside to make room come back.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kSounds; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(PlayAndHear("many" + std::to_string(i) + ".wav", toneOf(i)));
        }
    }
}

TEST_F(SoundPlayback, EveryLayoutTheChecksPassIsHeard)
{
    // Either as itself or, when the audio library refuses it, as the default sound; never
    // stuck loading.
    for (const Layout& layout : Layouts()) {
        if (!layout.accepted) {
            continue;
        }
        SCOPED_TRACE(layout.what);
        const std::string name = std::string("layout-") + layout.what + ".wav";
        ASSERT_TRUE(soundtest::WriteFile(m_folders.Data(name), layout.bytes));
        const auto heard
            = PlayAndHear(name, layout.playsItself ? WaveSpec{}.frequency : kDefaultTone);
        ASSERT_TRUE(heard);
        ASSERT_TRUE(WaitForSilence(*heard));
    }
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
        {folders.DataFolder(), folders.DefaultSound(), QStringLiteral("first.wav"),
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
