/*
 * Builds one JSON object in three parts: Head leaves the sounds array open, the caller fills it,
 * and Tail closes both the array and the object. DumpState joins it all in one string, while
 * WriteState reuses one buffer and hands it on whenever it is full enough. Both have to separate
 * and quote the names alike, or the two texts would differ.
 */
#include "replay/StateDump.h"

#include <cstdio>

#include "engine/GameBoard.h"

namespace replay {

namespace {

// A JSON string: quotes, backslashes and control characters escaped; UTF-8 passes as it is.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The name goes out unescaped, so it must need no escaping. `first` drops the separator right
// after an opening brace.
void Field(std::string& out, const char* name, long long value, bool first = false)
{
    if (!first) {
        out += ", ";
    }
    out += "\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

// Everything before the sounds.
std::string Head(const CGameBoard& game)
{
    std::string out = "{";
    Field(out, "running", game.m_bRunning, true);
    Field(out, "paused", game.m_bPaused);
    Field(out, "score", game.m_nScore);
    Field(out, "speed", game.m_nSpeed);
    Field(out, "level_score", game.m_nLevelScore);
    Field(out, "row", game.m_nRow);
    Field(out, "col", game.m_nCol);
    Field(out, "shape", game.m_nShape);
    Field(out, "next", game.m_nNextShape);

    out += ", \"well\":[";
    for (int row = 1; row <= kFieldRows; ++row) {
        std::string cells;
        for (int column = 1; column <= kFieldColumns; ++column) {
            // Rows and columns count from 1; whatever nonzero value a cell holds, it shows as '1'.
            cells += game.m_nWell[row][column] != 0 ? '1' : '0';
        }
        out += (row > 1 ? "," : "") + Quoted(cells);
    }
    out += "]";
    out += ", \"sounds\":[";
    return out;
}

// Everything after the sounds.
std::string Tail(const CGameBoard& game)
{
    std::string out = "]";
    const CGameSettings& s = game.m_settings;
    out += ", \"settings\":{";
    Field(out, "start_speed", s.m_nStartSpeed, true);
    Field(out, "key_down", s.m_nKeyDown);
    Field(out, "key_left", s.m_nKeyLeft);
    Field(out, "key_right", s.m_nKeyRight);
    Field(out, "key_rotate", s.m_nKeyRotate);
    Field(out, "color", s.m_crBlock);
    Field(out, "sound", s.m_bSound);
    out += "}}";
    return out;
}

// How much of the sounds list is gathered before it is handed on.
constexpr std::size_t kPiece = 64 * 1024;

} // namespace

std::string DumpState(const CGameBoard& game, const std::vector<std::string>& sounds)
{
    std::string out = Head(game);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        out += (i > 0 ? "," : "") + Quoted(sounds[i]);
    }
    return out + Tail(game);
}

bool WriteState(const CGameBoard& game, const SoundLog& sounds, const StateWriter& write)
{
    std::string piece = Head(game);
    bool first = true;
    const bool all = sounds.ForEach([&](std::string_view name) {
        if (!first) {
            piece += ',';
        }
        first = false;
        piece += Quoted(name);
        // Tested after a whole name is added, so a name is never split and a piece can run past
        // kPiece by part of one. The head counts towards the first piece.
        if (piece.size() < kPiece) {
            return true;
        }
        const bool written = write(piece);
        // The writer's view points into this buffer, so it is good only until the call returns.
        piece.clear();
        return written;
    });
    // After a failed piece the tail is not tried. With no sounds, this is the only call and
    // carries the whole line.
    return all && write(piece + Tail(game));
}

} // namespace replay
