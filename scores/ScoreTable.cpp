/*
 * Keeps the best games in rank order and turns them into the text of their file and back.
 * RanksBefore is the one ordering behind RankFor, Insert and FromEntries, and the entries must
 * stay sorted by it, because a place is found by binary search. FormatTable writes one line an
 * entry, and ParseTable takes those lines apart in the same order of words, so the two must change
 * together. Parsing is all or nothing: a table comes back only when the first line, each entry and
 * the closing count are right, otherwise an error with an empty table.
 */
#include "scores/ScoreTable.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>

#include "engine/GameRules.h"
#include "platform/Translate.h"
#include "replay/PrintableText.h"
#include "res/ScoreFileTexts.h"
#include "scores/Calendar.h"

namespace scores {

namespace {

namespace files = res::scores::files;

// Compared as a whole line, number included, so a file that starts with any other number is
// refused as not a table.
constexpr std::string_view kMagic = "zaptile3-scores 1";
// A note on the entry above, which versions that know no notes take for a comment.
constexpr std::string_view kHintNote = "#+hint";

// A message with one word of the file in it (a %s in the message); the word is cut short.
std::string WithWord(std::string_view message, std::string_view word)
{
    const std::string pattern(platform::Tr(message));
    const std::string shown(word.substr(0, 40));
    // snprintf stops at 255 bytes and a closing zero, so a long translation is shortened here.
    char text[256];
    std::snprintf(text, sizeof text, pattern.c_str(), shown.c_str());
    return text;
}

// Ranks before: a higher score, or the same score reached earlier.
bool RanksBefore(const ScoreEntry& a, const ScoreEntry& b)
{
    // Two games equal in both score and time rank before each other in neither direction, as the
    // sorting and searching functions require of an ordering.
    return a.score != b.score ? a.score > b.score : a.when < b.when;
}

// Takes a number only if it fills the whole text and lies from low to high, both included.
// from_chars skips no leading blanks, takes no plus sign and reports a value too large for the
// type as an error. It does stop quietly at the first character that does not fit, so the check of
// `end` is what refuses "12x".
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, Number low, Number high)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low
        || value > high) {
        return std::nullopt;
    }
    return value;
}

// The next word of a line, separated by single blanks; the rest stays in `line`.
std::string_view NextWord(std::string_view& line)
{
    // From "500 7 3" this returns "500" and leaves "7 3". Without a blank the whole line is the
    // word and nothing is left; two blanks in a row give an empty word, which ParseNumber refuses.
    const auto blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    return word;
}

} // namespace

std::optional<std::size_t> ScoreTable::RankFor(int score, std::int64_t when) const
{
    ScoreEntry probe;
    probe.score = score;
    probe.when = when;
    // Finds the first entry that the new game ranks before, so a game equal in score and time goes
    // behind those already there. With scores 900, 700 and 500, a later game of 700 lands at index
    // 2, which is rank 3.
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), probe, RanksBefore);
    const auto rank = static_cast<std::size_t>(place - m_entries.begin());
    // In a full table, index 10 means behind all ten. In a shorter one the index after the last
    // entry is still a free place.
    if (rank >= kTableSize) {
        return std::nullopt;
    }
    return rank + 1;
}

std::optional<ScoreTable::Insertion> ScoreTable::Insert(ScoreEntry entry)
{
    const auto rank = RankFor(entry.score, entry.when);
    if (!rank) {
        return std::nullopt;
    }
    Insertion insertion;
    insertion.rank = *rank;
    // Rank counts from 1 and positions from 0. Putting the entry exactly there keeps the order
    // without sorting again.
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(*rank - 1), std::move(entry));
    // A loop, since FromEntries takes any number of entries without cutting them to the limit. The
    // dropped ones go to the caller, lowest rank first.
    while (m_entries.size() > kTableSize) {
        insertion.dropped.push_back(std::move(m_entries.back()));
        m_entries.pop_back();
    }
    return insertion;
}

ScoreTable ScoreTable::FromEntries(std::vector<ScoreEntry> entries)
{
    // Stable, so games equal in score and time keep the order they came in.
    std::stable_sort(entries.begin(), entries.end(), RanksBefore);
    ScoreTable table;
    table.m_entries = std::move(entries);
    return table;
}

std::optional<std::string> ScoreTable::NewestName() const
{
    // Of several games with the same latest time this gives the first, the one ranked highest. An
    // empty table gives end().
    const auto newest = std::max_element(m_entries.begin(), m_entries.end(),
        [](const ScoreEntry& a, const ScoreEntry& b) { return a.when < b.when; });
    if (newest == m_entries.end()) {
        return std::nullopt;
    }
    return newest->name;
}

std::string CleanName(std::string_view raw)
{
    std::string name;
    std::size_t characters = 0;
    // Counts characters for the limit but moves on by bytes, so the step is taken inside the loop.
    for (std::size_t i = 0; i < raw.size() && characters < kMaxNameLength;) {
        char32_t point = 0;
        const std::size_t length = replay::Utf8Sequence(raw.substr(i), point);
        if (length == 0) {
            // Only one byte is skipped, so that a valid character right after a broken sequence is
            // still found.
            ++i;
            continue;
        }
        if (replay::IsControlCharacter(point)) {
            // A tab or line break becomes a blank; other controls go.
            if (raw[i] == '\t' || raw[i] == '\n' || raw[i] == '\r') {
                name += ' ';
                ++characters;
            }
        } else {
            name.append(raw.substr(i, length));
            ++characters;
        }
        i += length;
    }
    // Trimming comes after the limit, so leading blanks use up places: 31 blanks and "Ann" leave
    // just "A". A name cleaned once comes through a second cleaning unchanged, which ParseTable
    // relies on.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// The names let through hold no blank, so one stays a single word in the table's line, and no
// slash. Plain ranges are compared because isalnum would depend on the locale.
bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '.' || c == '-' || c == '_';
    });
}

std::string FormatTime(std::int64_t secondsSinceEpoch)
{
    const CivilTime time = UtcTime(secondsSinceEpoch);
    char text[48];
    // The zero padding gives each field a fixed width: a year of four digits makes the 20
    // characters that ParseTime looks for at fixed places.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
        static_cast<int>(time.date.year()), static_cast<unsigned>(time.date.month()),
        static_cast<unsigned>(time.date.day()), static_cast<int>(time.time.hours().count()),
        static_cast<int>(time.time.minutes().count()),
        static_cast<int>(time.time.seconds().count()));
    return text;
}

std::optional<std::int64_t> ParseTime(std::string_view text)
{
    using namespace std::chrono;
    // Exactly YYYY-MM-DDTHH:MM:SSZ.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':'
        || text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    // The separators were checked above, so the fields can be cut out by position. Starting at
    // 1970 keeps the result from falling below zero, and a leap second written as 60 is refused.
    const auto y = ParseNumber<int>(text.substr(0, 4), 1970, 9999);
    const auto m = ParseNumber<unsigned>(text.substr(5, 2), 1, 12);
    const auto d = ParseNumber<unsigned>(text.substr(8, 2), 1, 31);
    const auto hour = ParseNumber<int>(text.substr(11, 2), 0, 23);
    const auto minute = ParseNumber<int>(text.substr(14, 2), 0, 59);
    const auto second = ParseNumber<int>(text.substr(17, 2), 0, 59);
    if (!y || !m || !d || !hour || !minute || !second) {
        return std::nullopt;
    }
    // 31 February and the like are no date.
    const year_month_day date{year{*y}, month{*m}, day{*d}};
    if (!date.ok()) {
        return std::nullopt;
    }
    // Days are counted from 1 January 1970, so 1970-01-02T00:00:05Z gives 86,400 + 5 = 86,405.
    const sys_seconds moment = sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
    return moment.time_since_epoch().count();
}

std::string FormatTable(const ScoreTable& table)
{
    std::string text = "# zaptile3 best scores, best first: score, speed reached, start speed,\n"
                       "# end of the game, its length in ms, where the game begins in its script,\n"
                       "# the script, the name; #+hint under an entry: played with the hint\n"
                       "# shown. Check them with zaptile3 --verify.\n";
    text += kMagic;
    text += '\n';
    for (const ScoreEntry& e : table.Entries()) {
        // The name goes last because it may hold blanks: the reader takes all that is left of the
        // line for it. Cleaning it here keeps a line break in a name from splitting the entry.
        text += "entry " + std::to_string(e.score) + ' ' + std::to_string(e.speed) + ' '
            + std::to_string(e.startSpeed) + ' ' + FormatTime(e.when) + ' '
            + std::to_string(e.lengthMs) + ' ' + std::to_string(e.firstEvent) + ' ' + e.scriptFile
            + ' ' + CleanName(e.name) + '\n';
        // The note must come straight after its entry, before the next one is written, as the
        // reader gives it to the latest entry.
        if (e.hinted) {
            text += kHintNote;
            text += '\n';
        }
    }
    text += "end " + std::to_string(table.Entries().size()) + '\n';
    return text;
}

ParsedTable ParseTable(std::string_view text)
{
    ParsedTable parsed;
    // Sets the error and empties the table in one step, so no caller gets an error along with
    // entries.
    auto fail = [&parsed](int line, std::string message) {
        parsed.table = {};
        parsed.error = TableError{line, std::move(message)};
        return parsed;
    };
    // Most refusals are one of the table's texts, in the player's language.
    auto refuse = [&fail](int line, std::string_view text) {
        return fail(line, std::string(platform::Tr(text)));
    };
    if (text.empty()) {
        return refuse(0, files::kTableEmpty);
    }

    std::vector<ScoreEntry> entries;
    bool sawMagic = false;
    bool sawEnd = false;
    // Whether the last line that was not a note or a comment was an entry, which a note follows.
    bool lastWasEntry = false;
    int number = 0;
    while (!text.empty()) {
        const auto feed = text.find('\n');
        // Text without a closing line feed is a line cut off in the middle. `number` counts the
        // lines finished so far, so the cut one is the next.
        if (feed == std::string_view::npos) {
            return refuse(number + 1, files::kLastLineCut);
        }
        std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed + 1);
        ++number;
        // The hint mark belongs to the entry just above it. Other notes (of a later version)
        // are skipped with the comments, as an older version skips them all.
        if (line == kHintNote) {
            // Comments leave lastWasEntry as it is, so a note still counts after a comment below
            // its entry. It is true only once an entry has been stored, so back() below has one to
            // return.
            if (!lastWasEntry) {
                return refuse(number, files::kNoteWithoutEntry);
            }
            entries.back().hinted = true;
            continue;
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only comments, notes skipped as such and empty lines may follow the end line.
        if (sawEnd) {
            return refuse(number, files::kTextAfterEnd);
        }
        if (!sawMagic) {
            if (line != kMagic) {
                return refuse(number, files::kNotATable);
            }
            sawMagic = true;
            continue;
        }
        const std::string_view keyword = NextWord(line);
        lastWasEntry = keyword == "entry";
        if (keyword == "end") {
            // NextWord has taken the keyword off, so the rest of the line must be the count and
            // nothing else.
            const auto count = ParseNumber<std::size_t>(line, 0, kTableSize);
            if (!count || *count != entries.size()) {
                return refuse(number, files::kEndMiscounts);
            }
            sawEnd = true;
            continue;
        }
        if (keyword != "entry") {
            return fail(number, WithWord(files::kUnknownLine, keyword));
        }
        // Checked before the entry is stored, so the list never grows past ten.
        if (entries.size() == kTableSize) {
            return refuse(number, files::kTooManyEntries);
        }
        ScoreEntry e;
        // Each NextWord shortens `line`, so these reads must stay in the order FormatTable writes.
        // All the numbers are read first and a bad one is refused below, with one message for them
        // all.
        const auto score = ParseNumber<int>(NextWord(line), 0, std::numeric_limits<int>::max());
        const auto speed = ParseNumber<int>(
            NextWord(line), engine::rules::kLowestSpeed, engine::rules::kTopSpeed);
        const auto startSpeed = ParseNumber<int>(
            NextWord(line), engine::rules::kLowestSpeed, engine::rules::kTopSpeed);
        const auto when = ParseTime(NextWord(line));
        const auto length = ParseNumber<std::int64_t>(NextWord(line), 0, kLongestGameMs);
        const auto first
            = ParseNumber<std::size_t>(NextWord(line), 0, std::numeric_limits<std::size_t>::max());
        const std::string_view script = NextWord(line);
        if (!score || !speed || !startSpeed || !when || !length || !first) {
            return refuse(number, files::kEntryNumbers);
        }
        if (!IsPlainFileName(script)) {
            return refuse(number, files::kEntryScriptName);
        }
        // What is left is the name, blanks included. It must already be as CleanName would leave
        // it, so a name that is too long or holds control characters is refused, not quietly
        // changed.
        const std::string name = CleanName(line);
        if (name.empty() || name != line) {
            return refuse(number, files::kEntryName);
        }
        e.score = *score;
        e.speed = *speed;
        e.startSpeed = *startSpeed;
        e.when = *when;
        e.lengthMs = *length;
        e.firstEvent = *first;
        e.scriptFile = std::string(script);
        e.name = name;
        entries.push_back(std::move(e));
    }
    // Reached without the first line when the text holds nothing but comments and empty lines.
    if (!sawMagic) {
        return refuse(0, files::kNotATable);
    }
    if (!sawEnd) {
        return refuse(0, files::kTableCut);
    }
    // Sorted here whatever the order of the lines, because RankFor's search needs it.
    parsed.table = ScoreTable::FromEntries(std::move(entries));
    return parsed;
}

} // namespace scores
