#include "replay/EventStream.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace replay {

namespace {

using Fault = ParseError::Fault;

ParseError Unreadable(Fault fault, int systemError, std::uintmax_t limit, int line)
{
    ParseError error;
    error.line = line;
    error.kind = ParseError::Kind::Unreadable;
    error.fault = fault;
    error.systemError = systemError;
    error.limit = limit;
    std::string why;
    switch (fault) {
    case Fault::System:
        why = std::strerror(systemError);
        break;
    case Fault::Directory:
        why = "is a directory";
        break;
    case Fault::NotRegularFile:
        why = "not a regular file";
        break;
    case Fault::TooLarge:
        why = "larger than " + std::to_string(limit) + " bytes";
        break;
    case Fault::None:
        break;
    }
    error.message = "cannot read the script: " + why;
    return error;
}

// Why a file of this kind and size is no script to read; None when it may be one.
Fault Judge(const struct stat& info, std::uintmax_t maxSize)
{
    if (S_ISDIR(info.st_mode)) {
        return Fault::Directory;
    }
    if (!S_ISREG(info.st_mode)) {
        return Fault::NotRegularFile;
    }
    return static_cast<std::uintmax_t>(info.st_size) > maxSize ? Fault::TooLarge : Fault::None;
}

class TextSource final : public ScriptStream::Source {
public:
    explicit TextSource(std::string text) : m_text(std::move(text)) { }
    std::string_view Read(std::optional<ParseError>&) override
    {
        const std::string_view piece = m_given ? std::string_view() : std::string_view(m_text);
        m_given = true;
        return piece;
    }

private:
    std::string m_text;
    bool m_given = false;
};

// An open regular file, read a buffer at a time and closed when it goes.
class FileSource final : public ScriptStream::Source {
public:
    FileSource(int fd, std::uintmax_t maxSize) : m_fd(fd), m_maxSize(maxSize) { }
    ~FileSource() override { ::close(m_fd); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::string_view Read(std::optional<ParseError>& error) override
    {
        for (;;) {
            const ssize_t got = ::read(m_fd, m_buffer.data(), m_buffer.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = Unreadable(Fault::System, errno, 0, 0);
                return {};
            }
            // The file may grow while it is read; the limit holds all the same.
            m_read += static_cast<std::uintmax_t>(got);
            if (m_read > m_maxSize) {
                error = Unreadable(Fault::TooLarge, 0, m_maxSize, 0);
                return {};
            }
            return {m_buffer.data(), static_cast<std::size_t>(got)};
        }
    }

private:
    int m_fd;
    std::uintmax_t m_maxSize;
    std::uintmax_t m_read = 0;
    std::array<char, 64 * 1024> m_buffer{};
};

} // namespace

std::optional<GameEvent> EventList::Next()
{
    if (m_next >= m_events.size()) {
        return std::nullopt;
    }
    return m_events[m_next++];
}

std::unique_ptr<ScriptStream> ScriptStream::OpenFile(
    const std::string& path, std::uintmax_t maxSize)
{
    std::unique_ptr<ScriptStream> stream(new ScriptStream(nullptr));
    auto refuse = [&stream](Fault fault, int systemError, std::uintmax_t limit) {
        stream->m_error = Unreadable(fault, systemError, limit, 0);
        stream->m_ended = true;
        return std::move(stream);
    };
    // By name first: opening some devices has effects of its own.
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        return refuse(Fault::System, errno, 0);
    }
    if (const Fault fault = Judge(info, maxSize); fault != Fault::None) {
        return refuse(fault, 0, maxSize);
    }
    // Never waits (a pipe swapped in behind the name cannot block) and never takes a
    // terminal as the program's own.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return refuse(Fault::System, errno, 0);
    }
    stream->m_source = std::make_unique<FileSource>(fd, maxSize);
    if (::fstat(fd, &info) != 0) {
        return refuse(Fault::System, errno, 0);
    }
    if (const Fault fault = Judge(info, maxSize); fault != Fault::None) {
        return refuse(fault, 0, maxSize);
    }
    return stream;
}

std::unique_ptr<ScriptStream> ScriptStream::FromText(std::string text)
{
    return std::unique_ptr<ScriptStream>(
        new ScriptStream(std::make_unique<TextSource>(std::move(text))));
}

ScriptStream::~ScriptStream() = default;

std::optional<std::string_view> ScriptStream::NextLine()
{
    m_partial.clear();
    bool partial = false;
    const auto tooLong = [this](std::size_t length) {
        if (length <= kMaxLineLength) {
            return false;
        }
        ParseError error;
        error.line = m_line + 1;
        error.kind = ParseError::Kind::LineTooLong;
        error.limit = kMaxLineLength;
        error.message = "line longer than " + std::to_string(kMaxLineLength) + " bytes";
        m_error = std::move(error);
        m_ended = true;
        return true;
    };
    while (!m_ended) {
        if (m_piece.empty()) {
            m_piece = m_source->Read(m_error);
            if (m_error) {
                m_error->line = m_line + 1;
                m_ended = true;
                return std::nullopt;
            }
            if (m_piece.empty()) {
                // The last line need not end with a line break.
                m_ended = true;
                return partial ? std::optional<std::string_view>(m_partial) : std::nullopt;
            }
        }
        const std::size_t end = m_piece.find('\n');
        const std::string_view head = m_piece.substr(0, end);
        m_piece.remove_prefix(end == std::string_view::npos ? m_piece.size() : end + 1);
        if (end != std::string_view::npos && !partial) {
            return tooLong(head.size()) ? std::nullopt : std::optional(head);
        }
        m_partial += head;
        partial = true;
        if (tooLong(m_partial.size())) {
            return std::nullopt;
        }
        if (end != std::string_view::npos) {
            return std::string_view(m_partial);
        }
    }
    return std::nullopt;
}

std::optional<GameEvent> ScriptStream::Next()
{
    while (const std::optional<std::string_view> line = NextLine()) {
        ParsedLine parsed = ParseLine(*line, ++m_line);
        if (parsed.error) {
            m_error = std::move(parsed.error);
            m_ended = true;
            return std::nullopt;
        }
        if (parsed.event) {
            return parsed.event;
        }
    }
    return std::nullopt;
}

} // namespace replay
