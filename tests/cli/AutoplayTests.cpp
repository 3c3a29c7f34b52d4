// The computer playing without a window: it says what it did, its recording replays to the
// very state it ended in, and what it cannot write is an error.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "HeadlessProgram.h"

namespace cli {
namespace {

// Runs the headless program with real arguments and judges it by its exit code, output and error
// text. Each test has a fresh temporary folder, removed with the fixture, so recordings never
// meet. The replay test chains two runs: the file the first one records is the input of the
// second, and their state dumps must match.
class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString InFolder(const QString& name) const { return m_folder.filePath(name); }
    ProgramRun Run(const QStringList& arguments, const QString& standardOutput = {})
    {
        return RunHeadless(arguments, m_folder.path(), standardOutput);
    }

    QTemporaryDir m_folder;
};

TEST_F(AutoplayTest, ItsRecordedGameReplaysToTheSameState)
{
    const QString recording = InFolder(QStringLiteral("computer.zts"));
    const ProgramRun played = Run({QStringLiteral("--autoplay"), QStringLiteral("300"),
        QStringLiteral("--record"), recording, QStringLiteral("--dump-state")});
    ASSERT_TRUE(played.finished);
    ASSERT_EQ(played.exitCode, 0) << played.errors.toStdString();
    const QList<QByteArray> lines = played.output.trimmed().split('\n');
    // Five report lines and the state dump. Trimming removes the final newline, which would
    // otherwise add a seventh, empty entry.
    ASSERT_EQ(lines.size(), 6) << played.output.toStdString();
    EXPECT_EQ(lines[0], "pieces landed: 300");
    EXPECT_TRUE(lines[1].startsWith("rows cleared: ")) << lines[1].toStdString();
    // The prefix is 14 characters long, so "rows cleared: 120" leaves 120; text that is no number
    // converts to 0 and fails.
    EXPECT_GT(lines[1].mid(14).toInt(), 50) << "it clears rows";
    EXPECT_TRUE(lines[2].startsWith("score: ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("speed: ")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "game ended: no");

    const ProgramRun replayed
        = Run({QStringLiteral("--replay"), recording, QStringLiteral("--dump-state")});
    ASSERT_TRUE(replayed.finished);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors.toStdString();
    // The replay prints the dump alone, so its whole output is compared with the last line of the
    // first run.
    EXPECT_EQ(replayed.output.trimmed(), lines[5]);
}

TEST_F(AutoplayTest, WhatCannotBeWrittenIsAnError)
{
    const ProgramRun unwritable = Run({QStringLiteral("--autoplay"), QStringLiteral("5"),
        QStringLiteral("--record"), InFolder(QStringLiteral("no/such/folder/game.zts"))});
    ASSERT_TRUE(unwritable.finished);
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.errors.contains("cannot write")) << unwritable.errors.toStdString();

    // On Linux every write to /dev/full fails as if the disk were full. Buffered output may meet
    // that only when flushed, so exit code 1 needs the flush checked too.
    const ProgramRun full
        = Run({QStringLiteral("--autoplay"), QStringLiteral("5")}, QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.finished);
    EXPECT_EQ(full.exitCode, 1) << full.errors.toStdString();
}

} // namespace
} // namespace cli
