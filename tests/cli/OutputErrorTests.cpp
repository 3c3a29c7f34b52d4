// What a replay is asked to write, and cannot: a full disk, a missing folder, a folder where
// the file should be, standard output on a full disk. Each is an error with a message and
// exit status 1, never a success, and leaves no half-written file behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <ostream>

#include <unistd.h>

#include "HeadlessProgram.h"

namespace cli {
namespace {

struct OutputCase {
    const char* name;
    // Makes in the folder what the case needs and answers the arguments after the script.
    QStringList (*arguments)(const QDir& folder);
    const char* standardOutput; // a file standard output goes to, or nullptr
    const char* says;           // what the message on standard error must contain
};

void PrintTo(const OutputCase& output, std::ostream* os) { *os << output.name; }

QStringList Screenshot(const QString& path) { return {QStringLiteral("--screenshot"), path}; }

const std::array kCases{
    OutputCase{"ScreenshotOnAFullDisk", [](const QDir&) { return Screenshot("/dev/full"); },
        nullptr, "cannot write /dev/full: No space left on device"},
    OutputCase{"ScreenshotIntoAMissingFolder",
        [](const QDir& folder) { return Screenshot(folder.filePath("missing/board.png")); },
        nullptr, "No such file or directory"},
    OutputCase{"ScreenshotUnderAFile",
        [](const QDir& folder) {
            QFile file(folder.filePath("plain"));
            file.open(QIODevice::WriteOnly);
            return Screenshot(folder.filePath("plain/board.png"));
        },
        nullptr, "Not a directory"},
    OutputCase{"ScreenshotOverAFolder",
        [](const QDir& folder) {
            folder.mkdir("board.png");
            return Screenshot(folder.filePath("board.png"));
        },
        nullptr, "Is a directory"},
    OutputCase{"StateOnAFullDisk", [](const QDir&) { return QStringList{"--dump-state"}; },
        "/dev/full", "cannot write the state to standard output: No space left on device"},
};

class OutputErrorTest : public ::testing::TestWithParam<OutputCase> { };

TEST_P(OutputErrorTest, IsAnErrorWithAMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const QStringList arguments
        = QStringList{QStringLiteral("--replay"), DemoScript()} + GetParam().arguments(dir);
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const ProgramRun run = RunHeadless(arguments, folder.path(),
        GetParam().standardOutput ? QString::fromLatin1(GetParam().standardOutput) : QString(), {},
        {});
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(GetParam().says)) << run.errors.toStdString();
    // Nothing half-written left behind (the program's runtime folder aside).
    QStringList after = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    after.removeAll(QStringLiteral(".config"));
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputErrorTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

TEST(OutputTest, APictureReplacesTheOldOneWholeAndADeviceIsWrittenNotReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString board = QDir(folder.path()).filePath(QStringLiteral("board.png"));
    QFile old(board);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old picture");
    old.close();

    for (const QString& target : {board, QStringLiteral("/dev/null")}) {
        const ProgramRun run = RunHeadless(
            {QStringLiteral("--replay"), DemoScript(), QStringLiteral("--screenshot"), target},
            folder.path());
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.errors.toStdString();
    }
    EXPECT_EQ(QImage(board).size(), QSize(460, 660));
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile()) << "/dev/null was replaced";
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QStringLiteral("board.png")}) << "a temporary file was left";
}

// Permissions stop only an ordinary user; root writes anywhere.
TEST(OutputTest, AFolderThatTakesNoNewFilesIsAnError)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString closed = QDir(folder.path()).filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("closed")));
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const ProgramRun run
        = RunHeadless({QStringLiteral("--replay"), DemoScript(), QStringLiteral("--screenshot"),
                          QDir(closed).filePath(QStringLiteral("board.png"))},
            folder.path());
    QFile::setPermissions(
        closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("cannot write")) << run.errors.toStdString();
    EXPECT_TRUE(QDir(closed).isEmpty());
}

} // namespace
} // namespace cli
