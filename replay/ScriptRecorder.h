#pragma once

#include <string>

#include "replay/GameScript.h"

namespace replay {

// Writes every event the window handles to a script, a line each, as it happens: a game cut
// short still leaves everything up to its last event on disk. Each line goes to the file in
// one write, unbuffered. Once a write fails (a full disk, a file size limit) the recording
// stops for good and the file is cut back to its last whole line, so that it still replays:
// exactly the game up to the event that could not be written.
class ScriptRecorder {
public:
    // Creates (or empties) the file and writes its heading. IsOpen tells whether that worked;
    // Error tells why not.
    explicit ScriptRecorder(const std::string& path);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    bool IsOpen() const { return m_fd >= 0 && m_error.empty(); }
    // False once the recording is incomplete: this event, and every later one, is missing.
    bool Record(const GameEvent& event);
    // Why the file could not be created or the recording stopped; empty while all is well.
    const std::string& Error() const { return m_error; }

private:
    bool WriteLine(const std::string& line);

    int m_fd = -1;
    long long m_written = 0; // bytes of whole lines on disk
    std::string m_error;
};

} // namespace replay
