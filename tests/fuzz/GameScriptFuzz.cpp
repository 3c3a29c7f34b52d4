// Any bytes as a game script: reading never fails in any way but a line error, every event
// read is within the script's limits, what a recording would write for it reads back as the
// very same event, reading it a line at a time gives the same events and error as reading it
// whole, and no message lets a control byte through.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "replay/EventStream.h"
#include "replay/GameScript.h"

namespace {

using fuzz::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const replay::ParsedScript script = replay::ParseScript(in);
    if (script.error) {
        Check(script.error->line >= 1 && !script.error->message.empty(),
            "an error names its line and what is wrong");
        for (const char c : script.error->message) {
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
                "a message shows no control byte");
        }
    }
    const auto stream = replay::ScriptStream::FromText(text);
    std::size_t read = 0;
    while (const std::optional<replay::GameEvent> event = stream->Next()) {
        Check(read < script.events.size() && *event == script.events[read],
            "a script read a line at a time gives the events read whole");
        ++read;
    }
    const bool tooLong
        = stream->Error() && stream->Error()->kind == replay::ParseError::Kind::LineTooLong;
    if (!tooLong) {
        Check(read == script.events.size(), "a script read a line at a time gives every event");
        Check(stream->Error().has_value() == script.error.has_value()
                && (!script.error
                    || (stream->Error()->line == script.error->line
                        && stream->Error()->message == script.error->message)),
            "a script read a line at a time stops at the same error");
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
