#include "SdlSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "RegularFile.h"

namespace platform {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the mixer plays: every sound is converted to this when it is loaded, and the device
// is opened with exactly this, so loaded sounds stay good across a reconnect.
constexpr int kRate = 44'100;
constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;
constexpr std::int64_t kDeviceFrameBytes = 2 * kChannels;
// About 23 ms of sound a buffer: a key press is heard at once, and a busy machine seldom
// leaves the device without sound to play.
constexpr int kBufferFrames = 1024;
// A decoded sound may grow far beyond its file (8 kHz mono becomes 44.1 kHz stereo): six
// minutes at most, and the cache never holds more than two such.
constexpr std::int64_t kMaxDecodedBytes = std::int64_t{64} * 1024 * 1024;
constexpr std::int64_t kMaxCachedBytes = 2 * kMaxDecodedBytes;
// The game's four sounds, the default and a few the player tried.
constexpr std::size_t kMaxCachedSounds = 12;
// While there is no audio device, requests try again at most this often.
constexpr auto kReopenInterval = 1s;
constexpr auto kMaxFileBytes = static_cast<std::uintmax_t>(kMaxSoundFileSize);

// A sound worth reading: a regular file of bounded size with something in it. FIFOs,
// devices and folders are never opened.
std::optional<FileStamp> LookAt(const std::filesystem::path& path)
{
    std::string error;
    std::optional<FileStamp> stamp = LookAtRegularFile(path.string(), kMaxFileBytes, error);
    return stamp && stamp->size > 0 ? stamp : std::nullopt;
}

// How many bytes the sound takes once converted for the device; nothing if SDL cannot
// read it as a WAV file. Decoding in the file's own format first keeps an absurd sample
// rate or a very long sound from taking the memory before it is refused.
std::optional<std::int64_t> DecodedSize(const std::string& bytes)
{
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr) {
        return std::nullopt;
    }
    SDL_FreeWAV(samples);
    const std::int64_t frameBytes
        = std::int64_t{SDL_AUDIO_BITSIZE(spec.format)} / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0 || length == 0) {
        return std::nullopt;
    }
    const std::int64_t frames = length / frameBytes;
    return frames * kRate / spec.freq * kDeviceFrameBytes;
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

} // namespace

// The audio device and the loaded sounds, used by the worker thread alone.
class SdlSoundPlayer::Mixer {
public:
    Mixer()
    {
        // The game handles its own signals; and a sound cut short is broken, not shorter.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "zaptile3");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "zaptile3");
        // The desktop's audio server (PipeWire speaks its protocol too); SDL_AUDIODRIVER may
        // name others. The others complain on standard error where they find nothing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio");
    }
    ~Mixer()
    {
        m_cache.clear();
        Close();
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the device unless it is open and still there; false when there is none to be
    // had now.
    bool EnsureOpen()
    {
        if (m_open && (m_device == 0 || SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING)) {
            return true;
        }
        // The audio server went away: SDL's connection to it is dead for good, so the next
        // attempt starts SDL's audio afresh, with the driver that worked. Where none ever
        // did there is nothing to come back (and trying each driver again fills standard
        // error with their complaints).
        Close();
        const bool firstTime = !m_lastAttempt.has_value();
        if (!firstTime && (m_driver.empty() || Clock::now() - *m_lastAttempt < kReopenInterval)) {
            return false;
        }
        m_lastAttempt = Clock::now();
        if (!m_driver.empty()) {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, m_driver.c_str());
        }
        return Open();
    }

    // The sound in `path`, decoded for the device; nullptr if it cannot be played.
    Mix_Chunk* Load(const std::filesystem::path& path)
    {
        const std::optional<FileStamp> stamp = LookAt(path);
        if (!stamp) {
            return nullptr;
        }
        const auto found = std::find_if(
            m_cache.begin(), m_cache.end(), [&](const Entry& entry) { return entry.path == path; });
        if (found != m_cache.end()) {
            if (found->stamp == *stamp) {
                found->lastUse = ++m_clock;
                return found->chunk.get();
            }
            m_cache.erase(found);
        }
        // Files that fail are remembered too, so that a bad name is not read on every key.
        Entry entry{path, *stamp, Decode(path, *stamp), ++m_clock};
        Mix_Chunk* chunk = entry.chunk.get();
        MakeRoomFor(entry.Bytes());
        m_cache.push_back(std::move(entry));
        return chunk;
    }

    void Play(Mix_Chunk* chunk)
    {
        Mix_HaltChannel(0);
        Mix_PlayChannel(0, chunk, 0);
    }

private:
    struct Entry {
        std::filesystem::path path;
        FileStamp stamp;
        ChunkPtr chunk;
        std::uint64_t lastUse = 0;

        std::int64_t Bytes() const { return chunk ? std::int64_t{chunk->alen} : 0; }
    };

    bool Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        if (Mix_OpenAudioDevice(kRate, kFormat, kChannels, kBufferFrames, nullptr, 0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(1);
        m_open = true;
        m_device = OpenDevice();
        if (const char* driver = SDL_GetCurrentAudioDriver()) {
            m_driver = driver;
        }
        return true;
    }

    void Close()
    {
        if (!m_open) {
            return;
        }
        Mix_HaltChannel(0);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_open = false;
        m_device = 0;
    }

    // The mixer does not say which device it opened; it is the one device of the process
    // that plays. Zero if none does: a lost server then goes unnoticed.
    static SDL_AudioDeviceID OpenDevice()
    {
        constexpr SDL_AudioDeviceID kHighestId = 16;
        for (SDL_AudioDeviceID id = 1; id <= kHighestId; ++id) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
                return id;
            }
        }
        return 0;
    }

    ChunkPtr Decode(const std::filesystem::path& path, const FileStamp& stamp) const
    {
        // Only if it is still the file that was looked at, so that what is kept under its
        // stamp is what was read.
        std::string error;
        const std::optional<std::string> bytes
            = ReadRegularFile(path.string(), kMaxFileBytes, error, stamp);
        if (!bytes) {
            return nullptr;
        }
        const std::optional<std::int64_t> size = DecodedSize(*bytes);
        if (!size || *size > kMaxDecodedBytes) {
            return nullptr;
        }
        SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        return ChunkPtr(source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr);
    }

    // Forgets the sounds used longest ago until `bytes` more fit.
    void MakeRoomFor(std::int64_t bytes)
    {
        const auto total = [this] {
            std::int64_t sum = 0;
            for (const Entry& entry : m_cache) {
                sum += entry.Bytes();
            }
            return sum;
        };
        while (!m_cache.empty()
            && (m_cache.size() >= kMaxCachedSounds || total() + bytes > kMaxCachedBytes)) {
            const auto oldest = std::min_element(m_cache.begin(), m_cache.end(),
                [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
            // The channel may be playing it.
            if (oldest->chunk && Mix_GetChunk(0) == oldest->chunk.get()) {
                Mix_HaltChannel(0);
            }
            m_cache.erase(oldest);
        }
    }

    bool m_open = false;
    SDL_AudioDeviceID m_device = 0;
    std::optional<Clock::time_point> m_lastAttempt;
    std::string m_driver; // the audio driver that opened the device
    std::vector<Entry> m_cache;
    std::uint64_t m_clock = 0;
};

std::vector<std::filesystem::path> SoundCandidates(
    std::string_view sound, const std::filesystem::path& dataFolder)
{
    // A name with a NUL in it would name a different file than the one asked for.
    if (sound.empty() || sound.find('\0') != std::string_view::npos) {
        return {};
    }
    const std::filesystem::path name(sound);
    if (name.is_absolute()) {
        return {name};
    }
    std::vector<std::filesystem::path> candidates;
    if (!dataFolder.empty()) {
        candidates.push_back(dataFolder / name);
    }
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (!error) {
        candidates.push_back(current / name);
    }
    return candidates;
}

SdlSoundPlayer::SdlSoundPlayer(std::filesystem::path dataFolder, std::filesystem::path defaultSound)
    : m_defaultSound(std::move(defaultSound)), m_dataFolder(std::move(dataFolder)),
      m_mixer(std::make_unique<Mixer>()), m_worker([this] { Run(); })
{ }

SdlSoundPlayer::~SdlSoundPlayer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

bool SdlSoundPlayer::Play(std::string_view sound, DWORD /*flags*/)
{
    // The current folder is the one of the moment of the request.
    std::vector<std::filesystem::path> candidates = SoundCandidates(sound, m_dataFolder);
    bool silent = false;
    {
        const std::lock_guard lock(m_mutex);
        m_pending = Request{std::move(candidates), ++m_requested};
        silent = m_silent;
    }
    m_wake.notify_all();
    return !silent;
}

bool SdlSoundPlayer::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_progress.wait_for(lock, timeout, [this] { return m_ready && m_done == m_requested; });
}

std::filesystem::path SdlSoundPlayer::LastPlayed() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastPlayed;
}

bool SdlSoundPlayer::NewerRequestWaiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_pending.has_value() || m_stopping;
}

void SdlSoundPlayer::Run()
{
    // The device opens at once, so that it runs well before the first sound is asked for:
    // a sound started on a device that has only just opened may be lost.
    // Silence is told when a sound is asked for, not before.
    bool toldSilent = false;
    const auto noteDevice = [&](bool open, bool asked) {
        if (!open && asked && !toldSilent) {
            toldSilent = true;
            std::fputs("zaptile3: no audio output found; sounds are off\n", stderr);
        }
        const std::lock_guard lock(m_mutex);
        m_silent = !open;
    };
    noteDevice(m_mixer->EnsureOpen(), false);
    {
        const std::lock_guard lock(m_mutex);
        m_ready = true;
    }
    m_progress.notify_all();

    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_pending.has_value(); });
            if (m_stopping) {
                break;
            }
            request = std::move(*m_pending);
            m_pending.reset();
        }
        std::filesystem::path played;
        const bool open = m_mixer->EnsureOpen();
        noteDevice(open, true);
        if (open) {
            request.candidates.push_back(m_defaultSound);
            for (const std::filesystem::path& candidate : request.candidates) {
                Mix_Chunk* chunk = m_mixer->Load(candidate);
                if (chunk == nullptr) {
                    continue;
                }
                // A newer request would cut this one off at once anyway.
                if (!NewerRequestWaiting()) {
                    m_mixer->Play(chunk);
                    played = candidate;
                }
                break;
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            m_done = request.number;
            m_lastPlayed = std::move(played);
        }
        m_progress.notify_all();
    }
    m_mixer.reset();
}

} // namespace platform
