#pragma once

// What the sound latency benchmark plays on: a private X server, a private audio server with
// its recording, and a copy of the program in a folder of its own, for the whole run.

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "AudioServer.h"
#include "KeySender.h"
#include "SinkRecorder.h"
#include "SoundFixtures.h"
#include "XServer.h"

namespace latency_bench {

// How long a key's sound (OPER.WAV) is.
inline constexpr int kSoundMs = 60;

class LatencyStage {
public:
    // The stage of the run, set up the first time; nothing, with the state told why, where it
    // cannot be. Makes the machine busy if the run asks for it (ZAPTILE_BENCH_BUSY=1).
    static LatencyStage* Get(benchmark::State& state);

    LatencyStage() = default;
    LatencyStage(const LatencyStage&) = delete;
    LatencyStage& operator=(const LatencyStage&) = delete;

    // Starts the program and a game in it, and waits for a player's reaction.
    bool StartGame();
    void EndGame();

    // Presses Left and answers how long until its sound left the sink, in milliseconds.
    std::optional<double> KeyToSound();

    // How much of the last sound KeyToSound heard was lost (its beginning, or its end), in
    // milliseconds.
    double lostMs = 0;

private:
    bool Set();
    QString Bin(const QString& name) const;
    // Two busy loops a core, with ZAPTILE_BENCH_BUSY=1, for the rest of the run.
    void MakeBusy();

    testing_support::XServer m_x{{640, 700}};
    soundtest::AudioServer m_audio;
    QTemporaryDir m_folder;
    std::unique_ptr<SinkRecorder> m_recorder;
    std::unique_ptr<KeySender> m_keyboard;
    QProcess m_game;
    testing_support::BusyLoops m_busy;
};

} // namespace latency_bench
