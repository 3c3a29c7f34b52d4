/*
 * Reads the sink's monitor on a thread of its own into one growing buffer, and converts between
 * sample numbers and moments through a single origin, the estimated time of sample zero. Start
 * opens the stream and launches Run, which appends each read and corrects the origin. The queries
 * may be called meanwhile, as the mutex guards both buffer and origin. Start must succeed at most
 * once per object, since assigning over a running thread ends the program.
 */
#include "SinkRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "AudioServer.h"

namespace latency_bench {

namespace {

constexpr int kRate = SinkRecorder::kRate;
// Samples a read: 5 ms, so that the time each one arrives dates the samples closely.
constexpr int kChunk = kRate / 200;
// Louder than this is sound; the tone's samples reach far beyond it.
constexpr int kQuietSample = 200;
// The silence that comes before a sound and ends one: 50 ms.
constexpr std::int64_t kSilence = kRate / 20;

} // namespace

SinkRecorder::~SinkRecorder()
{
    // Run looks at the flag between reads, so the join waits out the read in progress.
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool SinkRecorder::Start()
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
    // Only the last field, the fragment size, is chosen: 220 samples, 440 bytes; -1 leaves the
    // others to the server.
    const pa_buffer_attr attributes{static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
        static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1), kChunk * 2};
    const std::string device = std::string(soundtest::AudioServer::kSink) + ".monitor";
    int error = 0;
    m_stream = pa_simple_new(m_server.c_str(), "sound_latency_bench", PA_STREAM_RECORD,
        device.c_str(), "monitor", &spec, nullptr, &attributes, &error);
    if (m_stream == nullptr) {
        return false;
    }
    m_thread = std::thread([this] { Run(); });
    return true;
}

std::int64_t SinkRecorder::Position() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<std::int64_t>(m_samples.size());
}

SinkRecorder::Clock::time_point SinkRecorder::TimeOf(std::int64_t sample) const
{
    const std::lock_guard lock(m_mutex);
    return m_origin + std::chrono::nanoseconds(sample * 1'000'000'000 / kRate);
}

std::int64_t SinkRecorder::SampleAt(Clock::time_point time) const
{
    const std::lock_guard lock(m_mutex);
    // Multiplies before dividing to keep the fraction of a second; the product fits 64 bits for
    // about 58 hours.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time - m_origin).count() * kRate
        / 1'000'000'000;
}

std::optional<std::int64_t> SinkRecorder::SoundFrom(std::int64_t from) const
{
    const std::lock_guard lock(m_mutex);
    std::int64_t quiet = 0;
    // Begins 2205 samples early, so that silence just before `from` counts and a sound exactly at
    // `from` can be found.
    for (auto at = std::max<std::int64_t>(from - kSilence, 0);
         at < static_cast<std::int64_t>(m_samples.size()); ++at) {
        if (std::abs(m_samples[static_cast<std::size_t>(at)]) <= kQuietSample) {
            ++quiet;
        } else if (at >= from && quiet >= kSilence) {
            return at;
        } else {
            // A sound already under way at `from` keeps resetting the count, so it is passed over.
            quiet = 0;
        }
    }
    return std::nullopt;
}

std::int64_t SinkRecorder::HeardFrom(std::int64_t start) const
{
    const std::lock_guard lock(m_mutex);
    std::int64_t last = start;
    for (auto at = start; at < static_cast<std::int64_t>(m_samples.size()) && at - last < kSilence;
         ++at) {
        if (std::abs(m_samples[static_cast<std::size_t>(at)]) > kQuietSample) {
            last = at;
        }
    }
    // With start 1000 and the last loud sample at 3645 this gives 2646, or 60 ms.
    return last + 1 - start;
}

void SinkRecorder::Run()
{
    std::vector<std::int16_t> chunk(kChunk);
    while (!m_stop) {
        int error = 0;
        if (pa_simple_read(m_stream, chunk.data(), chunk.size() * 2, &error) < 0) {
            break;
        }
        // Taken before the lock, so that waiting for a query does not make the samples look late.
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
    // The reading thread frees the stream, whether stopped or after a failed read.
    pa_simple_free(m_stream);
}

} // namespace latency_bench
