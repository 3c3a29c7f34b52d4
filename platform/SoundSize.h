#pragma once

// How large a sound may grow as the sound module reads and keeps it: every sound is converted
// to the device's format when it is loaded, so a short file of a low rate or few channels may
// come to many times its size. These are the checks made before the memory is taken, apart
// from the audio library that decodes, so that they can be tried on any numbers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform::sound_size {

// What the device plays: 44.1 kHz, 16-bit, stereo. Every sound is converted to this when it is
// loaded, and the device is opened with exactly this, so loaded sounds stay good across a
// reconnect.
inline constexpr int kDeviceRate = 44'100;
inline constexpr int kDeviceChannels = 2;
inline constexpr std::int64_t kDeviceFrameBytes = 2 * kDeviceChannels;
inline constexpr std::int64_t kDeviceBytesPerSecond = std::int64_t{kDeviceRate} * kDeviceFrameBytes;

// A decoded sound may grow far beyond its file (8 kHz mono becomes 44.1 kHz stereo): six
// minutes at most, and the cache never holds more than two such.
inline constexpr std::int64_t kMaxDecodedBytes = std::int64_t{64} * 1024 * 1024;
inline constexpr std::int64_t kMaxCachedBytes = 2 * kMaxDecodedBytes;
// The conversion works in place in a buffer as large as its widest step: the longest sound a
// file of a common layout holds takes about 150 MiB there (8-bit mono at a low rate, widened
// to floating point and stereo). Only a layout made to hurt (eight channels at 1 Hz) asks
// for more, a gigabyte from a 12 KiB file, and is refused.
inline constexpr std::int64_t kMaxConversionBytes = 4 * kMaxDecodedBytes;
// The game's four sounds, the default and a few the player tried.
inline constexpr std::size_t kMaxCachedSounds = 12;

// A sound as the file holds it, as the WAV reader hands it over.
struct WaveLayout {
    std::uint32_t dataBytes = 0; // the samples, in the file's own format
    int bitsPerSample = 0;
    int channels = 0;
    int rate = 0; // frames a second
};

// What converting a sound takes.
struct DecodeSize {
    // The samples converted: whole frames only, a partial last one is dropped.
    std::size_t wholeFrameBytes = 0;
    // About what they come to on the device: at most kMaxDecodedBytes.
    std::int64_t deviceBytes = 0;
};

// What converting the sound takes, worked out from the file's own format; nothing if it is
// refused: no whole frame, a format that names no frame size or rate, or a sound that would
// grow past kMaxDecodedBytes.
std::optional<DecodeSize> SizeToDecode(const WaveLayout& wave);

// The buffer the conversion works in, in place: `growth` times the samples, room for its
// widest step (1 where no conversion is needed). Nothing if that is no size at all, or more
// than kMaxConversionBytes.
std::optional<std::size_t> ConversionBufferBytes(std::size_t wholeFrameBytes, int growth);

// How many of the cached sounds, of the sizes in `bytesOldestFirst` (least recently used
// first), the cache forgets before it keeps a sound of `adding` bytes more: the fewest that
// leave fewer than kMaxCachedSounds and at most kMaxCachedBytes in all, or every one.
std::size_t OldestToForget(std::span<const std::int64_t> bytesOldestFirst, std::int64_t adding);

} // namespace platform::sound_size
