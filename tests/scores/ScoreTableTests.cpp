// The ten best games: who gets in, in which place, and the table's file.

#include <gtest/gtest.h>

#include <string>

#include "scores/ScoreTable.h"

namespace {

using scores::ScoreEntry;
using scores::ScoreTable;

// One day in seconds. The tests add multiples of it to kSomeTime so that games with equal scores
// still differ in date.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSomeTime = 1'800'000'000; // 2027-01-15

// Everything but name, score and date is fixed, and the script name is built from date and score.
// The broken-file test searches for these very values in the written text, such as "120 9 8" and
// "game-1800000000-120.zts", so changing them here means changing them there.
ScoreEntry Entry(const std::string& name, int score, std::int64_t when)
{
    ScoreEntry e;
    e.name = name;
    e.score = score;
    e.speed = 9;
    e.startSpeed = 8;
    e.when = when;
    e.lengthMs = 61'500;
    e.firstEvent = 3;
    e.scriptFile = "game-" + std::to_string(when) + "-" + std::to_string(score) + ".zts";
    return e;
}

std::vector<std::string> Names(const ScoreTable& table)
{
    std::vector<std::string> names;
    for (const ScoreEntry& e : table.Entries()) {
        names.push_back(e.name);
    }
    return names;
}

// Ten games of 100 to 1000 points, entered in a shuffled order.
ScoreTable FullTable()
{
    ScoreTable table;
    // The date is shifted by the score, so the 1000 point game is the latest and the 100 point
    // game the earliest. No two scores tie, which leaves the score alone to decide the order.
    for (int score : {300, 1000, 100, 700, 500, 200, 900, 600, 800, 400}) {
        EXPECT_TRUE(table.Insert(Entry("p" + std::to_string(score), score, kSomeTime + score)));
    }
    return table;
}

TEST(ScoreTable, KeepsTenInOrderOfScore)
{
    const ScoreTable table = FullTable();
    ASSERT_EQ(table.Entries().size(), scores::kTableSize);
    for (std::size_t i = 0; i < table.Entries().size(); ++i) {
        // Index 0 must hold 1000 and index 9 must hold 100, whatever order the games were entered
        // in.
        EXPECT_EQ(table.Entries()[i].score, 1000 - 100 * static_cast<int>(i));
    }
}

TEST(ScoreTable, AnEleventhLowerOrEqualScoreIsNotEntered)
{
    ScoreTable table = FullTable();
    // A copy taken before the refused insertions, to show that a refusal changes nothing in the
    // table.
    const ScoreTable before = table;
    // 100 equals the last place, but a later game ranks after an earlier one of its score.
    for (int score : {0, 99, 100}) {
        SCOPED_TRACE(score);
        EXPECT_FALSE(table.RankFor(score, kSomeTime + kDay));
        EXPECT_FALSE(table.Insert(Entry("late", score, kSomeTime + kDay)));
        EXPECT_EQ(table, before);
    }
}

TEST(ScoreTable, AHigherScorePushesTheLastOneOff)
{
    ScoreTable table = FullTable();
    const auto insertion = table.Insert(Entry("new", 550, kSomeTime + kDay));
    ASSERT_TRUE(insertion);
    // Ranks count from one: 1000, 900, 800, 700 and 600 stay ahead of 550, so it ranks sixth and
    // sits at index 5 below.
    EXPECT_EQ(insertion->rank, 6u);
    // Insert hands back the entries it pushed out, so that a caller can still learn which scripts
    // they named.
    ASSERT_EQ(insertion->dropped.size(), 1u);
    EXPECT_EQ(insertion->dropped[0].name, "p100");
    EXPECT_EQ(table.Entries().size(), scores::kTableSize);
    EXPECT_EQ(table.Entries()[5].name, "new");
}

TEST(ScoreTable, TiesAreOrderedByDateEarlierFirst)
{
    ScoreTable table;
    // Entered out of date order, so that insertion order cannot pass for date order among the
    // three games of 500.
    table.Insert(Entry("second", 500, kSomeTime + 2 * kDay));
    table.Insert(Entry("first", 500, kSomeTime));
    table.Insert(Entry("third", 500, kSomeTime + 3 * kDay));
    table.Insert(Entry("best", 600, kSomeTime + 4 * kDay));
    EXPECT_EQ(Names(table), (std::vector<std::string>{"best", "first", "second", "third"}));
    // One game of 600 and three earlier ones of 500 come first, which gives 5. Asking for a rank
    // enters nothing: the comparison with four entries below would fail otherwise.
    EXPECT_EQ(table.RankFor(500, kSomeTime + 5 * kDay), 5u);

    // A file written in another order is read back in rank order.
    const ScoreTable reordered = ScoreTable::FromEntries(
        {Entry("third", 500, kSomeTime + 3 * kDay), Entry("first", 500, kSomeTime),
            Entry("best", 600, kSomeTime + 4 * kDay), Entry("second", 500, kSomeTime + 2 * kDay)});
    EXPECT_EQ(reordered, table);
}

TEST(ScoreTable, AnEmptyTableTakesEvenANoughtAndOffersTheNewestName)
{
    ScoreTable table;
    EXPECT_FALSE(table.NewestName());
    // RankFor only answers here; the table is still empty when "old" is inserted on the next line.
    EXPECT_EQ(table.RankFor(0, kSomeTime), 1u);
    table.Insert(Entry("old", 900, kSomeTime));
    table.Insert(Entry("recent", 10, kSomeTime + kDay));
    // Newest goes by date, not by place: "recent" ranks second with 10 points but was played a day
    // after "old".
    EXPECT_EQ(table.NewestName(), "recent");
}

TEST(ScoreTable, FileRoundTripsEveryField)
{
    ScoreTable table = FullTable();
    // Spaces and characters beyond ASCII must survive in a name, which is the last field of its
    // line. Being a day older than p1000, this entry takes first place in the tie and pushes p100
    // off the full table.
    table.Insert(Entry("张三 the Great", 1000, kSomeTime - kDay));
    ScoreEntry hinted = Entry("李四", 950, kSomeTime);
    hinted.hinted = true;
    // 950 ranks third, behind the two games of 1000, and pushes p200 off. It is the one marked
    // entry, so the comparison below also covers the hint mark.
    table.Insert(hinted);
    const scores::ParsedTable parsed = scores::ParseTable(scores::FormatTable(table));
    ASSERT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
    EXPECT_EQ(parsed.table, table);
    EXPECT_EQ(scores::ParseTable(scores::FormatTable(ScoreTable{})).table, ScoreTable{});
}

TEST(ScoreTable, BrokenFilesAreRefusedWithTheLine)
{
    ScoreTable table;
    table.Insert(Entry("ann", 120, kSomeTime));
    table.Insert(Entry("bob", 90, kSomeTime));
    const std::string good = scores::FormatTable(table);
    // Edits a copy of the good text at the first match only, which for text shared by both entries
    // is ann's line, as 120 ranks above 90. If the format changes and the text is not found,
    // replace throws std::out_of_range, so a case cannot quietly test an unedited table.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each text differs from a good table in one way or is no table at all. Cutting three
    // characters leaves "end" without its count, and the binary case gives its length of 4 because
    // its first byte is a NUL, which would otherwise end the string.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut inside a line", good.substr(0, good.size() - 3)},
        {"cut before the end line", good.substr(0, good.find("end "))},
        {"cut after an entry line", good.substr(0, good.find("entry 90"))},
        {"not a table", "hello\n"},
        {"binary", std::string("\0\x01\x02\n", 4)},
        {"wrong count", replaced("end 2", "end 3")},
        {"speed out of range", replaced("120 9 8", "120 21 8")},
        {"bad date", replaced("2027-01-15", "2027-02-31")},
        {"a length no game lasts", replaced("Z 61500 ", "Z 9223372036854775807 ")},
        {"script outside the folder", replaced("game-1800000000-120.zts", "../../etc/passwd")},
        {"hidden script", replaced("game-1800000000-120.zts", ".profile")},
        {"no name", replaced(" ann\n", "\n")},
        {"control in the name", replaced(" ann\n", " a\x07nn\n")},
        {"invalid UTF-8 in the name", replaced(" ann\n", " a\xff\n")},
        {"unknown line", replaced("end 2", "bonus 5\nend 2")},
        {"text after the end", good + "entry 1 1 1 2027-01-15T00:00:00Z 0 0 x.zts x\n"},
        {"hint mark before any entry", replaced("entry 120", "#+hint\nentry 120")},
        {"hint mark under the end line", good + "#+hint\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const scores::ParsedTable parsed = scores::ParseTable(c.text);
        ASSERT_TRUE(parsed.error);
        EXPECT_FALSE(parsed.error->message.empty());
        // No entries are handed over with an error, even where the entry lines themselves were
        // good, as with the wrong count.
        EXPECT_TRUE(parsed.table.Empty());
    }
    // The unedited text reads without error, so the refusals of the edited texts come from the
    // edits.
    EXPECT_FALSE(scores::ParseTable(good).error);
}

// The lines a reader that skips every comment sees.
std::string Uncommented(const std::string& text)
{
    std::string kept;
    std::size_t start = 0;
    // Takes one line at a time with its newline; text after the last newline is dropped. "# x\nend
    // 2\n" gives "end 2\n": the first line ends at 3 and is skipped, the second runs from 4 to 9
    // and is kept.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        if (text[start] != '#') {
            kept += text.substr(start, end - start + 1);
        }
    }
    return kept;
}

// A table written before games were marked for the hint reads unchanged, unmarked; a marked
// table is, to a reader that takes the mark for a comment, the same table unmarked.
TEST(ScoreTable, TheHintMarkReadsBothWays)
{
    const std::string before = "# zaptile3 best scores\n"
                               "zaptile3-scores 1\n"
                               "entry 340 9 8 2027-01-15T08:00:00Z 61500 3 a.zts ann\n"
                               "entry 120 2 1 2027-01-14T08:00:00Z 1000 0 b.zts bob\n"
                               "end 2\n";
    const scores::ParsedTable old = scores::ParseTable(before);
    ASSERT_FALSE(old.error) << old.error->message;
    ASSERT_EQ(old.table.Entries().size(), 2u);
    EXPECT_FALSE(old.table.Entries()[0].hinted);
    EXPECT_FALSE(old.table.Entries()[1].hinted);
    // Both sides are stripped, since only the lines that are not comments have to match.
    EXPECT_EQ(Uncommented(scores::FormatTable(old.table)), Uncommented(before));

    ScoreTable marked;
    ScoreTable unmarked;
    for (const bool hinted : {true, false, true}) {
        // The table's size before insertion sets score and date, giving 100, 110 and 120 a second
        // apart. Ranking reverses them, so the written order is helped, alone, helped.
        ScoreEntry e = Entry(hinted ? "helped" : "alone", 100 + 10 * marked.Entries().size(),
            kSomeTime + static_cast<std::int64_t>(marked.Entries().size()));
        // Inserted before the mark is set, so the two tables differ in nothing but the marks.
        unmarked.Insert(e);
        e.hinted = hinted;
        marked.Insert(e);
    }
    const std::string text = scores::FormatTable(marked);
    // The mark belongs to the entry line above it and stands directly below that line when
    // written.
    EXPECT_NE(text.find(" helped\n#+hint\n"), std::string::npos) << text;
    EXPECT_EQ(Uncommented(text), Uncommented(scores::FormatTable(unmarked)));
    EXPECT_EQ(scores::ParseTable(text).table, marked);

    // Comments between an entry and its mark, and notes this version does not know.
    std::string noted = text;
    // The 7 characters replaced are the first mark with its newline, the one for the game of 120.
    // The added lines must neither be refused nor part the mark from its entry.
    noted.replace(noted.find("#+hint\n"), 7, "# a comment\n#+later 3\n#+hint\n");
    EXPECT_EQ(scores::ParseTable(noted).table, marked) << noted;
}

TEST(ScoreTable, NamesAreCleanedToOneShortLine)
{
    EXPECT_EQ(scores::CleanName("  Ann  "), "Ann");
    // Tab and newline become spaces, while the control character at the end leaves nothing behind.
    EXPECT_EQ(scores::CleanName("a\tb\nc\x01"), "a b c");
    // Neither byte can occur in UTF-8, so nothing is left and the name comes out empty.
    EXPECT_EQ(scores::CleanName("\xff\xfe"), "");
    EXPECT_EQ(scores::CleanName("张三"), "张三");
    const std::string longName(40, 'x');
    EXPECT_EQ(scores::CleanName(longName), std::string(scores::kMaxNameLength, 'x'));
    // Characters are counted, not bytes: 40 Chinese characters keep 32 whole ones.
    std::string chinese;
    for (int i = 0; i < 40; ++i) {
        chinese += "张";
    }
    // This character takes three bytes in UTF-8, so the size in bytes is three times the limit; a
    // cut inside a character would give another number.
    EXPECT_EQ(scores::CleanName(chinese).size(), scores::kMaxNameLength * 3);
}

TEST(ScoreTable, TimesRoundTripInUtc)
{
    // The epoch itself, the leap day of a century year divisible by 400, and a time past what a
    // signed 32-bit count of seconds can hold.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {1'800'000'000, "2027-01-15T08:00:00Z"},
        {4'102'444'799, "2099-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scores::FormatTime(c.seconds), c.text);
        EXPECT_EQ(scores::ParseTime(c.text), c.seconds);
    }
    // In turn: a space in place of the T, a thirteenth month, 29 February outside a leap year,
    // hour 24, no closing Z, and no text.
    for (const char* bad : {"2027-01-15 08:00:00Z", "2027-13-01T00:00:00Z", "2026-02-29T00:00:00Z",
             "2027-01-15T24:00:00Z", "2027-01-15T08:00:00", ""}) {
        EXPECT_FALSE(scores::ParseTime(bad)) << bad;
    }
}

} // namespace
