#pragma once

// The recording of a private PulseAudio server's null sink, for the sound latency benchmark:
// its monitor read on a thread of its own, every sample dated.

#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace latency_bench {

// Records the sink's monitor and dates every sample: each read is stamped when it arrives,
// and the earliest arrivals tell when a sample left the sink.
class SinkRecorder {
public:
    using Clock = std::chrono::steady_clock;

    // Mono samples a second.
    static constexpr int kRate = 44'100;

    // The server at `server` (a PULSE_SERVER address).
    explicit SinkRecorder(std::string server) : m_server(std::move(server)) { }
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Connects and starts recording; false if the server cannot be recorded.
    bool Start();

    // Samples recorded so far.
    std::int64_t Position() const;
    // When the sample left the sink, from the earliest arrival seen.
    Clock::time_point TimeOf(std::int64_t sample) const;
    // The sample that leaves the sink at `time`.
    std::int64_t SampleAt(Clock::time_point time) const;

    // The first sample of a sound at or after `from` that follows 50 ms of silence.
    std::optional<std::int64_t> SoundFrom(std::int64_t from) const;
    // How much of a sound that begins at `start` was heard before 50 ms of silence, in
    // samples.
    std::int64_t HeardFrom(std::int64_t start) const;

private:
    void Run();

    std::string m_server;
    pa_simple* m_stream = nullptr;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::int16_t> m_samples;
    Clock::time_point m_origin;
    std::thread m_thread;
};

} // namespace latency_bench
