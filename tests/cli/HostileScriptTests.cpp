// Scripts that ask the game for tens of millions of events in a few hundred bytes, or for
// billions in a few megabytes: a replay, and --verify of such a stored game, play them through
// in memory that does not grow with the events, and finish. Events that play nothing (no
// game running, a key bound to nothing) are not played again and again; a script that plays
// more than the most ticks, key presses and actions a game can need is refused at the line
// where it does, as a wrong script is.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

#include "HeadlessProgram.h"

namespace cli {
namespace {

// Far more than the program needs for any script, far less than a sound log or an event list
// of the events below would take.
constexpr std::uint64_t kDataLimit = 384ull * 1024 * 1024;

// A game and ten million presses of the rotate key in 156 bytes, then as many once more as
// one event a line.
QByteArray HostileScript()
{
    QByteArray text = "start\n";
    for (int i = 0; i < 10; ++i) {
        text += "key 84 1000000\n";
    }
    return text;
}

class HostileScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString Write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_F(HostileScriptTest, AReplayOfMillionsOfKeyPressesStaysSmall)
{
    QByteArray text = HostileScript();
    for (int i = 0; i < 1'000'000; ++i) {
        text += "key 84\n";
    }
    const QString script = Write(m_folder.filePath(QStringLiteral("hostile.zts")), text);
    const ProgramRun run
        = RunHeadless({QStringLiteral("--replay"), script}, m_folder.path(), {}, kDataLimit);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
}

TEST_F(HostileScriptTest, VerifyGivesAVerdictOnSuchAStoredGame)
{
    const QDir scores(ScoresFolder(m_folder.path()));
    ASSERT_TRUE(scores.mkpath(QStringLiteral(".")));
    Write(scores.filePath(QStringLiteral("game-hostile.zts")), HostileScript());
    Write(scores.filePath(QStringLiteral("scores.txt")),
        "zaptile3-scores 1\n"
        "entry 0 1 1 2026-12-16T05:00:00Z 95000 0 game-hostile.zts ann\n"
        "end 1\n");
    const ProgramRun run
        = RunHeadless({QStringLiteral("--verify")}, m_folder.path(), {}, kDataLimit, {}, kChinese);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString() << run.errors.toStdString();
    // The rotations never end the game.
    EXPECT_TRUE(QString::fromUtf8(run.output).contains(QStringLiteral("自行结束")))
        << run.output.toStdString() << run.errors.toStdString();
}

// What a replay refuses past, as --replay says it.
constexpr const char* kTooManyPlays = "the script plays more than 15000000 ticks, key presses";

struct HostileCase {
    const char* name; // also the player's name in the best-scores table
    const char* head;
    // Then this line, this many times.
    const char* line;
    int repeats;
    // The line it is refused at, counted from 1; 0 when it plays through.
    int refusedAt;
};

// Billions of events that play nothing, and tens of millions of blocked moves.
constexpr std::array<HostileCase, 6> kHostileCases{{
    {"ticks-past-the-end", "start\n", "tick 1000000\n", 100'000, 0},
    {"keys-with-no-game", "", "key 37 1000000\n", 100'000, 0},
    {"moves-while-paused", "start\npause\n", "left 1000000\n", 100'000, 0},
    {"drops-after-stop", "start\nstop\n", "drop 1000000\n", 100'000, 0},
    {"unbound-keys-in-a-game", "start\n", "key 65 1000000\n", 100'000, 0},
    // The left key pressed against the wall: 15 million presses fit, the 16th million not.
    {"blocked-keys", "start\n", "key 37 1000000\n", 100, 17},
}};

QByteArray ScriptOf(const HostileCase& hostile)
{
    QByteArray text = hostile.head;
    text.reserve(text.size() + hostile.repeats * static_cast<int>(qstrlen(hostile.line)));
    for (int i = 0; i < hostile.repeats; ++i) {
        text += hostile.line;
    }
    return text;
}

TEST_F(HostileScriptTest, AReplayPlaysThroughWhatPlaysNothingAndRefusesEndlessMoves)
{
    for (const HostileCase& hostile : kHostileCases) {
        SCOPED_TRACE(hostile.name);
        const QString script = Write(
            m_folder.filePath(QString::fromLatin1(hostile.name) + ".zts"), ScriptOf(hostile));
        const ProgramRun run
            = RunHeadless({QStringLiteral("--replay"), script, QStringLiteral("--dump-state")},
                m_folder.path(), {}, kDataLimit);
        ASSERT_TRUE(run.finished) << run.errors.toStdString();
        const QString errors = QString::fromUtf8(run.errors);
        if (hostile.refusedAt == 0) {
            EXPECT_EQ(run.exitCode, 0) << errors.toStdString();
            EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
            EXPECT_TRUE(run.output.startsWith("{")) << run.output.left(200).toStdString();
        } else {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_TRUE(errors.startsWith(script + ':' + QString::number(hostile.refusedAt) + ": "
                + QString::fromLatin1(kTooManyPlays)))
                << errors.toStdString();
            EXPECT_TRUE(run.output.isEmpty()) << run.output.left(200).toStdString();
        }
    }
}

TEST_F(HostileScriptTest, VerifyGivesEachStoredHostileGameItsVerdict)
{
    const QDir scores(ScoresFolder(m_folder.path()));
    ASSERT_TRUE(scores.mkpath(QStringLiteral(".")));
    QByteArray table = "zaptile3-scores 1\n";
    for (std::size_t i = 0; i < kHostileCases.size(); ++i) {
        const HostileCase& hostile = kHostileCases[i];
        const QByteArray file = QByteArray("game-") + hostile.name + ".zts";
        Write(scores.filePath(QString::fromLatin1(file)), ScriptOf(hostile));
        // Scores fall with the rank, so that the table keeps this order.
        table += "entry " + QByteArray::number(1000 - static_cast<int>(i))
            + " 1 1 2026-12-16T05:00:00Z 95000 0 " + file + ' ' + hostile.name + '\n';
    }
    table += "end " + QByteArray::number(static_cast<int>(kHostileCases.size())) + '\n';
    Write(scores.filePath(QStringLiteral("scores.txt")), table);

    const ProgramRun run
        = RunHeadless({QStringLiteral("--verify")}, m_folder.path(), {}, kDataLimit, {}, kChinese);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString() << run.errors.toStdString();
    const QStringList lines = QString::fromUtf8(run.output).split('\n');
    for (std::size_t i = 0; i < kHostileCases.size(); ++i) {
        const HostileCase& hostile = kHostileCases[i];
        SCOPED_TRACE(hostile.name);
        const QString verdict = QStringLiteral("第 %1 名 %2 %3 分：")
                                    .arg(i + 1)
                                    .arg(QString::fromLatin1(hostile.name))
                                    .arg(1000 - static_cast<int>(i));
        const auto line = std::find_if(lines.begin(), lines.end(),
            [&](const QString& text) { return text.startsWith(verdict); });
        ASSERT_NE(line, lines.end()) << run.output.toStdString();
        if (hostile.refusedAt == 0) {
            // None of them ends by itself in its last event.
            EXPECT_TRUE(line->contains(QStringLiteral("自行结束"))) << line->toStdString();
        } else {
            EXPECT_TRUE(line->contains(QStringLiteral("记录第 %1 行有误").arg(hostile.refusedAt)))
                << line->toStdString();
            EXPECT_TRUE(line->contains(QStringLiteral("15000000 次"))) << line->toStdString();
        }
    }
}

} // namespace
} // namespace cli
