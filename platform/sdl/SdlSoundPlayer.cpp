#include "platform/sdl/SdlSoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/RegularFile.h"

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
// How far ahead of the speakers the sound is, which is both how late a key's sound starts and
// how long the player may be held up (a busy machine) before the speakers run out of sound.
// SDL's PulseAudio driver asks the server for exactly one of SDL's buffers ahead, so the two
// are tied to the buffer: 1,024 frames (23 ms) kept only about 12 ms in hand, and on a machine
// at a load of 4 to 5 the stream ran dry a few times a minute, leaving holes in the sounds,
// while a larger buffer makes every sound later, by a whole buffer filled before it besides.
// So the buffer is small, 256 frames (6 ms: a sound waits for at most one such), and the
// stream's latency is set apart through PulseAudio's own PULSE_LATENCY_MSEC, which its client
// library reads when a stream connects: 44 ms, of which the server keeps a quarter for the
// device and asks for more whenever a quarter has played, so about 33 ms are queued and the
// player may be held up for over 20 ms without a hole. A key's sound reaches the audio device
// about 20-30 ms after it is asked for. The program sets it (sound_module::kStreamLatencyMs)
// before it starts its threads; a PULSE_LATENCY_MSEC of the user's own is kept.
constexpr int kBufferFrames = 256;
// A decoded sound may grow far beyond its file (8 kHz mono becomes 44.1 kHz stereo): six
// minutes at most, and the cache never holds more than two such.
constexpr std::int64_t kMaxDecodedBytes = std::int64_t{64} * 1024 * 1024;
constexpr std::int64_t kMaxCachedBytes = 2 * kMaxDecodedBytes;
// The game's four sounds, the default and a few the player tried.
constexpr std::size_t kMaxCachedSounds = 12;
// While there is no audio device, requests try again at most this often.
constexpr auto kReopenInterval = 1s;
constexpr auto kDeviceFrameRate = std::int64_t{kRate} * kDeviceFrameBytes; // bytes a second
constexpr auto kMaxFileBytes = static_cast<std::uintmax_t>(kMaxSoundFileSize);

// A sound worth reading: a regular file of bounded size with something in it. FIFOs,
// devices and folders are never opened.
std::optional<FileStamp> LookAt(const std::filesystem::path& path)
{
    std::string error;
    std::optional<FileStamp> stamp = LookAtRegularFile(path.string(), kMaxFileBytes, error);
    return stamp && stamp->size > 0 ? stamp : std::nullopt;
}

// A sound as the device plays it: converted to its rate, format and channels.
using Samples = std::vector<Uint8>;

// The sound in `bytes`, converted for the device; nothing if SDL cannot read it as a WAV
// file. Its converted size is worked out from the file's own format first, so that an absurd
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
    const std::int64_t frameBytes
        = std::int64_t{SDL_AUDIO_BITSIZE(spec.format)} / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0 || length == 0) {
        return nullptr;
    }
    const std::int64_t frames = length / frameBytes;
    if (frames == 0 || frames * kRate / spec.freq * kDeviceFrameBytes > kMaxDecodedBytes) {
        return nullptr;
    }
    SDL_AudioCVT conversion;
    const int needed = SDL_BuildAudioCVT(
        &conversion, spec.format, spec.channels, spec.freq, kFormat, kChannels, kRate);
    if (needed < 0) {
        return nullptr;
    }
    // Whole frames only; the conversion works in place in a buffer large enough for its
    // widest step.
    const auto wholeFrames = static_cast<std::size_t>(frames * frameBytes);
    auto converted = std::make_unique<Samples>(
        wholeFrames * static_cast<std::size_t>(needed != 0 ? conversion.len_mult : 1));
    std::memcpy(converted->data(), wave.get(), wholeFrames);
    if (needed != 0) {
        conversion.buf = converted->data();
        conversion.len = static_cast<int>(wholeFrames);
        if (SDL_ConvertAudio(&conversion) != 0) {
            return nullptr;
        }
        converted->resize(static_cast<std::size_t>(conversion.len_cvt));
    }
    return converted;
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

// The audio device and the loaded sounds, used by the worker thread alone (and the sound
// that plays by SDL's audio thread, under the device's lock). One sound plays at a time,
// as it is in the file: nothing is mixed.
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
    // The device closes before the sounds go, so that nothing plays from a freed buffer.
    ~Mixer() { Close(); }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the device unless it is open and still there; false when there is none to be
    // had now.
    bool EnsureOpen()
    {
        if (m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING) {
            return true;
        }
        // Closed while all was quiet: the connection to the audio server is still there.
        if (m_device == 0 && m_audio && OpenDevice()) {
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
    const Samples* Load(const std::filesystem::path& path)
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
                return found->samples.get();
            }
            Forget(found);
        }
        // Files that fail are remembered too, so that a bad name is not read on every key.
        Entry entry{path, *stamp, Decode(path, *stamp), ++m_clock};
        const Samples* samples = entry.samples.get();
        MakeRoomFor(entry.Bytes());
        m_cache.push_back(std::move(entry));
        return samples;
    }

    // Cuts off the sound that plays and starts `sound` from its beginning.
    void Play(const Samples& sound)
    {
        SetVoice({&sound, 0});
        const auto length = std::chrono::microseconds(
            static_cast<std::int64_t>(sound.size()) * 1'000'000 / kDeviceFrameRate);
        m_quietFrom = Clock::now() + length;
    }

    // When the device may close, having played nothing for `quiet`; nothing while it is
    // closed.
    std::optional<Clock::time_point> CloseTime(Clock::duration quiet) const
    {
        return m_device != 0 ? std::optional(m_quietFrom + quiet) : std::nullopt;
    }

    // An open device keeps SDL's audio thread feeding it silence, a wake-up every buffer,
    // for as long as the program runs; so once all is quiet it closes, and the next sound
    // opens it again on the same connection to the audio server.
    void CloseDevice()
    {
        if (m_device == 0) {
            return;
        }
        // Once closed, SDL's audio thread is gone and no longer reads the voice.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        m_voice = {};
    }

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

    // The sound that plays and how far it has got.
    struct Voice {
        const Samples* sound = nullptr;
        std::size_t played = 0;
    };

    // SDL's audio thread asks for the next `length` bytes; silence once the sound is over.
    static void SDLCALL Feed(void* mixer, Uint8* stream, int length)
    {
        Voice& voice = static_cast<Mixer*>(mixer)->m_voice;
        const auto wanted = static_cast<std::size_t>(length);
        std::size_t copied = 0;
        if (voice.sound != nullptr) {
            copied = std::min(wanted, voice.sound->size() - voice.played);
            std::memcpy(stream, voice.sound->data() + voice.played, copied);
            voice.played += copied;
            if (voice.played == voice.sound->size()) {
                voice = {};
            }
        }
        std::memset(stream + copied, 0, wanted - copied);
    }

    void SetVoice(Voice voice)
    {
        SDL_LockAudioDevice(m_device);
        m_voice = voice;
        SDL_UnlockAudioDevice(m_device);
    }

    bool Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        m_audio = true;
        if (!OpenDevice()) {
            Close();
            return false;
        }
        if (const char* driver = SDL_GetCurrentAudioDriver()) {
            m_driver = driver;
        }
        return true;
    }

    bool OpenDevice()
    {
        SDL_AudioSpec wanted{};
        wanted.freq = kRate;
        wanted.format = kFormat;
        wanted.channels = kChannels;
        wanted.samples = kBufferFrames;
        wanted.callback = &Mixer::Feed;
        wanted.userdata = this;
        // Exactly this format: where the device differs, SDL converts.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_device == 0) {
            return false;
        }
        SDL_PauseAudioDevice(m_device, 0);
        m_quietFrom = Clock::now();
        return true;
    }

    // Closes the device and SDL's audio with it.
    void Close()
    {
        CloseDevice();
        if (m_audio) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_audio = false;
        }
    }

    // Drops a cached sound, cutting it off first if it plays.
    void Forget(std::vector<Entry>::iterator entry)
    {
        if (entry->samples && m_device != 0) {
            SDL_LockAudioDevice(m_device);
            if (m_voice.sound == entry->samples.get()) {
                m_voice = {};
            }
            SDL_UnlockAudioDevice(m_device);
        }
        m_cache.erase(entry);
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
            Forget(std::min_element(m_cache.begin(), m_cache.end(),
                [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
        }
    }

    bool m_audio = false;           // SDL's audio is started (and so connected to a server)
    SDL_AudioDeviceID m_device = 0; // 0: closed
    Voice m_voice;                  // under the device's lock while it is open
    Clock::time_point m_quietFrom;  // when the last sound ends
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

SdlSoundPlayer::SdlSoundPlayer(std::filesystem::path dataFolder, std::filesystem::path defaultSound,
    std::chrono::milliseconds quietBeforeClosing)
    : m_defaultSound(std::move(defaultSound)), m_dataFolder(std::move(dataFolder)),
      m_quietBeforeClosing(quietBeforeClosing), m_mixer(std::make_unique<Mixer>()),
      m_worker([this] { Run(); })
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

bool SdlSoundPlayer::Play(std::string_view sound, win::DWORD /*flags*/)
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

void SdlSoundPlayer::Prepare()
{
    {
        const std::lock_guard lock(m_mutex);
        m_prepared = true;
        m_prepareAsked = true;
    }
    m_wake.notify_all();
}

void SdlSoundPlayer::Rest()
{
    {
        const std::lock_guard lock(m_mutex);
        m_prepared = false;
        m_prepareAsked = false;
        m_restedAt = Clock::now();
    }
    // The worker works out again when the device may close.
    m_wake.notify_all();
}

bool SdlSoundPlayer::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_progress.wait_for(
        lock, timeout, [this] { return m_ready && m_done == m_requested && !m_prepareAsked; });
}

std::filesystem::path SdlSoundPlayer::LastPlayed() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastPlayed;
}

SdlSoundPlayer::Job SdlSoundPlayer::NextJob()
{
    const auto woken = [this] { return m_stopping || m_pending.has_value() || m_prepareAsked; };
    std::unique_lock lock(m_mutex);
    while (!woken()) {
        std::optional<Clock::time_point> closeTime;
        if (!m_prepared) {
            closeTime = m_mixer->CloseTime(m_quietBeforeClosing);
            // Not at once after a Rest: a game paused and resumed at once keeps its device.
            if (closeTime) {
                closeTime = std::max(*closeTime, m_restedAt + m_quietBeforeClosing);
            }
        }
        if (!closeTime) {
            // Woken by a Rest too, to work out the time again.
            m_wake.wait(lock);
        } else if (m_wake.wait_until(lock, *closeTime) == std::cv_status::timeout && !woken()
            && !m_prepared) {
            // Closing waits for SDL's audio thread: not while a request would wait for it.
            lock.unlock();
            m_mixer->CloseDevice();
            lock.lock();
        }
    }
    Job job;
    if (m_stopping) {
        job.stop = true;
        return job;
    }
    // Still asked until the device has been tried (Prepared), for WaitUntilIdle.
    job.prepare = m_prepareAsked;
    job.request = std::move(m_pending);
    m_pending.reset();
    return job;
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
        Job job = NextJob();
        if (job.stop) {
            break;
        }
        if (!job.request) {
            // Only getting ready: silence is told when a sound is asked for.
            noteDevice(m_mixer->EnsureOpen(), false);
            Prepared();
            continue;
        }
        Request request = std::move(*job.request);
        std::filesystem::path played;
        const bool open = m_mixer->EnsureOpen();
        noteDevice(open, true);
        if (open) {
            request.candidates.push_back(m_defaultSound);
            for (const std::filesystem::path& candidate : request.candidates) {
                const Samples* sound = m_mixer->Load(candidate);
                if (sound == nullptr) {
                    continue;
                }
                // A newer request would cut this one off at once anyway.
                if (!NewerRequestWaiting()) {
                    m_mixer->Play(*sound);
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
        if (job.prepare) {
            Prepared();
        }
        m_progress.notify_all();
    }
    m_mixer.reset();
}

void SdlSoundPlayer::Prepared()
{
    {
        const std::lock_guard lock(m_mutex);
        m_prepareAsked = false;
    }
    m_progress.notify_all();
}

} // namespace platform
