#pragma once

// The ten best games: who played them, how they went, and the script that plays each one
// again. Ranked by score, best first; of two equal scores the earlier game ranks higher.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scores {

inline constexpr std::size_t kTableSize = 10;
// Characters, not bytes: names are UTF-8.
inline constexpr std::size_t kMaxNameLength = 32;
// The longest a game in the table can have lasted: a century. A table that says more was
// damaged or made by hand, and is refused like any other number out of its range; every
// length up to it is shown as it is (in minutes, which an int holds).
inline constexpr std::int64_t kLongestGameMs = 36'525LL * 86'400'000; // 36,525 days

struct ScoreEntry {
    std::string name;
    int score = 0;
    int speed = 0;         // reached by the end
    int startSpeed = 0;    // the game began at
    std::int64_t when = 0; // when the game ended, seconds since 1970 (UTC)
    std::int64_t lengthMs = 0;
    // Where the game itself begins among its script's events: the events before it bring the
    // program to the state the game started from (earlier games of the run, settings).
    std::size_t firstEvent = 0;
    std::string scriptFile; // a plain file name beside the table
    // The hint showed where the computer would put the pieces at some time during the game.
    bool hinted = false;

    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

class ScoreTable {
public:
    const std::vector<ScoreEntry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }

    // The rank (1 for the best) a game with this score ending at `when` would take, or
    // nothing if it would not make the ten.
    std::optional<std::size_t> RankFor(int score, std::int64_t when) const;

    struct Insertion {
        std::size_t rank = 0;
        std::vector<ScoreEntry> dropped; // pushed off the end
    };
    // Enters a game in its place; nothing if it does not make the ten.
    std::optional<Insertion> Insert(ScoreEntry entry);

    // Puts entries read from a file in rank order, whatever order they were written in.
    static ScoreTable FromEntries(std::vector<ScoreEntry> entries);

    // The name of the most recent game in the table, the one a new name starts from.
    std::optional<std::string> NewestName() const;

    friend bool operator==(const ScoreTable&, const ScoreTable&) = default;

private:
    std::vector<ScoreEntry> m_entries;
};

// A name as the table keeps it: one line of at most kMaxNameLength characters, control
// characters and invalid UTF-8 dropped, blanks trimmed. Empty when nothing is left.
std::string CleanName(std::string_view raw);

// A script file name the table may name: letters, digits, '.', '-' and '_', not starting
// with '.', so that a table can only ever point at a file in its own folder.
bool IsPlainFileName(std::string_view name);

// "2026-12-16T05:10:11Z" and back; nothing for text of any other form.
std::string FormatTime(std::int64_t secondsSinceEpoch);
std::optional<std::int64_t> ParseTime(std::string_view text);

// The table as its file holds it, and back:
//
//   zaptile3-scores 1
//   entry SCORE SPEED START-SPEED END LENGTH-MS FIRST-EVENT SCRIPT NAME
//   #+hint                 (the entry above was played with the hint shown)
//   end COUNT
//
// '#' starts a comment line, and "#+" a note on the entry just above it: a version that knows
// no note skips it as a comment, so a table with notes reads in older versions too (which drop
// the notes when they write it again). The file ends with a line that counts the entries, so
// a table cut short is told from a complete one.
std::string FormatTable(const ScoreTable& table);

struct TableError {
    int line = 0; // 0: the file as a whole
    std::string message;
};
struct ParsedTable {
    ScoreTable table;
    std::optional<TableError> error;
};
ParsedTable ParseTable(std::string_view text);

} // namespace scores
