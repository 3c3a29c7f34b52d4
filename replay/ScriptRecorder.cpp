#include "replay/ScriptRecorder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace replay {

ScriptRecorder::ScriptRecorder(const std::string& path)
{
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_error = std::strerror(errno);
        return;
    }
    WriteLine("# zaptile3 game script: replay it with zaptile3 --replay FILE");
}

ScriptRecorder::~ScriptRecorder()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool ScriptRecorder::Record(const GameEvent& event) { return WriteLine(FormatEvent(event)); }

bool ScriptRecorder::WriteLine(const std::string& line)
{
    if (!IsOpen()) {
        return false;
    }
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(m_fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            m_error = wrote < 0 ? std::strerror(errno) : "nothing could be written";
            // Half a line would make the whole script unreadable; without it, the script
            // replays everything before this event.
            if (done > 0 && ::ftruncate(m_fd, m_written) != 0) {
                m_error += " (and the last line could not be taken back)";
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    m_written += static_cast<long long>(text.size());
    return true;
}

} // namespace replay
