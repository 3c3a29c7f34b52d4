// Any bytes as a game script: reading never fails in any way but a line error, every event
// read is within the script's limits, and what a recording would write for it reads back as
// the very same event.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "replay/GameScript.h"

namespace {

using fuzz::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const replay::ParsedScript script = replay::ParseScript(in);
    if (script.error) {
        Check(script.error->line >= 1 && !script.error->message.empty(),
            "an error names its line and what is wrong");
    }
    int previousLine = 0;
    for (const replay::GameEvent& event : script.events) {
        Check(event.line > previousLine, "events come in the order of their lines");
        previousLine = event.line;
        Check(event.count >= 1 && event.count <= replay::kMaxCount, "counts within 1..kMaxCount");
        if (event.kind == replay::GameEvent::Kind::Speed) {
            Check(event.values[0] >= 1 && event.values[0] <= 20, "speeds within 1..20");
        }
        const std::string line = replay::FormatEvent(event);
        const replay::ParsedLine again = replay::ParseLine(line, event.line);
        Check(!again.error && again.event && *again.event == event,
            "an event written reads back the same");
    }
    return 0;
}
