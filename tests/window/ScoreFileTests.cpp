// The best-scores files as other programs and the system leave them: tables that name files
// the store keeps for itself or shares between entries, symlinks in the folder, several
// windows entering games into one table, the folder of earlier versions, a folder that cannot
// be read or written, and a disk that is full.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "FileContents.h"
#include "SmallDisk.h"
#include "cli/ScoreStore.h"
#include "platform/SystemErrors.h"
#include "scores/ScoreTable.h"
#include "window/HallOfFame.h"

namespace {

using testing_support::Contents;
using testing_support::Put;

constexpr std::int64_t kSomeTime = 1'800'000'000;

scores::FinishedGame Game(int score)
{
    scores::FinishedGame game;
    game.score = score;
    game.speed = 9;
    game.startSpeed = 8;
    game.firstEvent = 1;
    std::istringstream in("paint\nstart\ntick 3\nkey 40 3\n");
    game.events = replay::ParseScript(in).events;
    return game;
}

scores::ScoreEntry Entry(int score, const std::string& script, std::int64_t when = kSomeTime)
{
    scores::ScoreEntry entry;
    entry.name = "e" + std::to_string(score);
    entry.score = score;
    entry.speed = 5;
    entry.startSpeed = 1;
    entry.when = when;
    entry.lengthMs = 1000;
    entry.scriptFile = script;
    return entry;
}

bool HasHan(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00; });
}

class ScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(Folder()));
    }

    QString Folder() const { return m_root.filePath(QStringLiteral("scores")); }
    QString In(const QString& name) const { return QDir(Folder()).filePath(name); }
    QString In(const std::string& name) const { return In(QString::fromStdString(name)); }

    HallOfFame Make(const QString& folder)
    {
        return HallOfFame(ScoreStore(folder, {}), [this](const QString& text) { m_told << text; });
    }

    void WriteTable(const std::vector<scores::ScoreEntry>& entries) const
    {
        ASSERT_TRUE(Put(In(QStringLiteral("scores.txt")),
            QByteArray::fromStdString(
                scores::FormatTable(scores::ScoreTable::FromEntries(entries)))));
    }

    scores::ScoreTable OnDisk(const QString& folder) const
    {
        const ScoreStore::Reading reading = ScoreStore(folder, {}).Read();
        EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
        return reading.table;
    }

    QTemporaryDir m_root;
    QStringList m_told;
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
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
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
        const QByteArray tenthBefore = Contents(In(c.tenth));

        HallOfFame hall = Make(Folder());
        ASSERT_EQ(hall.Enter(Game(600), QStringLiteral("new"), kSomeTime + 5, 10), 9u);
        EXPECT_TRUE(m_told.isEmpty()) << m_told.join('\n').toStdString();

        const scores::ScoreTable table = OnDisk(Folder());
        ASSERT_EQ(table.Entries().size(), scores::kTableSize);
        EXPECT_EQ(table.Entries()[8].name, "new");
        EXPECT_EQ(table.Entries()[9].score, 500);
        EXPECT_EQ(QFileInfo::exists(In(c.tenth)), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(Contents(In(c.tenth)).isEmpty(), tenthBefore.isEmpty());
        }
        // Every script a kept entry names is there.
        for (const auto& entry : table.Entries()) {
            EXPECT_TRUE(QFileInfo::exists(In(entry.scriptFile))) << entry.scriptFile;
        }
    }
}

TEST(ScriptNames, TheStoresOwnFilesAreNoScripts)
{
    for (const char* name :
        {"scores.txt", "scores.lock", "scores.txt.unreadable-20260101-000000",
            "scores.txt.unreadable-20260101-000000-2", ".hidden.zts", "../up.zts", "a/b.zts", ""}) {
        EXPECT_FALSE(ScoreStore::IsScriptName(name)) << name;
        EXPECT_TRUE(ScoreStore("/data", {}).ScriptPath(name).isEmpty()) << name;
    }
    for (const char* name : {"game-20270115-080000.zts", "game-20270115-080000-2.zts", "g.zts"}) {
        EXPECT_TRUE(ScoreStore::IsScriptName(name)) << name;
        EXPECT_EQ(ScoreStore("/data", {}).ScriptPath(name), QStringLiteral("/data/") + name);
    }
}

// A symlink that leads out of the folder, named as the next script would be: the script is
// written under another name, and nothing appears where the link points.
TEST_F(ScoreFileTest, ASymlinkNamedLikeTheNextScriptIsNeverFollowed)
{
    const QString outside = m_root.filePath(QStringLiteral("outside.zts"));
    const ScoreStore store(Folder(), {});
    const std::string next = store.NewScriptName(kSomeTime);
    // Made after the name was chosen too: the file is created only where nothing is.
    HallOfFame hall = Make(Folder());
    ASSERT_EQ(
        ::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(In(next)).constData()),
        0);
    EXPECT_NE(store.NewScriptName(kSomeTime), next);
    QString error;
    const auto written = store.CreateScript(next, "# game\n", error);
    ASSERT_TRUE(written) << error.toStdString();
    EXPECT_NE(*written, next);
    EXPECT_EQ(Contents(In(*written)), QByteArray("# game\n"));

    ASSERT_TRUE(hall.Enter(Game(50), QStringLiteral("ann"), kSomeTime, 10));
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(In(next)).isSymLink());
    const scores::ScoreTable table = OnDisk(Folder());
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_NE(table.Entries()[0].scriptFile, next);
    EXPECT_TRUE(QFileInfo(In(table.Entries()[0].scriptFile)).isFile());
    EXPECT_FALSE(QFileInfo(In(table.Entries()[0].scriptFile)).isSymLink());
}

// Two windows on one table, each entering games in turn and in the same second: each sees the
// other's games, and the table keeps them all.
TEST_F(ScoreFileTest, TwoWindowsKeepEachOthersGames)
{
    HallOfFame a = Make(Folder());
    HallOfFame b = Make(Folder());
    ASSERT_TRUE(a.Table().Empty());
    ASSERT_TRUE(b.Table().Empty());
    int changes = 0;
    b.SetChangeListener([&changes] { ++changes; });

    ASSERT_TRUE(a.Enter(Game(100), QStringLiteral("alpha1"), kSomeTime, 10));
    ASSERT_TRUE(b.Enter(Game(90), QStringLiteral("bravo"), kSomeTime, 10));
    ASSERT_TRUE(a.Enter(Game(80), QStringLiteral("alpha2"), kSomeTime, 10));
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
        EXPECT_TRUE(QFileInfo(In(entry.scriptFile)).isFile()) << entry.scriptFile;
        // Written, the script is read from its file.
        const HallOfFame::StoredScript stored = a.Script(entry);
        EXPECT_FALSE(stored.text);
        EXPECT_EQ(stored.path, In(entry.scriptFile));
    }
    EXPECT_EQ(scripts.size(), 3u) << "two games share a script";
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*.zts")}, QDir::Files).size(), 3);
}

// A folder that cannot be written: the game is kept in memory, its script can be watched, and
// the program can learn at its end that it is still unwritten, and why.
TEST_F(ScoreFileTest, GamesNotWrittenAreKnownAtTheEndAndWrittenWhenTheyCanBe)
{
    const QString blocker = m_root.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(Put(blocker, {}));
    const QString folder = QDir(blocker).filePath(QStringLiteral("scores"));
    HallOfFame hall = Make(folder);
    QString error;
    EXPECT_TRUE(hall.Flush(error)) << "nothing to write yet";

    ASSERT_EQ(hall.Enter(Game(70), QStringLiteral("ann"), kSomeTime, 800), 1u);
    ASSERT_EQ(m_told.size(), 1);
    EXPECT_TRUE(m_told[0].contains(QStringLiteral("无法建立文件夹"))) << m_told[0].toStdString();
    const scores::ScoreEntry entry = hall.Table().Entries().at(0);
    const HallOfFame::StoredScript stored = hall.Script(entry);
    ASSERT_TRUE(stored.text);
    EXPECT_NE(stored.text->find("key 40 3"), std::string::npos);

    EXPECT_FALSE(hall.Flush(error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromStdString(platform::DescribeSystemError(ENOTDIR))))
        << error.toStdString();

    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_TRUE(hall.Flush(error)) << error.toStdString();
    const scores::ScoreTable table = OnDisk(folder);
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.Entries()[0].name, "ann");
    EXPECT_EQ(
        Contents(QDir(folder).filePath(QString::fromStdString(table.Entries()[0].scriptFile))),
        QByteArray::fromStdString(*stored.text));
}

// A folder that cannot be looked in is a problem, not an empty table; a missing one is none.
TEST_F(ScoreFileTest, AFolderThatCannotBeReadIsNoEmptyTable)
{
    EXPECT_TRUE(
        ScoreStore(m_root.filePath(QStringLiteral("missing")), {}).Read().problem.isEmpty());
    const QString file = m_root.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(Put(file, "x"));
    const ScoreStore::Reading under
        = ScoreStore(QDir(file).filePath(QStringLiteral("scores")), {}).Read();
    EXPECT_TRUE(under.present);
    EXPECT_FALSE(under.damaged);
    EXPECT_EQ(under.problem.toStdString(), platform::DescribeSystemError(ENOTDIR));

    if (::geteuid() != 0) {
        // An ordinary user: a folder that is not searchable.
        ASSERT_NO_FATAL_FAILURE(WriteTable({Entry(10, "a.zts")}));
        ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0600), 0);
        const ScoreStore::Reading closed = ScoreStore(Folder(), {}).Read();
        ::chmod(QFile::encodeName(Folder()).constData(), 0700);
        EXPECT_FALSE(closed.damaged);
        EXPECT_EQ(closed.problem.toStdString(), platform::DescribeSystemError(EACCES));
    }
}

TEST_F(ScoreFileTest, WhatIsWrongInATableIsSaidInChinese)
{
    ASSERT_TRUE(Put(In(QStringLiteral("scores.txt")),
        "zaptile3-scores 1\nentry 300 9 8 2026-13-16T05:00:00Z 10 0 g.zts ann\nend 1\n"));
    const ScoreStore::Reading reading = ScoreStore(Folder(), {}).Read();
    EXPECT_TRUE(reading.damaged);
    EXPECT_TRUE(reading.problem.startsWith(QStringLiteral("第 2 行：")))
        << reading.problem.toStdString();
    EXPECT_TRUE(HasHan(reading.problem.mid(6))) << reading.problem.toStdString();
}

TEST(LoginName, IsTheAccountsWhateverTheEnvironmentSays)
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    ASSERT_TRUE(id.waitForFinished(10'000));
    const QString account = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(account.isEmpty());

    std::map<std::string, QByteArray> saved;
    for (const char* variable : {"USER", "LOGNAME", "USERNAME", "HOME"}) {
        saved[variable] = qgetenv(variable);
        qunsetenv(variable);
    }
    qputenv("HOME", "/home");
    EXPECT_EQ(LoginName(), account);
    qputenv("USER", "someone-else");
    EXPECT_EQ(LoginName(), account);
    for (const auto& [variable, value] : saved) {
        if (value.isNull()) {
            qunsetenv(variable.c_str());
        } else {
            qputenv(variable.c_str(), value);
        }
    }
}

// The folder of earlier versions: its table and scripts move to the new folder, scripts
// first; a move that stopped half-way is finished; a table already in the new folder stays.
class FolderMoveTest : public ScoreFileTest {
protected:
    QString Old() const
    {
        return m_root.filePath(
            QStringLiteral("share/Local AppWizard-Generated Applications/zaptile3"));
    }
    QString New() const { return m_root.filePath(QStringLiteral("share/zaptile3")); }
    QString OldIn(const char* name) const
    {
        return QDir(Old()).filePath(QString::fromLatin1(name));
    }
    QString NewIn(const std::string& name) const
    {
        return QDir(New()).filePath(QString::fromStdString(name));
    }

    void MakeOldTable()
    {
        ASSERT_TRUE(QDir().mkpath(Old()));
        m_table = scores::FormatTable(
            scores::ScoreTable::FromEntries({Entry(300, "game-1.zts"), Entry(200, "game-2.zts")}));
        ASSERT_TRUE(Put(OldIn("scores.txt"), QByteArray::fromStdString(m_table)));
        ASSERT_TRUE(Put(OldIn("game-1.zts"), "# one\n"));
        ASSERT_TRUE(Put(OldIn("game-2.zts"), "# two\n"));
    }

    void ExpectMoved()
    {
        EXPECT_EQ(Contents(NewIn("scores.txt")).toStdString(), m_table);
        EXPECT_EQ(Contents(NewIn("game-1.zts")), QByteArray("# one\n"));
        EXPECT_EQ(Contents(NewIn("game-2.zts")), QByteArray("# two\n"));
        EXPECT_FALSE(QFileInfo::exists(Old()));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(Old()).absolutePath()));
    }

    std::string m_table;
};

TEST_F(FolderMoveTest, TheOldTableAndItsScriptsMove)
{
    ASSERT_NO_FATAL_FAILURE(MakeOldTable());
    const ScoreStore::Reading reading = ScoreStore(New(), Old()).Read();
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(reading.table.Entries().size(), 2u);
    ExpectMoved();
}

TEST_F(FolderMoveTest, AMoveThatStoppedHalfWayIsFinished)
{
    ASSERT_NO_FATAL_FAILURE(MakeOldTable());
    ASSERT_TRUE(QDir().mkpath(New()));
    // The scripts moved, the table not yet; one script was copied and not yet removed.
    ASSERT_TRUE(QFile::rename(OldIn("game-1.zts"), NewIn("game-1.zts")));
    ASSERT_TRUE(QFile::copy(OldIn("game-2.zts"), NewIn("game-2.zts")));
    HallOfFame hall
        = HallOfFame(ScoreStore(New(), Old()), [this](const QString& text) { m_told << text; });
    EXPECT_EQ(hall.Table().Entries().size(), 2u);
    EXPECT_TRUE(m_told.isEmpty());
    ExpectMoved();
}

TEST_F(FolderMoveTest, ATableInTheNewFolderIsNeverWrittenOver)
{
    ASSERT_NO_FATAL_FAILURE(MakeOldTable());
    ASSERT_TRUE(QDir().mkpath(New()));
    const std::string current
        = scores::FormatTable(scores::ScoreTable::FromEntries({Entry(999, "new.zts")}));
    ASSERT_TRUE(Put(NewIn("scores.txt"), QByteArray::fromStdString(current)));
    const ScoreStore::Reading reading = ScoreStore(New(), Old()).Read();
    ASSERT_EQ(reading.table.Entries().size(), 1u);
    EXPECT_EQ(Contents(NewIn("scores.txt")).toStdString(), current);
    // The old table is left whole where it was.
    EXPECT_EQ(Contents(OldIn("scores.txt")).toStdString(), m_table);
    EXPECT_EQ(Contents(OldIn("game-1.zts")), QByteArray("# one\n"));
}

TEST(DefaultFolder, IsTheGamesOwnUnderTheDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/somewhere/data");
    EXPECT_EQ(ScoreStore::DefaultFolder(), QStringLiteral("/somewhere/data/zaptile3"));
    EXPECT_EQ(ScoreStore::OldFolder(),
        QStringLiteral("/somewhere/data/Local AppWizard-Generated Applications/zaptile3"));
    qputenv("XDG_DATA_HOME", saved);
}

// A full disk, for real: a tmpfs of a few pages, filled up.
class FullDiskTest : public ScoreFileTest {
protected:
    void SetUp() override
    {
        ScoreFileTest::SetUp();
        m_disk = std::make_unique<testing_support::SmallDisk>(
            QFile::encodeName(Folder()).toStdString(), 256 * 1024);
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
        ASSERT_TRUE(Put(In(QStringLiteral("old.zts")), "# old\n"));
        ASSERT_NO_FATAL_FAILURE(WriteTable({Entry(500, "old.zts")}));
        const QByteArray table = Contents(In(QStringLiteral("scores.txt")));
        ASSERT_TRUE(m_disk->Fill(pagesLeft));

        HallOfFame hall = Make(Folder());
        ASSERT_EQ(hall.Enter(Game(40), QStringLiteral("bo"), kSomeTime, 10), 2u);
        ASSERT_EQ(m_told.size(), 1);
        EXPECT_TRUE(m_told[0].contains(QStringLiteral("磁盘已满"))) << m_told[0].toStdString();
        EXPECT_EQ(Contents(In(QStringLiteral("scores.txt"))), table);
        EXPECT_EQ(Contents(In(QStringLiteral("old.zts"))), QByteArray("# old\n"));
        // No script the table does not name, no temporary file.
        QStringList left = QDir(Folder()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral(".filler"));
        left.removeAll(QStringLiteral("scores.lock"));
        EXPECT_EQ(left, (QStringList{QStringLiteral("old.zts"), QStringLiteral("scores.txt")}));
        QString error;
        EXPECT_FALSE(hall.Flush(error));
        EXPECT_TRUE(error.contains(QStringLiteral("磁盘已满"))) << error.toStdString();
        EXPECT_EQ(hall.Table().Entries().size(), 2u);

        // Room again: the game is written with its script.
        ASSERT_TRUE(QFile::remove(In(QStringLiteral(".filler"))));
        EXPECT_TRUE(hall.Flush(error)) << error.toStdString();
        const scores::ScoreTable written = OnDisk(Folder());
        ASSERT_EQ(written.Entries().size(), 2u);
        EXPECT_TRUE(QFileInfo(In(written.Entries()[1].scriptFile)).isFile());
        for (const QString& name : QDir(Folder()).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(In(name));
        }
    }
}

// A folder on a read-only disk: the table is read as ever, a game cannot be written, the
// player is told why, and the program learns at its end that the game is unwritten.
TEST_F(FullDiskTest, AReadOnlyFolderIsToldAndTheGameKnownUnwritten)
{
    ASSERT_TRUE(Put(In(QStringLiteral("old.zts")), "# old\n"));
    ASSERT_NO_FATAL_FAILURE(WriteTable({Entry(500, "old.zts")}));
    const QByteArray table = Contents(In(QStringLiteral("scores.txt")));
    ASSERT_TRUE(m_disk->MakeReadOnly());
    const QString readOnly = QString::fromStdString(platform::DescribeSystemError(EROFS));

    HallOfFame hall = Make(Folder());
    ASSERT_EQ(hall.Table().Entries().size(), 1u);
    ASSERT_EQ(hall.Enter(Game(40), QStringLiteral("bo"), kSomeTime, 10), 2u);
    ASSERT_EQ(m_told.size(), 1);
    EXPECT_TRUE(m_told[0].contains(readOnly)) << m_told[0].toStdString();
    QString error;
    EXPECT_FALSE(hall.Flush(error));
    EXPECT_TRUE(error.contains(readOnly)) << error.toStdString();
    EXPECT_EQ(Contents(In(QStringLiteral("scores.txt"))), table);
}

} // namespace
