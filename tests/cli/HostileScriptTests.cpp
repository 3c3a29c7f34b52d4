// Scripts that ask the game for tens of millions of events in a few hundred bytes: a replay,
// and --verify of such a stored game, play them through in memory that does not grow with
// the events, and --verify gives its verdict.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
        = RunHeadless({QStringLiteral("--verify")}, m_folder.path(), {}, kDataLimit);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString() << run.errors.toStdString();
    // The rotations never end the game.
    EXPECT_TRUE(QString::fromUtf8(run.output).contains(QStringLiteral("自行结束")))
        << run.output.toStdString() << run.errors.toStdString();
}

} // namespace
} // namespace cli
