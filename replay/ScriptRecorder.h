#pragma once

#include <fstream>
#include <string>

#include "GameScript.h"

namespace replay {

// Writes every event the window handles to a script, a line each, as it happens: a game cut
// short still leaves everything up to its last event on disk.
class ScriptRecorder {
public:
    // Creates (or empties) the file. IsOpen tells whether that worked.
    explicit ScriptRecorder(const std::string& path);

    bool IsOpen() const { return m_out.is_open() && m_out.good(); }
    void Record(const GameEvent& event);

private:
    std::ofstream m_out;
};

} // namespace replay
