#include "StallWatch.h"

#include <sys/resource.h>
#include <unistd.h>

namespace soundtest {

StallWatch::StallWatch(std::chrono::milliseconds longest)
    : m_thread([this, longest] { Run(longest); })
{
    m_started.get_future().wait();
}

StallWatch::~StallWatch()
{
    m_stopping = true;
    m_thread.join();
}

void StallWatch::Run(std::chrono::milliseconds longest)
{
    // As the audio library raises its own audio thread: the lowest nice value, for this
    // thread alone (on Linux a thread's nice value is its own).
    constexpr int kAudioThreadNice = -20;
    m_highPriority
        = ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kAudioThreadNice) == 0;
    m_started.set_value();
    using Clock = std::chrono::steady_clock;
    constexpr auto kNap = std::chrono::milliseconds(1);
    auto before = Clock::now();
    while (!m_stopping) {
        std::this_thread::sleep_for(kNap);
        const auto now = Clock::now();
        if (now - before - kNap >= longest) {
            ++m_stalls;
        }
        before = now;
    }
}

} // namespace soundtest
