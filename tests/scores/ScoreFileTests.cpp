// The best-scores files as other programs and the system leave them: tables that name files
// the store keeps for itself or shares between entries, symlinks in the folder, several
// programs entering games into one table, the folder of earlier versions, a folder that
// cannot be read or written, and a disk that is full.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "SmallDisk.h"
#include "StoreFiles.h"
#include "TemporaryFolder.h"
#include "platform/SystemErrors.h"
#include "scores/HallOfFame.h"
#include "scores/ScoreTable.h"
#include "scores/Store.h"

namespace {

using namespace scores_test;
using scores::HallOfFame;
using scores::Store;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class ScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::create_directories(Folder())); }

    fs::path Folder() const { return m_root.Path() / "scores"; }
    fs::path In(const std::string& name) const { return Folder() / name; }

    HallOfFame Make(const fs::path& folder)
    {
        return HallOfFame(
            Store(folder, {}), [this](const std::string& text) { m_told.push_back(text); });
    }

    void WriteTable(const std::vector<scores::ScoreEntry>& entries) const
    {
        ASSERT_TRUE(
            Put(In("scores.txt"), scores::FormatTable(scores::ScoreTable::FromEntries(entries))));
    }

    scores::ScoreTable OnDisk(const fs::path& folder) const
    {
        const Store::Reading reading = Store(folder, {}).Read();
        EXPECT_FALSE(reading.problem) << *reading.problem;
        return reading.table;
    }

    testing_support::TemporaryFolder m_root{"zaptile3-scores"};
    std::vector<std::string> m_told;
};

// A game pushes the tenth entry off; what the tenth named goes only if it is a script of the
// table's own that no kept entry names.
TEST_F(ScoreFileTest, AnEntryPushedOffTakesOnlyAScriptNoKeptEntryNames)
{
    struct Case {
        const char* what;
        std::string tenth; // the script the tenth entry names
        std::string ninth; // the one the ninth names
        bool removed;      // the tenth's file is deleted
    };
    const Case cases[] = {
        {"its own script", "own.zts", "ninth.zts", true},
        {"the table itself", "scores.txt", "scores.txt", false},
        {"a copy moved aside", "scores.txt.unreadable-20260101-000000", "ninth.zts", false},
        {"the lock", "scores.lock", "ninth.zts", false},
        {"a script the ninth names too", "shared.zts", "shared.zts", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        ASSERT_TRUE(fs::create_directories(Folder()));
        std::vector<scores::ScoreEntry> entries;
        for (int i = 0; i < 8; ++i) {
            entries.push_back(Entry(1000 - i, "kept" + std::to_string(i) + ".zts"));
        }
        entries.push_back(Entry(500, c.ninth));
        entries.push_back(Entry(400, c.tenth));
        ASSERT_NO_FATAL_FAILURE(WriteTable(entries));
        for (const auto& entry : entries) {
            if (entry.scriptFile != "scores.txt") {
                ASSERT_TRUE(Put(In(entry.scriptFile), "# a script\n"));
            }
        }
        const std::string tenthBefore = Contents(In(c.tenth));

        HallOfFame hall = Make(Folder());
        ASSERT_EQ(hall.Enter(Game(600), "new", kSomeTime + 5, 10), 9u);
        EXPECT_TRUE(m_told.empty()) << testing::PrintToString(m_told);

        const scores::ScoreTable table = OnDisk(Folder());
        ASSERT_EQ(table.Entries().size(), scores::kTableSize);
        EXPECT_EQ(table.Entries()[8].name, "new");
        EXPECT_EQ(table.Entries()[9].score, 500);
        EXPECT_EQ(Exists(In(c.tenth)), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(Contents(In(c.tenth)).empty(), tenthBefore.empty());
        }
        // Every script a kept entry names is there.
        for (const auto& entry : table.Entries()) {
            EXPECT_TRUE(Exists(In(entry.scriptFile))) << entry.scriptFile;
        }
    }
}

TEST(ScriptNames, TheStoresOwnFilesAreNoScripts)
{
    for (const char* name :
        {"scores.txt", "scores.lock", "scores.txt.unreadable-20260101-000000",
            "scores.txt.unreadable-20260101-000000-2", ".hidden.zts", "../up.zts", "a/b.zts", ""}) {
        EXPECT_FALSE(Store::IsScriptName(name)) << name;
        EXPECT_FALSE(Store("/data", {}).ScriptPath(name)) << name;
    }
    for (const char* name : {"game-20270115-080000.zts", "game-20270115-080000-2.zts", "g.zts"}) {
        EXPECT_TRUE(Store::IsScriptName(name)) << name;
        EXPECT_EQ(Store("/data", {}).ScriptPath(name).value_or("").string(),
            "/data/" + std::string(name));
    }
}

// A symlink that leads out of the folder, named as the next script would be: the script is
// written under another name, and nothing appears where the link points.
TEST_F(ScoreFileTest, ASymlinkNamedLikeTheNextScriptIsNeverFollowed)
{
    const fs::path outside = m_root.Path() / "outside.zts";
    const Store store(Folder(), {});
    const std::string next = store.NewScriptName(kSomeTime);
    // Made after the name was chosen too: the file is created only where nothing is.
    HallOfFame hall = Make(Folder());
    ASSERT_EQ(::symlink(outside.c_str(), In(next).c_str()), 0);
    EXPECT_NE(store.NewScriptName(kSomeTime), next);
    const scores::Result<std::string> written = store.CreateScript(next, "# game\n");
    ASSERT_TRUE(written) << written.Why();
    EXPECT_NE(*written, next);
    EXPECT_EQ(Contents(In(*written)), "# game\n");

    ASSERT_TRUE(hall.Enter(Game(50), "ann", kSomeTime, 10));
    EXPECT_FALSE(Exists(outside));
    EXPECT_TRUE(fs::is_symlink(In(next)));
    const scores::ScoreTable table = OnDisk(Folder());
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_NE(table.Entries()[0].scriptFile, next);
    EXPECT_TRUE(IsFile(In(table.Entries()[0].scriptFile)));
}

// Two programs on one table, each entering games in turn and in the same second: each sees
// the other's games, and the table keeps them all.
TEST_F(ScoreFileTest, TwoProgramsKeepEachOthersGames)
{
    HallOfFame a = Make(Folder());
    HallOfFame b = Make(Folder());
    ASSERT_TRUE(a.Table().Empty());
    ASSERT_TRUE(b.Table().Empty());
    int changes = 0;
    b.SetChangeListener([&changes] { ++changes; });

    ASSERT_TRUE(a.Enter(Game(100), "alpha1", kSomeTime, 10));
    ASSERT_TRUE(b.Enter(Game(90), "bravo", kSomeTime, 10));
    ASSERT_TRUE(a.Enter(Game(80), "alpha2", kSomeTime, 10));
    EXPECT_EQ(changes, 1);
    for (HallOfFame* hall : {&a, &b}) {
        const auto& entries = hall->Table().Entries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].name, "alpha1");
        EXPECT_EQ(entries[1].name, "bravo");
        EXPECT_EQ(entries[2].name, "alpha2");
    }
    const scores::ScoreTable table = OnDisk(Folder());
    ASSERT_EQ(table.Entries().size(), 3u);
    std::set<std::string> scripts;
    for (const auto& entry : table.Entries()) {
        scripts.insert(entry.scriptFile);
        EXPECT_TRUE(IsFile(In(entry.scriptFile))) << entry.scriptFile;
        // Written, the script is read from its file.
        const HallOfFame::StoredScript stored = a.Script(entry);
        EXPECT_FALSE(stored.text);
        EXPECT_EQ(stored.path.value_or("").string(), In(entry.scriptFile).string());
    }
    EXPECT_EQ(scripts.size(), 3u) << "two games share a script";
    EXPECT_EQ(FilesIn(Folder(), "*.zts").size(), 3u);
}

// A folder that cannot be written: the game is kept in memory, its script can be watched, and
// the program can learn at its end that it is still unwritten, and why.
TEST_F(ScoreFileTest, GamesNotWrittenAreKnownAtTheEndAndWrittenWhenTheyCanBe)
{
    const fs::path blocker = m_root.Path() / "blocked";
    ASSERT_TRUE(Put(blocker, ""));
    const fs::path folder = blocker / "scores";
    HallOfFame hall = Make(folder);
    EXPECT_TRUE(hall.Flush()) << "nothing to write yet";

    ASSERT_EQ(hall.Enter(Game(70), "ann", kSomeTime, 800), 1u);
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_TRUE(Contains(m_told[0], "无法建立文件夹")) << m_told[0];
    const scores::ScoreEntry entry = hall.Table().Entries().at(0);
    const HallOfFame::StoredScript stored = hall.Script(entry);
    ASSERT_TRUE(stored.text);
    EXPECT_FALSE(stored.path);
    EXPECT_TRUE(Contains(*stored.text, "key 40 3"));

    const scores::Result<void> failed = hall.Flush();
    ASSERT_FALSE(failed);
    EXPECT_TRUE(Contains(failed.Why(), "本次运行有 1 局成绩")) << failed.Why();
    EXPECT_TRUE(Contains(failed.Why(), folder.string())) << failed.Why();
    EXPECT_TRUE(Contains(failed.Why(), platform::DescribeSystemError(ENOTDIR))) << failed.Why();

    ASSERT_TRUE(fs::remove(blocker));
    const scores::Result<void> flushed = hall.Flush();
    EXPECT_TRUE(flushed) << flushed.Why();
    const scores::ScoreTable table = OnDisk(folder);
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.Entries()[0].name, "ann");
    EXPECT_EQ(Contents(folder / table.Entries()[0].scriptFile), *stored.text);
}

// A folder that cannot be looked in is a problem, not an empty table; a missing one is none.
TEST_F(ScoreFileTest, AFolderThatCannotBeReadIsNoEmptyTable)
{
    EXPECT_FALSE(Store(m_root.Path() / "missing", {}).Read().problem);
    const fs::path file = m_root.Path() / "plain";
    ASSERT_TRUE(Put(file, "x"));
    const Store::Reading under = Store(file / "scores", {}).Read();
    EXPECT_TRUE(under.present);
    EXPECT_FALSE(under.damaged);
    EXPECT_EQ(under.problem, platform::DescribeSystemError(ENOTDIR));

    if (::geteuid() != 0) {
        // An ordinary user: a folder that is not searchable.
        ASSERT_NO_FATAL_FAILURE(WriteTable({Entry(10, "a.zts")}));
        ASSERT_EQ(::chmod(Folder().c_str(), 0600), 0);
        const Store::Reading closed = Store(Folder(), {}).Read();
        ::chmod(Folder().c_str(), 0700);
        EXPECT_FALSE(closed.damaged);
        EXPECT_EQ(closed.problem, platform::DescribeSystemError(EACCES));
    }
}

TEST_F(ScoreFileTest, WhatIsWrongInATableIsSaidInChinese)
{
    ASSERT_TRUE(Put(In("scores.txt"),
        "zaptile3-scores 1\nentry 300 9 8 2026-13-16T05:00:00Z 10 0 g.zts ann\nend 1\n"));
    const Store::Reading reading = Store(Folder(), {}).Read();
    EXPECT_TRUE(reading.damaged);
    ASSERT_TRUE(reading.problem);
    const std::string line = "第 2 行：";
    EXPECT_EQ(reading.problem->substr(0, line.size()), line) << *reading.problem;
    // What is wrong follows, in Chinese too (UTF-8 beyond ASCII).
    const std::string what
        = reading.problem->substr(std::min(line.size(), reading.problem->size()));
    EXPECT_TRUE(std::any_of(what.begin(), what.end(), [](char c) { return (c & 0x80) != 0; }))
        << *reading.problem;
}

TEST(LoginName, IsTheAccountsWhateverTheEnvironmentSays)
{
    std::string account;
    if (std::FILE* id = ::popen("id -un", "r")) {
        char line[256] = {};
        if (std::fgets(line, sizeof line, id) != nullptr) {
            account = line;
        }
        ::pclose(id);
    }
    while (!account.empty() && (account.back() == '\n' || account.back() == ' ')) {
        account.pop_back();
    }
    ASSERT_FALSE(account.empty());

    const ScopedVariable user("USER", "someone-else");
    const ScopedVariable logName("LOGNAME", nullptr);
    const ScopedVariable userName("USERNAME", nullptr);
    const ScopedVariable home("HOME", "/home");
    EXPECT_EQ(scores::LoginName(), account);
}

// The folder of earlier versions: its table and scripts move to the new folder, scripts
// first; a move that stopped half-way is finished; a table already in the new folder stays.
class FolderMoveTest : public ScoreFileTest {
protected:
    fs::path Old() const
    {
        return m_root.Path() / "share/Local AppWizard-Generated Applications/zaptile3";
    }
    fs::path New() const { return m_root.Path() / "share/zaptile3"; }
    fs::path OldIn(const char* name) const { return Old() / name; }
    fs::path NewIn(const std::string& name) const { return New() / name; }

    void MakeOldTable()
    {
        ASSERT_TRUE(fs::create_directories(Old()));
        m_table = scores::FormatTable(
            scores::ScoreTable::FromEntries({Entry(300, "game-1.zts"), Entry(200, "game-2.zts")}));
        ASSERT_TRUE(Put(OldIn("scores.txt"), m_table));
        ASSERT_TRUE(Put(OldIn("game-1.zts"), "# one\n"));
        ASSERT_TRUE(Put(OldIn("game-2.zts"), "# two\n"));
    }

    void ExpectMoved()
    {
        EXPECT_EQ(Contents(NewIn("scores.txt")), m_table);
        EXPECT_EQ(Contents(NewIn("game-1.zts")), "# one\n");
        EXPECT_EQ(Contents(NewIn("game-2.zts")), "# two\n");
        EXPECT_FALSE(Exists(Old()));
        EXPECT_FALSE(Exists(Old().parent_path()));
    }

    std::string m_table;
};

TEST_F(FolderMoveTest, TheOldTableAndItsScriptsMove)
{
    ASSERT_NO_FATAL_FAILURE(MakeOldTable());
    const Store::Reading reading = Store(New(), Old()).Read();
    ASSERT_FALSE(reading.problem) << *reading.problem;
    EXPECT_EQ(reading.table.Entries().size(), 2u);
    ExpectMoved();
}

// A symlink, a hidden file or a folder is nothing the game wrote: it stays behind, and so does
// the folder that holds it.
TEST_F(FolderMoveTest, OnlyTheGamesOwnFilesMove)
{
    ASSERT_NO_FATAL_FAILURE(MakeOldTable());
    const fs::path outside = m_root.Path() / "outside.zts";
    ASSERT_TRUE(Put(outside, "# not the game's\n"));
    ASSERT_EQ(::symlink(outside.c_str(), OldIn("link.zts").c_str()), 0);
    ASSERT_TRUE(Put(OldIn(".hidden"), "x"));
    ASSERT_TRUE(fs::create_directories(OldIn("sub")));
    const Store::Reading reading = Store(New(), Old()).Read();
    ASSERT_FALSE(reading.problem) << *reading.problem;
    EXPECT_EQ(reading.table.Entries().size(), 2u);
    EXPECT_EQ(FilesIn(New(), "*.zts"), (std::vector<std::string>{"game-1.zts", "game-2.zts"}));
    EXPECT_FALSE(Exists(NewIn(".hidden")));
    EXPECT_EQ(FilesIn(Old()), (std::vector<std::string>{".hidden", "link.zts"}));
    EXPECT_TRUE(fs::is_directory(OldIn("sub")));
    EXPECT_EQ(Contents(outside), "# not the game's\n");
}

TEST_F(FolderMoveTest, AMoveThatStoppedHalfWayIsFinished)
{
    ASSERT_NO_FATAL_FAILURE(MakeOldTable());
    ASSERT_TRUE(fs::create_directories(New()));
    // The scripts moved, the table not yet; one script was copied and not yet removed.
    fs::rename(OldIn("game-1.zts"), NewIn("game-1.zts"));
    ASSERT_TRUE(fs::copy_file(OldIn("game-2.zts"), NewIn("game-2.zts")));
    HallOfFame hall = HallOfFame(
        Store(New(), Old()), [this](const std::string& text) { m_told.push_back(text); });
    EXPECT_EQ(hall.Table().Entries().size(), 2u);
    EXPECT_TRUE(m_told.empty());
    ExpectMoved();
}

TEST_F(FolderMoveTest, ATableInTheNewFolderIsNeverWrittenOver)
{
    ASSERT_NO_FATAL_FAILURE(MakeOldTable());
    ASSERT_TRUE(fs::create_directories(New()));
    const std::string current
        = scores::FormatTable(scores::ScoreTable::FromEntries({Entry(999, "new.zts")}));
    ASSERT_TRUE(Put(NewIn("scores.txt"), current));
    const Store::Reading reading = Store(New(), Old()).Read();
    ASSERT_EQ(reading.table.Entries().size(), 1u);
    EXPECT_EQ(Contents(NewIn("scores.txt")), current);
    // The old table is left whole where it was.
    EXPECT_EQ(Contents(OldIn("scores.txt")), m_table);
    EXPECT_EQ(Contents(OldIn("game-1.zts")), "# one\n");
}

// As the XDG base directories have it: $XDG_DATA_HOME when it is an absolute path, else the
// home's .local/share.
TEST(DefaultFolder, IsTheGamesOwnUnderTheDataHome)
{
    const struct {
        const char* dataHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/somewhere/data", "/home/ann", "/somewhere/data"},
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {"", "/home/ann", "/home/ann/.local/share"},
        {"relative/data", "/home/ann", "/home/ann/.local/share"},
        {nullptr, "/home/ann/", "/home/ann/.local/share"},
        {nullptr, nullptr, "/.local/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + ", "
            + (c.home ? c.home : "(unset)"));
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(Store::DefaultFolder().string(), c.folder + std::string("/zaptile3"));
        EXPECT_EQ(Store::OldFolder().string(),
            c.folder + std::string("/Local AppWizard-Generated Applications/zaptile3"));
    }
}

// A full disk, for real: a tmpfs of a few pages, filled up.
class FullDiskTest : public ScoreFileTest {
protected:
    void SetUp() override
    {
        ScoreFileTest::SetUp();
        m_disk = std::make_unique<testing_support::SmallDisk>(Folder().string(), 256 * 1024);
        if (!m_disk->Mounted()) {
            GTEST_SKIP() << "no tmpfs can be mounted here (root only): " << m_disk->Error();
        }
    }

    std::unique_ptr<testing_support::SmallDisk> m_disk;
};

TEST_F(FullDiskTest, TheTableAndItsScriptsStayWholeAndTheGameIsKept)
{
    // A page left takes the script but not the table after it; none takes nothing.
    for (const long pagesLeft : {0L, 1L}) {
        SCOPED_TRACE(pagesLeft);
        m_told.clear();
        ASSERT_TRUE(Put(In("old.zts"), "# old\n"));
        ASSERT_NO_FATAL_FAILURE(WriteTable({Entry(500, "old.zts")}));
        const std::string table = Contents(In("scores.txt"));
        ASSERT_TRUE(m_disk->Fill(pagesLeft));

        HallOfFame hall = Make(Folder());
        ASSERT_EQ(hall.Enter(Game(40), "bo", kSomeTime, 10), 2u);
        ASSERT_EQ(m_told.size(), 1u);
        EXPECT_TRUE(Contains(m_told[0], "磁盘已满")) << m_told[0];
        EXPECT_EQ(Contents(In("scores.txt")), table);
        EXPECT_EQ(Contents(In("old.zts")), "# old\n");
        // No script the table does not name, no temporary file.
        std::vector<std::string> left = FilesIn(Folder());
        std::erase(left, ".filler");
        std::erase(left, "scores.lock");
        EXPECT_EQ(left, (std::vector<std::string>{"old.zts", "scores.txt"}));
        const scores::Result<void> failed = hall.Flush();
        ASSERT_FALSE(failed);
        EXPECT_TRUE(Contains(failed.Why(), "磁盘已满")) << failed.Why();
        EXPECT_EQ(hall.Table().Entries().size(), 2u);

        // Room again: the game is written with its script.
        ASSERT_TRUE(fs::remove(In(".filler")));
        const scores::Result<void> flushed = hall.Flush();
        EXPECT_TRUE(flushed) << flushed.Why();
        const scores::ScoreTable written = OnDisk(Folder());
        ASSERT_EQ(written.Entries().size(), 2u);
        EXPECT_TRUE(IsFile(In(written.Entries()[1].scriptFile)));
        for (const std::string& name : FilesIn(Folder())) {
            fs::remove(In(name));
        }
    }
}

// A folder on a read-only disk: the table is read as ever, a game cannot be written, the
// player is told why, and the program learns at its end that the game is unwritten.
TEST_F(FullDiskTest, AReadOnlyFolderIsToldAndTheGameKnownUnwritten)
{
    ASSERT_TRUE(Put(In("old.zts"), "# old\n"));
    ASSERT_NO_FATAL_FAILURE(WriteTable({Entry(500, "old.zts")}));
    const std::string table = Contents(In("scores.txt"));
    ASSERT_TRUE(m_disk->MakeReadOnly());
    const std::string readOnly = platform::DescribeSystemError(EROFS);

    HallOfFame hall = Make(Folder());
    ASSERT_EQ(hall.Table().Entries().size(), 1u);
    ASSERT_EQ(hall.Enter(Game(40), "bo", kSomeTime, 10), 2u);
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_TRUE(Contains(m_told[0], readOnly)) << m_told[0];
    const scores::Result<void> failed = hall.Flush();
    ASSERT_FALSE(failed);
    EXPECT_TRUE(Contains(failed.Why(), readOnly)) << failed.Why();
    EXPECT_EQ(Contents(In("scores.txt")), table);
}

} // namespace
