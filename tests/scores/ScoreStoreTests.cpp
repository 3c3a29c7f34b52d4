// The best-scores table on disk as the running game keeps it: games entered and written
// with their scripts, a table that cannot be read moved aside and reported once, and a
// folder that cannot be written reported without losing what was played.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "StoreFiles.h"
#include "TemporaryFolder.h"
#include "replay/EventStream.h"
#include "scores/HallOfFame.h"
#include "scores/ScoreCheck.h"
#include "scores/Store.h"

namespace {

using namespace scores_test;
using scores::HallOfFame;
using scores::Store;

// The events as script lines, whatever lines they were read from.
std::vector<std::string> Lines(const std::vector<replay::GameEvent>& events)
{
    std::vector<std::string> lines;
    for (const replay::GameEvent& event : events) {
        lines.push_back(replay::FormatEvent(event));
    }
    return lines;
}

// The events of a stored game's script, read as the watching reads them; the test fails if
// they do not read.
std::vector<replay::GameEvent> StoredEvents(const HallOfFame& hall, const scores::ScoreEntry& entry)
{
    const HallOfFame::StoredScript script = hall.Script(entry);
    EXPECT_TRUE(script.text || script.path);
    std::unique_ptr<replay::ScriptStream> stream = script.text
        ? replay::ScriptStream::FromText(*script.text)
        : replay::ScriptStream::OpenFile(script.path.value_or(""));
    std::vector<replay::GameEvent> events;
    while (std::optional<replay::GameEvent> event = stream->Next()) {
        events.push_back(*event);
    }
    EXPECT_FALSE(stream->Error()) << stream->Error()->message;
    return events;
}

class HallOfFameTest : public ::testing::Test {
protected:
    fs::path Folder() const { return m_root.Path() / "scores"; }
    fs::path Table() const { return Folder() / "scores.txt"; }

    HallOfFame Make(const fs::path& folder)
    {
        return HallOfFame(
            Store(folder), [this](const std::string& text) { m_told.push_back(text); });
    }

    testing_support::TemporaryFolder m_root{"zaptile3-scores"};
    std::vector<std::string> m_told;
};

TEST_F(HallOfFameTest, EnteredGamesAreWrittenWithTheirScriptsAndReadBack)
{
    HallOfFame hall = Make(Folder());
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(
            hall.Enter(Game(100 + 10 * i, i + 1), "p" + std::to_string(i), kSomeTime + i, 1000))
            << i;
    }
    // The eleventh game pushed the first off: its script went with it.
    EXPECT_FALSE(hall.Enter(Game(5, 1), "late", kSomeTime + 20, 1000));
    EXPECT_TRUE(m_told.empty()) << testing::PrintToString(m_told);
    EXPECT_EQ(FilesIn(Folder(), "*.zts").size(), 10u);

    const Store::Reading reading = Store(Folder()).Read();
    ASSERT_FALSE(reading.problem) << *reading.problem;
    EXPECT_EQ(reading.table, hall.Table());
    ASSERT_EQ(reading.table.Entries().size(), scores::kTableSize);
    const scores::ScoreEntry& best = reading.table.Entries().front();
    EXPECT_EQ(best.name, "p10");
    EXPECT_EQ(best.score, 200);
    EXPECT_EQ(best.firstEvent, 1u);
    // Named for the moment the game ended, in UTC.
    EXPECT_EQ(best.scriptFile, "game-20270115-080010.zts");

    // The script on disk plays the very events of the game.
    EXPECT_EQ(Lines(StoredEvents(Make(Folder()), best)), Lines(Game(200, 11).events));
    // The next name offered is the last one entered.
    EXPECT_EQ(Make(Folder()).DefaultName(), "p10");
}

TEST_F(HallOfFameTest, AnUnreadableTableIsMovedAsideReportedOnceAndBegunAfresh)
{
    const std::pair<const char*, std::string> cases[] = {
        {"corrupt", std::string("\x89PNG\r\n\x1a\n garbage\n")},
        {"empty", std::string()},
        {"truncated",
            std::string("zaptile3-scores 1\nentry 300 9 8 2026-12-16T05:00:00Z 10 0 g.zts ann\n")},
    };
    for (const auto& [what, contents] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        ASSERT_TRUE(Put(Table(), contents));
        m_told.clear();

        HallOfFame hall = Make(Folder());
        EXPECT_TRUE(hall.Table().Empty());
        EXPECT_TRUE(hall.Table().Empty());
        ASSERT_EQ(m_told.size(), 1u);
        EXPECT_NE(m_told[0].find(Table().string()), std::string::npos) << m_told[0];
        const std::vector<std::string> aside = FilesIn(Folder(), "scores.txt.unreadable-*");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(m_told[0].find(aside[0]), std::string::npos) << m_told[0];
        // scores.txt.unreadable-YYYYMMDD-HHMMSS
        EXPECT_EQ(::fnmatch("scores.txt.unreadable-[12][0-9][0-9][0-9][01][0-9][0-3][0-9]-"
                            "[0-2][0-9][0-5][0-9][0-6][0-9]",
                      aside[0].c_str(), 0),
            0)
            << aside[0];
        EXPECT_EQ(Contents(Folder() / aside[0]), contents);
        EXPECT_FALSE(Exists(Table()));

        // The fresh table takes the next game; the old one is left where it was put.
        ASSERT_TRUE(hall.Enter(Game(40, 3), "bo", kSomeTime, 500));
        EXPECT_FALSE(Store(Folder()).Read().problem);
        EXPECT_EQ(Contents(Folder() / aside[0]), contents);
        EXPECT_EQ(m_told.size(), 1u);
    }
}

// A table or a script that is not a regular file of sensible size is refused, and a pipe
// with no writer never holds the game up.
TEST_F(HallOfFameTest, WhatIsNoRegularFileOfBoundedSizeIsRefusedWithoutWaiting)
{
    const auto fifo = [](const fs::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; };
    const auto folder = [](const fs::path& path) { return fs::create_directories(path); };
    // Sparse: no disk is filled.
    const auto larger = [](const fs::path& path, std::uintmax_t limit) {
        std::error_code error;
        return Put(path, "") && (fs::resize_file(path, limit + 1, error), !error);
    };
    const auto large = [&](const fs::path& path) { return larger(path, 1024 * 1024); };
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;
        std::string why;
    };
    const Case cases[] = {
        {"a FIFO", fifo, "不是普通文件"},
        {"a folder", folder, "这是一个文件夹"},
        {"over a megabyte", large, "文件大于 1048576 字节"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        ASSERT_TRUE(c.make(Table()));
        const Store::Reading reading = Store(Folder()).Read();
        EXPECT_TRUE(reading.present);
        EXPECT_TRUE(reading.damaged);
        EXPECT_EQ(reading.problem, c.why);
    }
    // A script is opened as watching and --verify open it, by the store's name for it.
    const auto whyNot = [this](const std::string& file) {
        const std::optional<fs::path> path = Store(Folder()).ScriptPath(file);
        EXPECT_TRUE(path) << file;
        const auto stream = replay::ScriptStream::OpenFile(path.value_or(""));
        return stream->Next() || !stream->Error() ? std::string()
                                                  : scores::DescribeScriptError(*stream->Error());
    };
    ASSERT_TRUE(larger(Folder() / "long.zts", 256 * 1024 * 1024));
    EXPECT_EQ(whyNot("long.zts"), "文件大于 268435456 字节");
    ASSERT_TRUE(fifo(Folder() / "game.zts"));
    EXPECT_EQ(whyNot("game.zts"), "不是普通文件");
}

TEST_F(HallOfFameTest, AnUnwritableFolderIsReportedAndTheGameKeptForTheNextSave)
{
    // A plain file where the folder should be: no one, root included, can write below it.
    const fs::path blocker = m_root.Path() / "blocked";
    ASSERT_TRUE(Put(blocker, ""));
    const fs::path folder = blocker / "scores";

    HallOfFame hall = Make(folder);
    EXPECT_EQ(hall.Enter(Game(70, 4), "ann", kSomeTime, 800), 1u);
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_NE(m_told[0].find(folder.string()), std::string::npos) << m_told[0];
    // The game stays in the table for this run, and can still be watched.
    ASSERT_EQ(hall.Table().Entries().size(), 1u);
    EXPECT_TRUE(hall.Script(hall.Table().Entries()[0]).text);
    EXPECT_EQ(Lines(StoredEvents(hall, hall.Table().Entries()[0])), Lines(Game(70, 4).events));

    // Once the folder can be made, the next game writes both.
    ASSERT_TRUE(fs::remove(blocker));
    EXPECT_EQ(hall.Enter(Game(90, 5), "bo", kSomeTime + 1, 900), 1u);
    EXPECT_EQ(m_told.size(), 1u);
    const Store::Reading reading = Store(folder).Read();
    ASSERT_FALSE(reading.problem) << *reading.problem;
    ASSERT_EQ(reading.table.Entries().size(), 2u);
    for (const scores::ScoreEntry& entry : reading.table.Entries()) {
        EXPECT_TRUE(IsFile(folder / entry.scriptFile)) << entry.scriptFile;
    }
}

TEST_F(HallOfFameTest, ScriptsNeverOverwriteEachOther)
{
    fs::create_directories(Folder());
    HallOfFame hall = Make(Folder());
    // Two games ending in the same second, beside a file that already has the first name.
    const Store store(Folder());
    const std::string taken = store.NewScriptName(kSomeTime);
    EXPECT_EQ(taken, "game-20270115-080000.zts");
    ASSERT_TRUE(Put(Folder() / taken, "# someone else's\n"));
    ASSERT_TRUE(hall.Enter(Game(10, 1), "a", kSomeTime, 1));
    ASSERT_TRUE(hall.Enter(Game(20, 2), "b", kSomeTime, 1));
    EXPECT_EQ(Contents(Folder() / taken), "# someone else's\n");
    const auto& entries = hall.Table().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].scriptFile, entries[1].scriptFile);
    EXPECT_NE(entries[0].scriptFile, taken);
    EXPECT_NE(entries[1].scriptFile, taken);
}

} // namespace
