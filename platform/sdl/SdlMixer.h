#pragma once

// The audio device through SDL's audio, used by the player's worker thread alone (and the
// sound that plays by SDL's audio thread, under the device's lock). One sound plays at a time,
// as it is in the file: nothing is mixed, a new sound cuts off the one that plays.

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/sdl/SoundCache.h"

namespace platform {

class SdlMixer {
public:
    using Clock = std::chrono::steady_clock;

    SdlMixer();
    // Closes the device: whoever keeps the sounds frees them only after this.
    ~SdlMixer() { Close(); }
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    enum class Device {
        Missing, // none to be had now
        Open,    // open and still there
        Opened,  // opened just now
    };
    // Opens the device unless it is open and still there.
    Device EnsureOpen();

    // Cuts off the sound that plays and starts `sound` from its beginning on the open device;
    // answers how long it plays.
    Clock::duration Play(const Samples& sound);
    // Cuts off `sound` if it plays.
    void Stop(const Samples& sound);

    // An open device keeps SDL's audio thread feeding it silence, a wake-up every buffer,
    // for as long as the program runs; so once all is quiet it closes, and the next sound
    // opens it again on the same connection to the audio server.
    void CloseDevice();

private:
    // The sound that plays and how far it has got.
    struct Voice {
        const Samples* sound = nullptr;
        std::size_t played = 0;
    };

    // SDL's audio thread asks for the next `length` bytes; silence once the sound is over.
    static void SDLCALL Feed(void* mixer, Uint8* stream, int length);
    void SetVoice(Voice voice);
    bool Open();
    bool OpenDevice();
    // Closes the device and SDL's audio with it.
    void Close();

    bool m_audio = false;           // SDL's audio is started (and so connected to a server)
    SDL_AudioDeviceID m_device = 0; // 0: closed
    Voice m_voice;                  // under the device's lock while it is open
    std::optional<Clock::time_point> m_lastAttempt;
    std::string m_driver; // the audio driver that opened the device
};

} // namespace platform
