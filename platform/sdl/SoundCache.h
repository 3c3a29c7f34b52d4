#pragma once

// The sounds the player has read: each file decoded for the device once, and the last few
// kept by name while the file stays as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/RegularFile.h"

namespace platform {

// A sound as the device plays it: converted to its rate, format and channels.
using Samples = std::vector<std::uint8_t>;

// The sound in `bytes` (a WAV file), converted for the device; nothing if the audio library
// cannot read it or it would grow too large (see sound_size::SizeToDecode).
std::unique_ptr<const Samples> DecodeWave(const std::string& bytes);

// Keeps the sounds used last, within sound_size's limits. Files that fail are remembered too,
// so that a bad name is not read on every key. Used by the player's worker thread alone.
class SoundCache {
public:
    // `forgetting` is told of each sound before it is dropped, to stop playing it.
    explicit SoundCache(std::function<void(const Samples&)> forgetting);

    // The sound in `path`, decoded for the device; nullptr if it cannot be played. A file
    // rewritten or replaced since it was kept is read again.
    const Samples* Load(const std::filesystem::path& path);

private:
    struct Entry {
        std::filesystem::path path;
        FileStamp stamp;
        std::unique_ptr<const Samples> samples; // nullptr: the file cannot be played
        std::uint64_t lastUse = 0;

        std::int64_t Bytes() const
        {
            return samples ? static_cast<std::int64_t>(samples->size()) : 0;
        }
    };

    // Drops a kept sound, cutting it off first if it plays.
    void Forget(std::vector<Entry>::iterator entry);
    // Forgets the sounds used longest ago until `bytes` more fit.
    void MakeRoomFor(std::int64_t bytes);

    std::function<void(const Samples&)> m_forgetting;
    std::vector<Entry> m_entries;
    std::uint64_t m_clock = 0;
};

} // namespace platform
