#include "replay/ScriptRecorder.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SystemErrors.h"
#include "platform/Translate.h"

namespace replay {

namespace {

// How long a pipe whose reader has stopped reading may hold the game up.
constexpr int kPipeWaitMs = 5000;

} // namespace

ScriptRecorder::ScriptRecorder(const std::string& path)
{
    // Without waiting: a pipe with no reader is refused (ENXIO) instead of blocking.
    m_fd = platform::UniqueFd(::open(
        path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
    if (!m_fd.IsOpen()) {
        const int code = errno;
        Fail(code,
            code == ENXIO ? std::string(platform::Tr(ZT_TEXT("zaptile3", "没有程序在读它")))
                          : platform::DescribeSystemError(code));
        return;
    }
    WriteLine("# zaptile3 game script: replay it with zaptile3 --replay FILE");
}

void ScriptRecorder::Fail(int code, std::string why)
{
    m_errorCode = code;
    m_error = std::move(why);
}

bool ScriptRecorder::Record(const GameEvent& event) { return WriteLine(FormatEvent(event)); }

bool ScriptRecorder::WaitUntilWritable()
{
    pollfd wanted{m_fd.get(), POLLOUT, 0};
    for (;;) {
        const int ready = ::poll(&wanted, 1, kPipeWaitMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready > 0 && (wanted.revents & POLLOUT) != 0;
    }
}

bool ScriptRecorder::WriteLine(const std::string& line)
{
    if (!IsOpen()) {
        return false;
    }
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(m_fd.get(), text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0 && errno == EAGAIN && WaitUntilWritable()) {
            continue;
        }
        if (wrote <= 0) {
            const int code = wrote < 0 ? errno : EIO;
            if (code == EAGAIN) {
                Fail(code, std::string(platform::Tr(ZT_TEXT("zaptile3", "读它的程序不再读了"))));
            } else if (code == EPIPE) {
                Fail(code, std::string(platform::Tr(ZT_TEXT("zaptile3", "读它的程序已经退出"))));
            } else {
                Fail(code,
                    wrote < 0 ? platform::DescribeSystemError(code)
                              : std::string(platform::Tr(ZT_TEXT("zaptile3", "什么也写不进去"))));
            }
            // Half a line would make the whole script unreadable; without it, the script
            // replays everything before this event.
            if (done > 0 && ::ftruncate(m_fd.get(), m_written) != 0) {
                m_error += platform::Tr(ZT_TEXT("zaptile3", "（最后半行也没能撤回）"));
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    m_written += static_cast<long long>(text.size());
    return true;
}

bool ScriptRecorder::Finish()
{
    if (!m_fd.IsOpen()) {
        return m_error.empty();
    }
    struct stat info { };
    // Only a file has anything to flush to a disk; a pipe or a terminal has not.
    const bool file = ::fstat(m_fd.get(), &info) == 0 && S_ISREG(info.st_mode);
    if (file && ::fsync(m_fd.get()) != 0 && m_error.empty()) {
        const int code = errno;
        Fail(code, platform::DescribeSystemError(code));
    }
    if (const int code = m_fd.Close(); code != 0 && m_error.empty()) {
        Fail(code, platform::DescribeSystemError(code));
    }
    return m_error.empty();
}

} // namespace replay
