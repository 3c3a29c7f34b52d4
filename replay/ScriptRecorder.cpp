#include "ScriptRecorder.h"

namespace replay {

ScriptRecorder::ScriptRecorder(const std::string& path) : m_out(path, std::ios::out | std::ios::trunc)
{
    if (m_out) {
        m_out << "# zaptile3 game script: replay it with zaptile3 --replay FILE\n" << std::flush;
    }
}

void ScriptRecorder::Record(const GameEvent& event) { m_out << FormatEvent(event) << '\n' << std::flush; }

} // namespace replay
