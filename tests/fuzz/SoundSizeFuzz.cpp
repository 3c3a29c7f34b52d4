// Any numbers as a sound file's layout, as the WAV reader would hand them over, and any sizes
// as the sounds the sound module keeps: what is accepted for decoding stays within the limit
// and within the samples, a shorter sound of the same layout is accepted too, the conversion's
// buffer is worked out without overflow, and the cache forgets the fewest sounds that make
// room, and so never holds more than it may.
//
// The bytes, little-endian: data bytes (4), bits per sample (1), channels (1), rate (4, signed),
// the conversion's growth (4, signed), then the sizes of the sounds kept, oldest first (4 each).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "platform/SoundSize.h"

namespace {

using fuzz::Check;
namespace size = platform::sound_size;

// Reads the input a field at a time; zeros once it runs out.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) { }

    bool AtEnd() const { return m_at >= m_size; }
    std::uint32_t Bytes(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t byte = m_at < m_size ? m_data[m_at] : 0;
            value |= byte << (8 * i);
            ++m_at;
        }
        return value;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

int Signed(std::uint32_t value)
{
    int result = 0;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

void CheckDecodeSize(const size::WaveLayout& wave)
{
    const std::optional<size::DecodeSize> decoded = size::SizeToDecode(wave);
    if (!decoded) {
        return;
    }
    Check(wave.bitsPerSample >= 8 && wave.channels >= 1 && wave.rate > 0,
        "only a layout with a frame size and a rate is accepted");
    const auto frameBytes = static_cast<std::size_t>(wave.bitsPerSample / 8 * wave.channels);
    Check(decoded->wholeFrameBytes > 0 && decoded->wholeFrameBytes <= wave.dataBytes
            && decoded->wholeFrameBytes % frameBytes == 0
            && wave.dataBytes - decoded->wholeFrameBytes < frameBytes,
        "every whole frame of the samples is converted, and nothing past them");
    Check(decoded->wholeFrameBytes <= static_cast<std::size_t>(std::numeric_limits<int>::max()),
        "the samples converted fit the audio library's length");
    Check(decoded->deviceBytes >= 0 && decoded->deviceBytes <= size::kMaxDecodedBytes,
        "an accepted sound stays within the decoded limit");
    if (wave.dataBytes >= 2 * frameBytes) {
        size::WaveLayout shorter = wave;
        shorter.dataBytes /= 2;
        const std::optional<size::DecodeSize> half = size::SizeToDecode(shorter);
        Check(half && half->deviceBytes <= decoded->deviceBytes,
            "a shorter sound of the same layout is accepted, and no larger");
    }
}

void CheckBuffer(std::size_t wholeFrameBytes, int growth)
{
    const std::optional<std::size_t> buffer = size::ConversionBufferBytes(wholeFrameBytes, growth);
    const auto most = static_cast<std::size_t>(size::kMaxConversionBytes);
    Check(buffer.has_value()
            == (growth >= 1 && wholeFrameBytes <= most / static_cast<std::size_t>(growth)),
        "any growth of at least 1 gives a buffer, up to the limit");
    if (buffer) {
        Check(*buffer >= wholeFrameBytes && *buffer <= most
                && *buffer / static_cast<std::size_t>(growth) == wholeFrameBytes,
            "the buffer is the samples times their growth, without overflow");
    }
}

bool Fits(std::size_t count, std::int64_t bytes)
{
    return count < size::kMaxCachedSounds && bytes <= size::kMaxCachedBytes;
}

void CheckCache(const std::vector<std::int64_t>& kept, std::int64_t adding)
{
    const std::size_t forgotten = size::OldestToForget(kept, adding);
    Check(forgotten <= kept.size(), "no more sounds are forgotten than are kept");
    const auto left = [&](std::size_t n) {
        return std::accumulate(
                   kept.begin() + static_cast<std::ptrdiff_t>(n), kept.end(), std::int64_t{0})
            + adding;
    };
    Check(forgotten == kept.size() || Fits(kept.size() - forgotten, left(forgotten)),
        "what is left and the new sound fit, unless everything was forgotten");
    Check(forgotten == 0 || !Fits(kept.size() - forgotten + 1, left(forgotten - 1)),
        "no sound is forgotten that could have been kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t bytes)
{
    Reader in(data, bytes);
    size::WaveLayout wave;
    wave.dataBytes = in.Bytes(4);
    wave.bitsPerSample = static_cast<int>(in.Bytes(1));
    wave.channels = static_cast<int>(in.Bytes(1));
    wave.rate = Signed(in.Bytes(4));
    const int growth = Signed(in.Bytes(4));
    CheckDecodeSize(wave);

    const std::optional<size::DecodeSize> decoded = size::SizeToDecode(wave);
    CheckBuffer(decoded ? decoded->wholeFrameBytes : wave.dataBytes, growth);

    // A cache that kept no more than it may, as every earlier call left it; sounds that
    // failed are kept at no size.
    std::vector<std::int64_t> kept;
    while (!in.AtEnd() && kept.size() < 2 * size::kMaxCachedSounds) {
        kept.push_back(in.Bytes(4));
    }
    CheckCache(kept, decoded ? decoded->deviceBytes : 0);
    return 0;
}
