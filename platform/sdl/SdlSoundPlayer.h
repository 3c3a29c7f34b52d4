#pragma once

// The game's sounds through SDL's audio, one at a time: a new request cuts off the sound that
// plays and starts the new one.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/PlaySound.h"
#include "platform/SoundDevicePolicy.h"

namespace platform {

class SdlMixer;
class SoundCache;

// Larger files are refused without being read: a sound is read into memory whole.
inline constexpr std::int64_t kMaxSoundFileSize = std::int64_t{16} * 1024 * 1024;

// The files a request for `sound` may play, in the order they are tried: an absolute name as
// it is; a relative one in the data folder, then in the current folder. Empty for a name that
// names no file (empty, or with a NUL in it).
std::vector<std::filesystem::path> SoundCandidates(
    std::string_view sound, const std::filesystem::path& dataFolder);

// Plays the game's sounds through the desktop's audio server. Play only hands the name
// to a worker thread, which opens the audio device as soon as the player is made, reads and
// decodes the files (keeping the last few decoded), and starts them; a tick or a key never
// waits for a file or the audio server. An open device costs a wake-up every few milliseconds
// even in silence, so it closes once nothing has played for a while, and the next request
// opens it again; but from Prepare to Rest (a game with sound on is running) it stays open,
// since a sound started on a device that has only just opened loses its beginning. A name that
// cannot be played, for whatever reason, plays the default sound instead. Without an audio
// device the game is silent and says so once; when the audio server goes away and comes back,
// the next request reconnects.
//
// SDL's audio is one per process, so there is one player at a time.
class SdlSoundPlayer final : public SoundPlayer {
public:
    // Long enough that the device stays open while keys are being pressed.
    static constexpr std::chrono::milliseconds kQuietBeforeClosing{2000};

    // `dataFolder` is where the program keeps its sounds; `defaultSound` plays whenever the
    // requested one cannot; the device closes after `quietBeforeClosing` without a sound.
    SdlSoundPlayer(std::filesystem::path dataFolder, std::filesystem::path defaultSound,
        std::chrono::milliseconds quietBeforeClosing = kQuietBeforeClosing);
    ~SdlSoundPlayer() override;

    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Hands the request to the worker and returns at once; false only when the player
    // already knows that nothing can be heard (no audio device).
    bool Play(std::string_view sound, win::DWORD flags) override;
    // Return at once. After Prepare the worker opens the device unless it is open and keeps
    // it open until Rest; after Rest it closes once all has been quiet for
    // `quietBeforeClosing`, counted from the Rest at the earliest.
    void Prepare() override;
    void Rest() override;

    // Waits until the device has been opened (or found missing) and every request and
    // Prepare so far has been dealt with; false if that took longer than `timeout`.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    // The file that the last request dealt with started; empty if it started nothing.
    std::filesystem::path LastPlayed() const;

private:
    struct Request {
        std::vector<std::filesystem::path> candidates;
        std::uint64_t number = 0;
    };
    // What the worker is to do next.
    struct Job {
        bool stop = false;
        bool prepare = false; // a Prepare: open the device
        std::optional<Request> request;
    };

    void Run();
    // Waits for the next thing to do, closing the device meanwhile once it has been quiet
    // long enough and no game keeps it ready.
    Job NextJob();
    // The Prepare of the job just done has been dealt with.
    void Prepared();
    bool NewerRequestWaiting() const;
    // Opens the device unless it is open, and tells the policy what it found; false without
    // one.
    bool EnsureOpen();

    const std::filesystem::path m_defaultSound;
    const std::filesystem::path m_dataFolder;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;     // a request or the end
    std::condition_variable m_progress; // a request dealt with
    std::optional<Request> m_pending;   // only the newest: an older one would be cut off
    std::uint64_t m_requested = 0;
    std::uint64_t m_done = 0;
    bool m_ready = false;        // the device was tried once made
    bool m_prepareAsked = false; // a Prepare the worker has not dealt with yet
    SoundDevicePolicy m_policy;  // when the device may close
    bool m_silent = false;
    bool m_stopping = false;
    std::filesystem::path m_lastPlayed;

    // Used by the worker only.
    std::unique_ptr<SdlMixer> m_mixer;
    std::unique_ptr<SoundCache> m_cache;
    std::thread m_worker; // last: starts once everything else is there
};

} // namespace platform
