// Any bytes as a best-scores table file: reading never fails in any way but an error that
// names what is wrong and leaves no entries, and a table it reads holds at most ten entries,
// best first, each within the limits the game writes (a plain script name beside the table,
// a clean name, a length a game can last), and is written out as a file that reads back as the
// very same table.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "scores/ScoreTable.h"

namespace {

using fuzz::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const scores::ParsedTable parsed = scores::ParseTable(text);
    if (parsed.error) {
        Check(parsed.error->line >= 0 && !parsed.error->message.empty(),
            "an error says what is wrong");
        Check(parsed.table.Empty(), "a table that does not read has no entries");
        return 0;
    }
    const auto& entries = parsed.table.Entries();
    Check(entries.size() <= scores::kTableSize, "at most ten entries");
    Check(std::is_sorted(entries.begin(), entries.end(),
              [](const scores::ScoreEntry& a, const scores::ScoreEntry& b) {
                  return a.score != b.score ? a.score > b.score : a.when < b.when;
              }),
        "best first, the earlier of two equal scores first");
    for (const scores::ScoreEntry& e : entries) {
        Check(scores::IsPlainFileName(e.scriptFile), "a script is a plain name beside the table");
        Check(!e.name.empty() && scores::CleanName(e.name) == e.name, "a name is clean");
        Check(e.score >= 0 && e.lengthMs >= 0 && e.lengthMs <= scores::kLongestGameMs,
            "numbers within their ranges");
    }
    const scores::ParsedTable again = scores::ParseTable(scores::FormatTable(parsed.table));
    Check(!again.error && again.table == parsed.table, "a table written out reads back the same");
    return 0;
}
