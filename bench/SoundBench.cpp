// What a sound request costs the user-interface thread: Play only hands the name to
// the player's worker, so even the first play of a 15 MB WAV file (170 s of CD-quality mono,
// read and decoded on the worker) costs the caller microseconds. The worker's own time for
// that file is reported beside it. SDL's dummy audio driver stands in for a sound card
// unless SDL_AUDIODRIVER names another, so no audio server is needed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/PlaySound.h"
#include "platform/sdl/SdlSoundPlayer.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kRate = 44'100;
constexpr int kLargeSeconds = 170;
constexpr int kLargeCopies = 40;

void PutLittle(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A 16-bit mono sine of `seconds`.
void WriteWave(const fs::path& path, int seconds)
{
    const std::uint32_t samples = static_cast<std::uint32_t>(kRate) * seconds;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    PutLittle(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 1, 2);
    PutLittle(out, kRate, 4);
    PutLittle(out, kRate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double level = 0.3 * std::sin(2 * std::numbers::pi * 440 * i / kRate);
        PutLittle(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(level * 32767)), 2);
    }
}

// A folder with the default sound and many names for one large sound: each name is a first
// play, since the player keeps decoded sounds by name.
class SoundFolder {
public:
    SoundFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "zaptile3-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        WriteWave(m_path / "default.wav", 1);
        WriteWave(m_path / "large0.wav", kLargeSeconds);
        for (int i = 1; i < kLargeCopies; ++i) {
            fs::create_hard_link(m_path / "large0.wav", m_path / LargeName(i));
        }
    }
    ~SoundFolder() { fs::remove_all(m_path); }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    static std::string LargeName(int i) { return "large" + std::to_string(i) + ".wav"; }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

void BM_FirstPlayOfLargeWav(benchmark::State& state)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const SoundFolder folder;
    platform::SdlSoundPlayer player(folder.Path(), folder.Path() / "default.wav");
    player.WaitUntilIdle(30s);
    int next = 0;
    double workerSeconds = 0;
    for (auto _ : state) {
        const std::string name = SoundFolder::LargeName(next++ % kLargeCopies);
        player.Play(name, SND_FILENAME | SND_ASYNC);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!player.WaitUntilIdle(60s) || player.LastPlayed().filename() != name) {
            state.SkipWithError("the large sound did not play");
        }
        workerSeconds
            += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["worker_ms"]
        = benchmark::Counter(workerSeconds * 1000 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FirstPlayOfLargeWav)->Iterations(kLargeCopies)->Unit(benchmark::kMicrosecond);

void BM_PlayOfCachedSound(benchmark::State& state)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const SoundFolder folder;
    platform::SdlSoundPlayer player(folder.Path(), folder.Path() / "default.wav");
    player.Play("default.wav", SND_FILENAME | SND_ASYNC);
    player.WaitUntilIdle(30s);
    for (auto _ : state) {
        player.Play("default.wav", SND_FILENAME | SND_ASYNC);
        state.PauseTiming();
        player.WaitUntilIdle(30s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayOfCachedSound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
