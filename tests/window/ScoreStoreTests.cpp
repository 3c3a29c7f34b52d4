// The best-scores table on disk as the running game keeps it: games entered and written
// with their scripts, a table that cannot be read moved aside and reported once, and a
// folder that cannot be written reported without losing what was played.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sstream>

#include <sys/stat.h>

#include "FileContents.h"
#include "ProgramWithScores.h"
#include "cli/ScoreStore.h"
#include "platform/qt/DataExchange.h"
#include "replay/EventStream.h"
#include "replay/StateDump.h"
#include "res/DialogTemplates.h"
#include "scores/ScoreCheck.h"
#include "window/HallOfFame.h"
#include "window/MainFrm.h"
#include "window/ScoreDialogs.h"
#include "window/zaptile3.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using testing_support::Contents;

constexpr std::int64_t kSomeTime = 1'800'000'000;

scores::FinishedGame Game(int score, int ticks)
{
    scores::FinishedGame game;
    game.score = score;
    game.speed = 9;
    game.startSpeed = 8;
    game.firstEvent = 1;
    std::istringstream in("paint\nstart\ntick " + std::to_string(ticks) + "\nkey 40 3\n");
    game.events = replay::ParseScript(in).events;
    return game;
}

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
    std::unique_ptr<replay::ScriptStream> stream = script.text
        ? replay::ScriptStream::FromText(*script.text)
        : replay::ScriptStream::OpenFile(QFile::encodeName(script.path).toStdString());
    std::vector<replay::GameEvent> events;
    while (std::optional<replay::GameEvent> event = stream->Next()) {
        events.push_back(*event);
    }
    EXPECT_FALSE(stream->Error()) << stream->Error()->message;
    return events;
}

class HallOfFameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    QString Folder() const { return m_root.filePath(QStringLiteral("scores")); }
    QString Table() const { return QDir(Folder()).filePath(QStringLiteral("scores.txt")); }

    HallOfFame Make(const QString& folder)
    {
        return HallOfFame(ScoreStore(folder), [this](const QString& text) { m_told << text; });
    }

    QStringList FilesIn(const QString& folder, const QString& pattern) const
    {
        return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir m_root;
    QStringList m_told;
};

TEST_F(HallOfFameTest, EnteredGamesAreWrittenWithTheirScriptsAndReadBack)
{
    HallOfFame hall = Make(Folder());
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(hall.Enter(
            Game(100 + 10 * i, i + 1), QStringLiteral("p%1").arg(i), kSomeTime + i, 1000))
            << i;
    }
    // The eleventh game pushed the first off: its script went with it.
    EXPECT_FALSE(hall.Enter(Game(5, 1), QStringLiteral("late"), kSomeTime + 20, 1000));
    EXPECT_TRUE(m_told.isEmpty()) << m_told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FilesIn(Folder(), QStringLiteral("*.zts")).size(), 10);

    const ScoreStore::Reading reading = ScoreStore(Folder()).Read();
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(reading.table, hall.Table());
    ASSERT_EQ(reading.table.Entries().size(), scores::kTableSize);
    const scores::ScoreEntry& best = reading.table.Entries().front();
    EXPECT_EQ(best.name, "p10");
    EXPECT_EQ(best.score, 200);
    EXPECT_EQ(best.firstEvent, 1u);

    // The script on disk plays the very events of the game.
    EXPECT_EQ(Lines(StoredEvents(Make(Folder()), best)), Lines(Game(200, 11).events));
    // The next name offered is the last one entered.
    EXPECT_EQ(Make(Folder()).DefaultName(), QStringLiteral("p10"));
}

TEST_F(HallOfFameTest, AnUnreadableTableIsMovedAsideReportedOnceAndBegunAfresh)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"corrupt", QByteArray("\x89PNG\r\n\x1a\n garbage\n")},
        {"empty", QByteArray()},
        {"truncated",
            QByteArray("zaptile3-scores 1\nentry 300 9 8 2026-12-16T05:00:00Z 10 0 g.zts ann\n")},
    };
    for (const auto& [what, contents] : cases) {
        SCOPED_TRACE(what);
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QFile file(Table());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        m_told.clear();

        HallOfFame hall = Make(Folder());
        EXPECT_TRUE(hall.Table().Empty());
        EXPECT_TRUE(hall.Table().Empty());
        ASSERT_EQ(m_told.size(), 1);
        EXPECT_TRUE(m_told[0].contains(QDir::toNativeSeparators(Table())))
            << m_told[0].toStdString();
        const QStringList aside = FilesIn(Folder(), QStringLiteral("scores.txt.unreadable-*"));
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(m_told[0].contains(aside[0])) << m_told[0].toStdString();
        EXPECT_EQ(Contents(QDir(Folder()).filePath(aside[0])), contents);
        EXPECT_FALSE(QFile::exists(Table()));

        // The fresh table takes the next game; the old one is left where it was put.
        ASSERT_TRUE(hall.Enter(Game(40, 3), QStringLiteral("bo"), kSomeTime, 500));
        EXPECT_TRUE(ScoreStore(Folder()).Read().problem.isEmpty());
        EXPECT_EQ(Contents(QDir(Folder()).filePath(aside[0])), contents);
        EXPECT_EQ(m_told.size(), 1);
    }
}

// A table or a script that is not a regular file of sensible size is refused, and a pipe
// with no writer never holds the game up.
TEST_F(HallOfFameTest, WhatIsNoRegularFileOfBoundedSizeIsRefusedWithoutWaiting)
{
    const auto fifo = [](const QString& path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const auto folder = [](const QString& path) { return QDir().mkpath(path); };
    // Sparse: no disk is filled.
    const auto larger = [](const QString& path, qint64 limit) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(limit + 1);
    };
    const auto large = [&](const QString& path) { return larger(path, 1024 * 1024); };
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
        QString why;
    };
    const Case cases[] = {
        {"a FIFO", fifo, QStringLiteral("不是普通文件")},
        {"a folder", folder, QStringLiteral("这是一个文件夹")},
        {"over a megabyte", large, QStringLiteral("文件大于 1048576 字节")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        ASSERT_TRUE(c.make(Table()));
        const ScoreStore::Reading reading = ScoreStore(Folder()).Read();
        EXPECT_TRUE(reading.present);
        EXPECT_TRUE(reading.damaged);
        EXPECT_EQ(reading.problem, c.why);
    }
    // A script is opened as watching and --verify open it, by the store's name for it.
    const auto whyNot = [this](const std::string& file) {
        const QString path = ScoreStore(Folder()).ScriptPath(file);
        const auto stream = replay::ScriptStream::OpenFile(QFile::encodeName(path).toStdString());
        return stream->Next() || !stream->Error() ? std::string()
                                                  : scores::DescribeScriptError(*stream->Error());
    };
    ASSERT_TRUE(larger(QDir(Folder()).filePath(QStringLiteral("long.zts")), 256 * 1024 * 1024));
    EXPECT_EQ(whyNot("long.zts"), "文件大于 268435456 字节");
    ASSERT_TRUE(fifo(QDir(Folder()).filePath(QStringLiteral("game.zts"))));
    EXPECT_EQ(whyNot("game.zts"), "不是普通文件");
}

TEST_F(HallOfFameTest, AnUnwritableFolderIsReportedAndTheGameKeptForTheNextSave)
{
    // A plain file where the folder should be: no one, root included, can write below it.
    const QString blocker = m_root.filePath(QStringLiteral("blocked"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = QDir(blocker).filePath(QStringLiteral("scores"));

    HallOfFame hall = Make(folder);
    EXPECT_EQ(hall.Enter(Game(70, 4), QStringLiteral("ann"), kSomeTime, 800), 1u);
    ASSERT_EQ(m_told.size(), 1);
    EXPECT_TRUE(m_told[0].contains(QDir::toNativeSeparators(folder))) << m_told[0].toStdString();
    // The game stays in the table for this run, and can still be watched.
    ASSERT_EQ(hall.Table().Entries().size(), 1u);
    EXPECT_TRUE(hall.Script(hall.Table().Entries()[0]).text);
    EXPECT_EQ(Lines(StoredEvents(hall, hall.Table().Entries()[0])), Lines(Game(70, 4).events));

    // Once the folder can be made, the next game writes both.
    ASSERT_TRUE(QFile::remove(blocker));
    EXPECT_EQ(hall.Enter(Game(90, 5), QStringLiteral("bo"), kSomeTime + 1, 900), 1u);
    EXPECT_EQ(m_told.size(), 1);
    const ScoreStore::Reading reading = ScoreStore(folder).Read();
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    ASSERT_EQ(reading.table.Entries().size(), 2u);
    for (const scores::ScoreEntry& entry : reading.table.Entries()) {
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QString::fromStdString(entry.scriptFile))))
            << entry.scriptFile;
    }
}

TEST_F(HallOfFameTest, ScriptsNeverOverwriteEachOther)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    HallOfFame hall = Make(Folder());
    // Two games ending in the same second, beside a file that already has the first name.
    const ScoreStore store(Folder());
    const std::string taken = store.NewScriptName(kSomeTime);
    QFile other(QDir(Folder()).filePath(QString::fromStdString(taken)));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("# someone else's\n");
    other.close();
    ASSERT_TRUE(hall.Enter(Game(10, 1), QStringLiteral("a"), kSomeTime, 1));
    ASSERT_TRUE(hall.Enter(Game(20, 2), QStringLiteral("b"), kSomeTime, 1));
    EXPECT_EQ(Contents(other.fileName()), QByteArray("# someone else's\n"));
    const auto& entries = hall.Table().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].scriptFile, entries[1].scriptFile);
    EXPECT_NE(entries[0].scriptFile, taken);
    EXPECT_NE(entries[1].scriptFile, taken);
}

} // namespace

namespace {

// The running program: a game played to its end in the window, while the data folder
// cannot be written.
TEST(BestScoresInTheWindow, AnUnwritableFolderIsToldAndTheGamePlaysOn)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString blocker = root.filePath(QStringLiteral("data"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("zaptile3"));

    testing_support::ProgramWithScores program(blocker);
    ASSERT_TRUE(program.Start());
    const CGameBoard& game = program.Game();
    ASSERT_TRUE(program.PlayToTheEnd());
    const std::string ended = replay::DumpState(game, std::vector<std::string>{});

    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.told.isEmpty(); }, 10'000));
    EXPECT_EQ(program.offered, LoginName());
    EXPECT_EQ(program.told.size(), 1);
    EXPECT_TRUE(program.told[0].contains(blocker)) << program.told[0].toStdString();
    // The game is in the table for this run, and the board is as the game left it.
    HallOfFame& hall = program.App().BestScores();
    ASSERT_EQ(hall.Table().Entries().size(), 1u);
    EXPECT_EQ(hall.Table().Entries()[0].score, game.m_nScore);
    EXPECT_EQ(hall.Table().Entries()[0].startSpeed, 20);
    EXPECT_EQ(replay::DumpState(game, std::vector<std::string>{}), ended);
    // And the next game starts as ever.
    using Kind = engine::GameEvent::Kind;
    program.Handle({Kind::Stop});
    program.Handle({Kind::Start});
    EXPECT_TRUE(game.m_bRunning);
}

} // namespace
