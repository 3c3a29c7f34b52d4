// How late a key's sound is heard: the real program on an X server of its own, its sound going
// to a private PulseAudio server whose null sink is recorded, keys sent through XTest. The
// delay runs from the moment the X server has taken the key to the moment the first sample of
// its sound leaves the sink (the sink's monitor hands a sample over once the sink has played
// it, so a sound card would play it then too).
//
//   FirstKeyOfARun  a fresh program each time: Ctrl+S, a player's 400 ms, then the first key
//   LaterKey        keys of a running game, 300 ms of quiet before each
//
// Each reports the median and the slowest delay, the mean as its time, and the most of a sound
// that was lost. With ZAPTILE_BENCH_BUSY=1 two busy loops a core run meanwhile, at the
// program's own priority. Run by hand:
//
//   build/bench/sound_latency_bench
//   ZAPTILE_BENCH_PROGRAM=OTHER/bin/zaptile3 ZAPTILE_BENCH_MODULE=OTHER/.../zaptile3-sound.so
//       build/bench/sound_latency_bench     (another build of the program, to compare)
//
// Needs Xvfb, xdotool (libxtst6 with it), pulseaudio and pactl. Not a test: nothing here
// passes or fails but a missing tool.

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <pulse/simple.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioServer.h"
#include "SoundFixtures.h"
#include "XServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using soundtest::AudioServer;
using testing_support::XServer;

constexpr int kRate = 44'100;
// Samples a read: 5 ms, so that the time each one arrives dates the samples closely.
constexpr int kChunk = kRate / 200;
constexpr int kQuietSample = 200;
constexpr auto kPlayerReaction = 400ms;
constexpr int kSoundMs = 60;
constexpr auto kQuietBeforeKey = 300ms;
constexpr int kFirstKeyRuns = 9;
constexpr int kLaterKeys = 40;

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

// Records the sink's monitor on a thread of its own and dates every sample: each read is
// stamped when it arrives, and the earliest arrivals tell when a sample left the sink.
class Recorder {
public:
    explicit Recorder(const QString& server) : m_server(server.toStdString()) { }
    ~Recorder()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool Start()
    {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
        const pa_buffer_attr attributes{static_cast<std::uint32_t>(-1),
            static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
            static_cast<std::uint32_t>(-1), kChunk * 2};
        const std::string device = std::string(AudioServer::kSink) + ".monitor";
        int error = 0;
        m_stream = pa_simple_new(m_server.c_str(), "sound_latency_bench", PA_STREAM_RECORD,
            device.c_str(), "monitor", &spec, nullptr, &attributes, &error);
        if (m_stream == nullptr) {
            return false;
        }
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    // Samples recorded so far.
    std::int64_t Position() const
    {
        const std::lock_guard lock(m_mutex);
        return static_cast<std::int64_t>(m_samples.size());
    }

    // When the sample left the sink, from the earliest arrival seen.
    Clock::time_point TimeOf(std::int64_t sample) const
    {
        const std::lock_guard lock(m_mutex);
        return m_origin + std::chrono::nanoseconds(sample * 1'000'000'000 / kRate);
    }
    // The sample that leaves the sink at `time`.
    std::int64_t SampleAt(Clock::time_point time) const
    {
        const std::lock_guard lock(m_mutex);
        return std::chrono::duration_cast<std::chrono::nanoseconds>(time - m_origin).count() * kRate
            / 1'000'000'000;
    }

    // The first sample of a sound at or after `from` that follows 50 ms of silence.
    std::optional<std::int64_t> SoundFrom(std::int64_t from) const
    {
        const std::lock_guard lock(m_mutex);
        std::int64_t quiet = 0;
        for (auto at = std::max<std::int64_t>(from - kRate / 20, 0);
             at < static_cast<std::int64_t>(m_samples.size()); ++at) {
            if (std::abs(m_samples[static_cast<std::size_t>(at)]) <= kQuietSample) {
                ++quiet;
            } else if (at >= from && quiet >= kRate / 20) {
                return at;
            } else {
                quiet = 0;
            }
        }
        return std::nullopt;
    }

    // How much of a sound that begins at `start` was heard before 50 ms of silence, in
    // samples.
    std::int64_t HeardFrom(std::int64_t start) const
    {
        const std::lock_guard lock(m_mutex);
        std::int64_t last = start;
        for (auto at = start;
             at < static_cast<std::int64_t>(m_samples.size()) && at - last < kRate / 20; ++at) {
            if (std::abs(m_samples[static_cast<std::size_t>(at)]) > kQuietSample) {
                last = at;
            }
        }
        return last + 1 - start;
    }

private:
    void Run()
    {
        std::vector<std::int16_t> chunk(kChunk);
        while (!m_stop) {
            int error = 0;
            if (pa_simple_read(m_stream, chunk.data(), chunk.size() * 2, &error) < 0) {
                break;
            }
            const Clock::time_point now = Clock::now();
            const std::lock_guard lock(m_mutex);
            m_samples.insert(m_samples.end(), chunk.begin(), chunk.end());
            const Clock::time_point origin = now
                - std::chrono::nanoseconds(
                    static_cast<std::int64_t>(m_samples.size()) * 1'000'000'000 / kRate);
            // What the server held when the recording began comes at once: its reads say
            // nothing of when the samples left the sink.
            if (m_samples.size() <= static_cast<std::size_t>(kRate) || origin < m_origin) {
                m_origin = origin;
            }
        }
        pa_simple_free(m_stream);
    }

    std::string m_server;
    pa_simple* m_stream = nullptr;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::int16_t> m_samples;
    Clock::time_point m_origin;
    std::thread m_thread;
};

// Key presses through the XTest extension, dated when the X server has taken them.
class Keyboard {
public:
    explicit Keyboard(const QString& display)
    {
        m_library = dlopen("libXtst.so.6", RTLD_NOW);
        if (m_library != nullptr) {
            m_fake = reinterpret_cast<FakeKey>(dlsym(m_library, "XTestFakeKeyEvent"));
        }
        m_display = XOpenDisplay(display.toLocal8Bit().constData());
    }
    ~Keyboard()
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
        if (m_library != nullptr) {
            dlclose(m_library);
        }
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    bool Usable() const { return m_display != nullptr && m_fake != nullptr; }

    // Presses and releases the key; answers when the server had the press.
    Clock::time_point Press(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        m_fake(m_display, code, True, 0);
        XSync(m_display, False);
        const Clock::time_point pressed = Clock::now();
        std::this_thread::sleep_for(20ms);
        m_fake(m_display, code, False, 0);
        XSync(m_display, False);
        return pressed;
    }

private:
    using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);
    void* m_library = nullptr;
    FakeKey m_fake = nullptr;
    Display* m_display = nullptr;
};

// The X server, the audio server and its recording, for the whole run.
class Stage {
public:
    static Stage* Get(benchmark::State& state)
    {
        static std::unique_ptr<Stage> stage = [] {
            auto made = std::make_unique<Stage>();
            return made->Set() ? std::move(made) : nullptr;
        }();
        if (!stage) {
            state.SkipWithError("needs Xvfb, xdotool, libxtst6, pulseaudio and pactl");
            return nullptr;
        }
        stage->MakeBusy();
        return stage.get();
    }

    bool Set()
    {
        QString error;
        if (!XServer::Available({"xdotool"}) || AudioServer::Program().isEmpty()
            || !m_x.Start(QDeadlineTimer(20'000)) || !m_audio.Start(error) || !m_folder.isValid()) {
            return false;
        }
        m_recorder = std::make_unique<Recorder>(m_audio.Address());
        m_keyboard = std::make_unique<Keyboard>(m_x.Display());
        const QDir folder(m_folder.path());
        const QString modules
            = folder.filePath(QStringLiteral("bin/" ZAPTILE_SOUND_MODULE_FROM_PROGRAM));
        if (!m_recorder->Start()) {
            return false;
        }
        // Until the recording has run a while, its samples cannot be dated.
        QTest::qWait(2000);
        return m_keyboard->Usable() && folder.mkpath(QStringLiteral("home"))
            && folder.mkpath(QStringLiteral("bin"))
            && QFile::setPermissions(folder.filePath(QStringLiteral("home")),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            && QDir().mkpath(modules) && QFile::copy(Program(), Bin(QStringLiteral("zaptile3")))
            && QFile::copy(Module(), QDir(modules).filePath(QFileInfo(Module()).fileName()))
            && soundtest::WriteFile(
                Bin(QStringLiteral("OPER.WAV")), soundtest::Wave({.milliseconds = kSoundMs}));
    }

    Stage() = default;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    QString Bin(const QString& name) const
    {
        return m_folder.filePath(QStringLiteral("bin/") + name);
    }

    // Two busy loops a core, with ZAPTILE_BENCH_BUSY=1, for the rest of the run.
    void MakeBusy()
    {
        if (qgetenv("ZAPTILE_BENCH_BUSY") != "1" || m_busy.Running()) {
            return;
        }
        QString error;
        if (!m_busy.Start(error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
        }
    }

    // Starts the program and a game in it, and waits for a player's reaction.
    bool StartGame()
    {
        QProcessEnvironment environment = m_x.Environment();
        environment.insert(QStringLiteral("PULSE_SERVER"), m_audio.Address());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            environment.insert(
                QString::fromLatin1(name), m_folder.filePath(QStringLiteral("home")));
        }
        m_game.setProcessEnvironment(environment);
        m_game.setWorkingDirectory(m_folder.filePath(QStringLiteral("home")));
        testing_support::EndWithTheTests(m_game);
        m_game.start(Bin(QStringLiteral("zaptile3")), {});
        if (!m_game.waitForStarted(20'000)) {
            return false;
        }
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
            || !m_x.Run(QStringLiteral("xdotool"),
                       {QStringLiteral("key"), QStringLiteral("ctrl+s")}, QDeadlineTimer(20'000))
                    .Succeeded()) {
            return false;
        }
        QTest::qWait(static_cast<int>(kPlayerReaction.count()));
        return true;
    }

    void EndGame()
    {
        if (m_game.state() != QProcess::NotRunning) {
            m_game.kill();
            m_game.waitForFinished(5000);
        }
    }

    // Presses Left and answers how long until its sound left the sink, in milliseconds.
    std::optional<double> KeyToSound()
    {
        const Clock::time_point pressed = m_keyboard->Press(XK_Left);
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
        lostMs = kSoundMs - static_cast<double>(m_recorder->HeardFrom(*heard)) * 1000 / kRate;
        return std::chrono::duration<double, std::milli>(m_recorder->TimeOf(*heard) - pressed)
            .count();
    }

    // How much of the last sound KeyToSound heard was lost (its beginning, or its end), in
    // milliseconds.
    double lostMs = 0;

private:
    XServer m_x{{640, 700}};
    AudioServer m_audio;
    QTemporaryDir m_folder;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<Keyboard> m_keyboard;
    QProcess m_game;
    testing_support::BusyLoops m_busy;
};

void Report(benchmark::State& state, std::vector<double> delays, double mostLost)
{
    if (delays.empty()) {
        return;
    }
    std::sort(delays.begin(), delays.end());
    state.counters["median_ms"] = delays[delays.size() / 2];
    state.counters["max_ms"] = delays.back();
    state.counters["min_ms"] = delays.front();
    // Of a 60 ms sound; under 1 ms is the edges of the tone.
    state.counters["most_lost_ms"] = mostLost;
}

void FirstKeyOfARun(benchmark::State& state)
{
    Stage* stage = Stage::Get(state);
    if (stage == nullptr) {
        return;
    }
    std::vector<double> delays;
    double mostLost = 0;
    int unheard = 0;
    for (auto _ : state) {
        if (!stage->StartGame()) {
            state.SkipWithError("the program did not start a game");
            break;
        }
        const std::optional<double> delay = stage->KeyToSound();
        stage->EndGame();
        if (!delay) {
            // Counted, and timed as the longest wait.
            ++unheard;
            state.SetIterationTime(5);
            continue;
        }
        delays.push_back(*delay);
        mostLost = std::max(mostLost, stage->lostMs);
        state.SetIterationTime(*delay / 1000);
    }
    Report(state, delays, mostLost);
    state.counters["unheard"] = unheard;
}
BENCHMARK(FirstKeyOfARun)
    ->Iterations(kFirstKeyRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void LaterKey(benchmark::State& state)
{
    Stage* stage = Stage::Get(state);
    if (stage == nullptr) {
        return;
    }
    if (!stage->StartGame() || !stage->KeyToSound()) {
        state.SkipWithError("the program did not start a game");
        return;
    }
    std::vector<double> delays;
    double mostLost = 0;
    for (auto _ : state) {
        QTest::qWait(static_cast<int>(kQuietBeforeKey.count()));
        const std::optional<double> delay = stage->KeyToSound();
        if (!delay) {
            state.SkipWithError("a key's sound was not heard");
            break;
        }
        delays.push_back(*delay);
        mostLost = std::max(mostLost, stage->lostMs);
        state.SetIterationTime(*delay / 1000);
    }
    stage->EndGame();
    Report(state, delays, mostLost);
}
BENCHMARK(LaterKey)->Iterations(kLaterKeys)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
