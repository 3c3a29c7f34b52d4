#pragma once

#include <string>

#include "platform/UniqueFd.h"
#include "replay/GameScript.h"

namespace replay {

// Writes every event the window handles to a script, a line each, as it happens: a game cut
// short still leaves everything up to its last event on disk. Each line goes to the file in
// one write, unbuffered. Once a write fails (a full disk, a file size limit) the recording
// stops for good and the file is cut back to its last whole line, so that it still replays:
// exactly the game up to the event that could not be written.
//
// The file may be a pipe: it is opened without waiting, so a pipe that nobody reads is an
// error at once rather than a program that hangs before its window, and a reader that
// stops reading holds the game up for a few seconds at most before the recording stops.
class ScriptRecorder {
public:
    // Creates (or empties) the file and writes its heading. IsOpen tells whether that worked;
    // Error tells why not.
    explicit ScriptRecorder(const std::string& path);
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    bool IsOpen() const { return m_fd.IsOpen() && m_error.empty(); }
    // False once the recording is incomplete: this event, and every later one, is missing.
    bool Record(const GameEvent& event);
    // Flushes the recording to the disk and closes it; false, with why in Error, when the
    // end of it may not have reached the disk. Nothing more is recorded after it.
    bool Finish();
    // Why the file could not be created or the recording stopped, in the player's language;
    // empty while all is well.
    const std::string& Error() const { return m_error; }
    // The system's error number behind Error, 0 when it has none.
    int ErrorCode() const { return m_errorCode; }

private:
    bool WriteLine(const std::string& line);
    // Waits a while for a pipe to take more; false when it never does.
    bool WaitUntilWritable();
    void Fail(int code, std::string why);

    platform::UniqueFd m_fd;
    long long m_written = 0; // bytes of whole lines on disk
    std::string m_error;
    int m_errorCode = 0;
};

} // namespace replay
