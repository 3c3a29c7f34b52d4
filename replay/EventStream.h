#pragma once

// A game's events one at a time, as they are read: a replay plays each event as it comes, so
// that neither the script nor its events are ever held whole, however long the game.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "replay/GameScript.h"

namespace replay {

class EventStream {
public:
    virtual ~EventStream() = default;

    // The next event; nothing at the end, or at the first line that is wrong or cannot be
    // read, which Error() then tells.
    virtual std::optional<GameEvent> Next() = 0;
    const std::optional<ParseError>& Error() const { return m_error; }

    // Ends the stream with an error found by whoever plays its events: Next answers nothing
    // from then on, and Error() tells this error.
    void Refuse(ParseError error) { m_error = std::move(error); }

protected:
    std::optional<ParseError> m_error;
};

// Events already in memory.
class EventList final : public EventStream {
public:
    explicit EventList(std::vector<GameEvent> events) : m_events(std::move(events)) { }
    std::optional<GameEvent> Next() override;

private:
    std::vector<GameEvent> m_events;
    std::size_t m_next = 0;
};

// A script is text of a few bytes an event; a file larger than this is not one.
inline constexpr std::uintmax_t kMaxScriptSize = 256 * 1024 * 1024;
// No line a recording writes comes near this; a longer one is no script line.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

// A script's lines read as they are needed, from a file or from text in memory; only the
// line being read is held besides a read buffer.
class ScriptStream final : public EventStream {
public:
    // The script in a file, opened as a file the player names is: without blocking, only a
    // regular file, refused by name before it is opened, and read only up to maxSize bytes.
    // What keeps it from being read is the first thing Next() tells, as an error at line 0.
    static std::unique_ptr<ScriptStream> OpenFile(
        const std::string& path, std::uintmax_t maxSize = kMaxScriptSize);
    static std::unique_ptr<ScriptStream> FromText(std::string text);

    ~ScriptStream() override;
    ScriptStream(const ScriptStream&) = delete;
    ScriptStream& operator=(const ScriptStream&) = delete;

    std::optional<GameEvent> Next() override;

    // Where the bytes come from: each call gives the next piece, empty at the end; a piece
    // stays valid until the next call.
    class Source {
    public:
        virtual ~Source() = default;
        virtual std::string_view Read(std::optional<ParseError>& error) = 0;
    };

private:
    explicit ScriptStream(std::unique_ptr<Source> source) : m_source(std::move(source)) { }
    // The next whole line, without its end; nothing at the end or on an error.
    std::optional<std::string_view> NextLine();

    std::unique_ptr<Source> m_source;
    std::string_view m_piece; // what is left of the last piece read
    std::string m_partial;    // a line that runs over the end of a piece
    bool m_ended = false;
    int m_line = 0;
};

} // namespace replay
