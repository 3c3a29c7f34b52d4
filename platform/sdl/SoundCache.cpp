#include "platform/sdl/SoundCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/SoundSize.h"
#include "platform/sdl/SdlSoundPlayer.h"

namespace platform {

namespace {

constexpr auto kMaxFileBytes = static_cast<std::uintmax_t>(kMaxSoundFileSize);

// A sound worth reading: a regular file of bounded size with something in it. FIFOs,
// devices and folders are never opened.
std::optional<FileStamp> LookAt(const std::filesystem::path& path)
{
    std::string error;
    std::optional<FileStamp> stamp = LookAtRegularFile(path.string(), kMaxFileBytes, error);
    return stamp && stamp->size > 0 ? stamp : std::nullopt;
}

// The file's sound, if it is still the file that was looked at (so that what is kept under
// its stamp is what was read) and can be played.
std::unique_ptr<const Samples> Decode(const std::filesystem::path& path, const FileStamp& stamp)
{
    std::string error;
    const std::optional<std::string> bytes
        = ReadRegularFile(path.string(), kMaxFileBytes, error, stamp);
    return bytes ? DecodeWave(*bytes) : nullptr;
}

} // namespace

// Its converted size is worked out from the file's own format first, so that an absurd
// sample rate or a very long sound is refused before the conversion takes the memory.
std::unique_ptr<const Samples> DecodeWave(const std::string& bytes)
{
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr) {
        return nullptr;
    }
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wave(samples, &SDL_FreeWAV);
    const std::optional<sound_size::DecodeSize> decoded = sound_size::SizeToDecode(
        {length, SDL_AUDIO_BITSIZE(spec.format), spec.channels, spec.freq});
    if (!decoded) {
        return nullptr;
    }
    SDL_AudioCVT conversion;
    const int needed = SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq,
        AUDIO_S16SYS, sound_size::kDeviceChannels, sound_size::kDeviceRate);
    if (needed < 0) {
        return nullptr;
    }
    // Whole frames only; the conversion works in place in a buffer large enough for its
    // widest step.
    const std::optional<std::size_t> buffer = sound_size::ConversionBufferBytes(
        decoded->wholeFrameBytes, needed != 0 ? conversion.len_mult : 1);
    if (!buffer) {
        return nullptr;
    }
    auto converted = std::make_unique<Samples>(*buffer);
    std::memcpy(converted->data(), wave.get(), decoded->wholeFrameBytes);
    if (needed != 0) {
        conversion.buf = converted->data();
        conversion.len = static_cast<int>(decoded->wholeFrameBytes);
        if (SDL_ConvertAudio(&conversion) != 0) {
            return nullptr;
        }
        converted->resize(static_cast<std::size_t>(conversion.len_cvt));
    }
    return converted;
}

// The device plays what the sizes are worked out for.
static_assert(SDL_AUDIO_BITSIZE(AUDIO_S16SYS) / 8 * sound_size::kDeviceChannels
    == sound_size::kDeviceFrameBytes);

SoundCache::SoundCache(std::function<void(const Samples&)> forgetting)
    : m_forgetting(std::move(forgetting))
{ }

const Samples* SoundCache::Load(const std::filesystem::path& path)
{
    const std::optional<FileStamp> stamp = LookAt(path);
    if (!stamp) {
        return nullptr;
    }
    const auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.path == path; });
    if (found != m_entries.end()) {
        if (found->stamp == *stamp) {
            found->lastUse = ++m_clock;
            return found->samples.get();
        }
        Forget(found);
    }
    Entry entry{path, *stamp, Decode(path, *stamp), ++m_clock};
    const Samples* samples = entry.samples.get();
    MakeRoomFor(entry.Bytes());
    m_entries.push_back(std::move(entry));
    return samples;
}

void SoundCache::Forget(std::vector<Entry>::iterator entry)
{
    if (entry->samples && m_forgetting) {
        m_forgetting(*entry->samples);
    }
    m_entries.erase(entry);
}

void SoundCache::MakeRoomFor(std::int64_t bytes)
{
    std::sort(m_entries.begin(), m_entries.end(),
        [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    std::vector<std::int64_t> sizes;
    sizes.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        sizes.push_back(entry.Bytes());
    }
    for (std::size_t n = sound_size::OldestToForget(sizes, bytes); n > 0; --n) {
        Forget(m_entries.begin());
    }
}

} // namespace platform
