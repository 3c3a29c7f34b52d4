#include "platform/SoundSize.h"

#include <limits>

namespace platform::sound_size {

std::optional<DecodeSize> SizeToDecode(const WaveLayout& wave)
{
    if (wave.bitsPerSample < 8 || wave.channels < 1 || wave.rate <= 0 || wave.dataBytes == 0) {
        return std::nullopt;
    }
    const std::int64_t frameBytes = std::int64_t{wave.bitsPerSample} / 8 * wave.channels;
    const std::int64_t frames = wave.dataBytes / frameBytes;
    // Frames of at most 2^32 bytes at 44.1 kHz stay far below 2^63.
    const std::int64_t deviceBytes = frames * kDeviceRate / wave.rate * kDeviceFrameBytes;
    if (frames == 0 || deviceBytes > kMaxDecodedBytes) {
        return std::nullopt;
    }
    const std::int64_t wholeFrameBytes = frames * frameBytes;
    // The audio library takes the length as an int. No file the player reads comes near it.
    if (wholeFrameBytes > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return DecodeSize{static_cast<std::size_t>(wholeFrameBytes), deviceBytes};
}

std::optional<std::size_t> ConversionBufferBytes(std::size_t wholeFrameBytes, int growth)
{
    constexpr auto kMost = static_cast<std::size_t>(kMaxConversionBytes);
    if (growth < 1 || wholeFrameBytes > kMost / static_cast<std::size_t>(growth)) {
        return std::nullopt;
    }
    return wholeFrameBytes * static_cast<std::size_t>(growth);
}

std::size_t OldestToForget(std::span<const std::int64_t> bytesOldestFirst, std::int64_t adding)
{
    std::int64_t kept = 0;
    for (const std::int64_t bytes : bytesOldestFirst) {
        kept += bytes;
    }
    std::size_t forgotten = 0;
    // Compared as what is left of the limit, so that no sum runs past it.
    while (forgotten < bytesOldestFirst.size()
        && (bytesOldestFirst.size() - forgotten >= kMaxCachedSounds
            || adding > kMaxCachedBytes - kept)) {
        kept -= bytesOldestFirst[forgotten];
        ++forgotten;
    }
    return forgotten;
}

} // namespace platform::sound_size
