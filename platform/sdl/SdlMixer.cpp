#include "platform/sdl/SdlMixer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/SoundSize.h"

namespace platform {

namespace {

using namespace std::chrono_literals;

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
// While there is no audio device, requests try again at most this often.
constexpr auto kReopenInterval = 1s;

} // namespace

SdlMixer::SdlMixer()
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

SdlMixer::Device SdlMixer::EnsureOpen()
{
    if (m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING) {
        return Device::Open;
    }
    // Closed while all was quiet: the connection to the audio server is still there.
    if (m_device == 0 && m_audio && OpenDevice()) {
        return Device::Opened;
    }
    // The audio server went away: SDL's connection to it is dead for good, so the next
    // attempt starts SDL's audio afresh, with the driver that worked. Where none ever
    // did there is nothing to come back (and trying each driver again fills standard
    // error with their complaints).
    Close();
    const bool firstTime = !m_lastAttempt.has_value();
    if (!firstTime && (m_driver.empty() || Clock::now() - *m_lastAttempt < kReopenInterval)) {
        return Device::Missing;
    }
    m_lastAttempt = Clock::now();
    if (!m_driver.empty()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, m_driver.c_str());
    }
    return Open() ? Device::Opened : Device::Missing;
}

SdlMixer::Clock::duration SdlMixer::Play(const Samples& sound)
{
    SetVoice({&sound, 0});
    return std::chrono::microseconds(
        static_cast<std::int64_t>(sound.size()) * 1'000'000 / sound_size::kDeviceBytesPerSecond);
}

void SdlMixer::Stop(const Samples& sound)
{
    if (m_device == 0) {
        return;
    }
    SDL_LockAudioDevice(m_device);
    if (m_voice.sound == &sound) {
        m_voice = {};
    }
    SDL_UnlockAudioDevice(m_device);
}

void SdlMixer::CloseDevice()
{
    if (m_device == 0) {
        return;
    }
    // Once closed, SDL's audio thread is gone and no longer reads the voice.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_voice = {};
}

void SDLCALL SdlMixer::Feed(void* mixer, Uint8* stream, int length)
{
    Voice& voice = static_cast<SdlMixer*>(mixer)->m_voice;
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

void SdlMixer::SetVoice(Voice voice)
{
    SDL_LockAudioDevice(m_device);
    m_voice = voice;
    SDL_UnlockAudioDevice(m_device);
}

bool SdlMixer::Open()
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

bool SdlMixer::OpenDevice()
{
    SDL_AudioSpec wanted{};
    wanted.freq = sound_size::kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = sound_size::kDeviceChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlMixer::Feed;
    wanted.userdata = this;
    // Exactly this format: where the device differs, SDL converts.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0) {
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlMixer::Close()
{
    CloseDevice();
    if (m_audio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audio = false;
    }
}

} // namespace platform
