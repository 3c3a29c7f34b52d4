// How large a sound may grow as the sound module decodes and keeps it, worked out without the
// audio library.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/SoundSize.h"

namespace {

namespace size = platform::sound_size;

constexpr std::int64_t kMiB = 1024 * 1024;

TEST(SoundSize, ASoundIsRefusedBeforeItGrowsPastTheLimit)
{
    struct Case {
        std::string what;
        size::WaveLayout wave;
        std::optional<size::DecodeSize> expected;
    };
    const std::vector<Case> cases{
        {"a second as the device plays it", {176'400, 16, 2, 44'100}, {{176'400, 176'400}}},
        {"8 kHz mono grows 22 times", {8'000, 8, 1, 8'000}, {{8'000, 176'400}}},
        {"a partial last frame is dropped", {7, 16, 2, 44'100}, {{4, 4}}},
        // Six minutes of 8 kHz mono come to the limit; a frame more is over it.
        {"the longest 8 kHz sound", {3'043'486, 8, 1, 8'000}, {{3'043'486, 64 * kMiB}}},
        {"a frame longer", {3'043'487, 8, 1, 8'000}, std::nullopt},
        // A few frames at 1 Hz would take the memory of minutes.
        {"1 Hz", {400, 8, 1, 1}, std::nullopt},
        {"a high rate shrinks", {192'000 * 4, 16, 2, 192'000}, {{768'000, 176'400}}},
        {"no whole frame", {3, 16, 2, 44'100}, std::nullopt},
        {"no samples", {0, 16, 2, 44'100}, std::nullopt},
        {"no channels", {1'000, 16, 0, 44'100}, std::nullopt},
        {"samples of under a byte", {1'000, 4, 1, 44'100}, std::nullopt},
        {"no rate", {1'000, 16, 2, 0}, std::nullopt},
        {"a negative rate", {1'000, 16, 2, -44'100}, std::nullopt},
        // Only a rate no file has makes this much data small enough: the audio library takes
        // its length as an int.
        {"more samples than the library's length", {0xFFFF'FFFF, 8, 1, 0x7FFF'FFFF}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<size::DecodeSize> decoded = size::SizeToDecode(c.wave);
        ASSERT_EQ(decoded.has_value(), c.expected.has_value());
        if (decoded) {
            EXPECT_EQ(decoded->wholeFrameBytes, c.expected->wholeFrameBytes);
            EXPECT_EQ(decoded->deviceBytes, c.expected->deviceBytes);
        }
    }
}

TEST(SoundSize, TheConversionBufferHasRoomForItsWidestStepUpToTheLimit)
{
    struct Case {
        std::string what;
        std::size_t wholeFrameBytes;
        int growth;
        std::optional<std::size_t> expected;
    };
    constexpr auto kMost = static_cast<std::size_t>(size::kMaxConversionBytes);
    const std::vector<Case> cases{
        {"no conversion", 176'400, 1, 176'400},
        // The longest 8 kHz 8-bit mono sound, widened to floating point and stereo and
        // resampled: what a common file asks for at most.
        {"the longest 8 kHz sound", 3'043'486, 48, std::size_t{3'043'486} * 48},
        {"at the limit", kMost / 64, 64, kMost},
        {"a byte past the limit", kMost / 64 + 1, 64, std::nullopt},
        // 380 frames of eight 32-bit channels at 1 Hz: 12 KiB in the file, a gigabyte here.
        {"eight channels at 1 Hz", 380 * 32, 88'200, std::nullopt},
        {"a growth that would overflow", SIZE_MAX / 2, 4, std::nullopt},
        {"no growth", 1'000, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(size::ConversionBufferBytes(c.wholeFrameBytes, c.growth), c.expected);
    }
}

TEST(SoundSize, TheCacheForgetsTheOldestSoundsUntilTheNewOneFits)
{
    const std::int64_t large = size::kMaxDecodedBytes;
    struct Case {
        std::string what;
        std::vector<std::int64_t> kept; // oldest first
        std::int64_t adding;
        std::size_t forgotten;
    };
    const std::vector<Case> cases{
        {"room for it", {1'000, 2'000}, 3'000, 0},
        {"nothing kept", {}, large, 0},
        {"eleven and one more", std::vector<std::int64_t>(11, 1'000), 1'000, 0},
        {"twelve: the oldest goes", std::vector<std::int64_t>(12, 1'000), 1'000, 1},
        {"two of the largest: one goes", {large, large}, 1, 1},
        {"the oldest goes first, however small", {1'000, large, large - 1'000}, 2'000, 2},
        {"exactly the limit fits", {large, large - 10}, 10, 0},
        {"files that failed take no room", std::vector<std::int64_t>(11, 0), large, 0},
        // Larger than the cache: everything goes, and it is kept alone.
        {"larger than all", {1, 2, 3}, 3 * large, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(size::OldestToForget(c.kept, c.adding), c.forgotten);
    }
}

} // namespace
