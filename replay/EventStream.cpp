/*
 * Turns script bytes into events one at a time. ScriptStream::Next takes lines from NextLine and
 * hands them to ParseLine until an event or an error comes out; NextLine cuts them from the pieces
 * its Source reads, either one whole text or successive buffers of a file. An error from reading
 * or parsing is kept in m_error and ends the stream for good. Lines and pieces are views, so a
 * line must be used before the next one is asked for.
 */
#include "replay/EventStream.h"

#include <array>
#include <cerrno>
#include <utility>

#include <unistd.h>

namespace replay {

namespace {

using platform::ReadFailure;

ParseError Unreadable(const ReadFailure& failure, std::uintmax_t limit, int line)
{
    ParseError error;
    error.line = line;
    error.kind = ParseError::Kind::Unreadable;
    error.failure = failure;
    error.limit = limit;
    error.message = "cannot read the script: " + platform::DescribeReadFailure(failure, limit);
    return error;
}

class TextSource final : public ScriptStream::Source {
public:
    explicit TextSource(std::string text) : m_text(std::move(text)) { }
    std::string_view Read(std::optional<ParseError>&) override
    {
        // The whole text is one piece; the second call gives the empty piece that means the end.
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
    FileSource(platform::UniqueFd fd, std::uintmax_t maxSize)
        : m_fd(std::move(fd)), m_maxSize(maxSize)
    { }

    std::string_view Read(std::optional<ParseError>& error) override
    {
        for (;;) {
            const ssize_t got = ::read(m_fd.get(), m_buffer.data(), m_buffer.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                // A source does not count lines; NextLine replaces the 0 with the line it was
                // reading.
                error = Unreadable({ReadFailure::Kind::System, errno}, 0, 0);
                return {};
            }
            // The file may grow while it is read; the limit holds all the same.
            m_read += static_cast<std::uintmax_t>(got);
            // Exactly m_maxSize bytes still pass; one more drops the whole piece, even the lines
            // in it that lie below the limit.
            if (m_read > m_maxSize) {
                error = Unreadable({ReadFailure::Kind::TooLarge, 0}, m_maxSize, 0);
                return {};
            }
            return {m_buffer.data(), static_cast<std::size_t>(got)};
        }
    }

private:
    platform::UniqueFd m_fd;
    std::uintmax_t m_maxSize;
    std::uintmax_t m_read = 0;
    std::array<char, 64 * 1024> m_buffer{};
};

} // namespace

std::optional<GameEvent> EventList::Next()
{
    if (m_error || m_next >= m_events.size()) {
        return std::nullopt;
    }
    return m_events[m_next++];
}

std::unique_ptr<ScriptStream> ScriptStream::OpenFile(
    const std::string& path, std::uintmax_t maxSize)
{
    // Opened as any file the player names: never waiting on a pipe, only a regular file.
    ReadFailure failure;
    platform::UniqueFd file = platform::OpenRegularFile(path, maxSize, failure);
    if (!file.IsOpen()) {
        std::unique_ptr<ScriptStream> stream(new ScriptStream(nullptr));
        // This stream has a null source, so the error must be in place before Next is called,
        // which then returns without reaching m_source->Read.
        stream->m_error = Unreadable(failure, maxSize, 0);
        stream->m_ended = true;
        return stream;
    }
    return std::unique_ptr<ScriptStream>(
        new ScriptStream(std::make_unique<FileSource>(std::move(file), maxSize)));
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
            // Read may overwrite the buffer behind m_piece, so it is called only once all of that
            // piece is used or copied to m_partial.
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
        // A line that lies whole in the piece is returned as a view of it, without a copy.
        // Otherwise its parts gather in m_partial: "tick 1" at the end of one piece and "2\n" at
        // the start of the next give "tick 12".
        if (end != std::string_view::npos && !partial) {
            return tooLong(head.size()) ? std::nullopt : std::optional(head);
        }
        m_partial += head;
        partial = true;
        // Checked after each part, so a file without line breaks is given up early instead of
        // filling memory.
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
    if (m_error) {
        return std::nullopt;
    }
    while (const std::optional<std::string_view> line = NextLine()) {
        // Blank and comment lines count too, so m_line matches the script; inside NextLine the
        // line being read is therefore m_line + 1.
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
