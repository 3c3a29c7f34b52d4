#include "platform/sdl/SdlSoundPlayer.h"

#include <cstdio>
#include <utility>

#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SoundCache.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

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
      m_policy(quietBeforeClosing), m_mixer(std::make_unique<SdlMixer>()),
      m_cache(std::make_unique<SoundCache>([this](const Samples& sound) { m_mixer->Stop(sound); })),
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
        m_policy.Prepare();
        m_prepareAsked = true;
    }
    m_wake.notify_all();
}

void SdlSoundPlayer::Rest()
{
    {
        const std::lock_guard lock(m_mutex);
        m_policy.Rest(Clock::now());
        m_prepareAsked = false;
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
        const std::optional<Clock::time_point> closeTime = m_policy.CloseTime();
        if (!closeTime) {
            // Woken by a Rest too, to work out the time again.
            m_wake.wait(lock);
        } else if (!m_policy.MayClose(Clock::now())) {
            m_wake.wait_until(lock, *closeTime);
        } else {
            // Closing waits for SDL's audio thread: not while a request would wait for it.
            lock.unlock();
            m_mixer->CloseDevice();
            lock.lock();
            m_policy.Closed();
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

bool SdlSoundPlayer::EnsureOpen()
{
    const SdlMixer::Device device = m_mixer->EnsureOpen();
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(m_mutex);
    if (device == SdlMixer::Device::Opened) {
        m_policy.Opened(now);
    } else if (device == SdlMixer::Device::Missing) {
        m_policy.Closed();
    }
    return device != SdlMixer::Device::Missing;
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
    noteDevice(EnsureOpen(), false);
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
            noteDevice(EnsureOpen(), false);
            Prepared();
            continue;
        }
        Request request = std::move(*job.request);
        std::filesystem::path played;
        std::optional<Clock::duration> playing; // how long the sound started plays
        Clock::time_point startedAt;
        const bool open = EnsureOpen();
        noteDevice(open, true);
        if (open) {
            request.candidates.push_back(m_defaultSound);
            for (const std::filesystem::path& candidate : request.candidates) {
                const Samples* sound = m_cache->Load(candidate);
                if (sound == nullptr) {
                    continue;
                }
                // A newer request would cut this one off at once anyway.
                if (!NewerRequestWaiting()) {
                    playing = m_mixer->Play(*sound);
                    startedAt = Clock::now();
                    played = candidate;
                }
                break;
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            m_done = request.number;
            m_lastPlayed = std::move(played);
            if (playing) {
                m_policy.Playing(startedAt, *playing);
            }
        }
        if (job.prepare) {
            Prepared();
        }
        m_progress.notify_all();
    }
    // The device closes before the sounds go.
    m_mixer.reset();
    m_cache.reset();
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
