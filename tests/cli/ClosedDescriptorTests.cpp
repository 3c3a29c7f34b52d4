// The program started with standard input, output or error closed (`<&-`, `>&-`, `2>&-`):
// what it would have written to a closed descriptor is lost or an error, never written into
// a file it opened in the meantime (the recording, the picture) or into a descriptor of the
// toolkit's own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <ostream>
#include <vector>

#include "HeadlessProgram.h"

namespace cli {
namespace {

struct ClosedRun {
    const char* name;
    QStringList (*arguments)(const QDir& folder);
    std::vector<int> closed;
    int exitCode;
    const char* says; // on standard error or output, whichever is open; nullptr: nothing asked
};

void PrintTo(const ClosedRun& run, std::ostream* os) { *os << run.name; }

QStringList DumpOfTheDemo(const QDir&)
{
    return {QStringLiteral("--replay"), DemoScript(), QStringLiteral("--dump-state")};
}

// Everything a game without a window writes: a recording, a picture, a summary and the state.
QStringList ComputersGame(const QDir& folder)
{
    return {QStringLiteral("--autoplay"), QStringLiteral("5"), QStringLiteral("--record"),
        folder.filePath(QStringLiteral("game.zts")), QStringLiteral("--screenshot"),
        folder.filePath(QStringLiteral("board.png")), QStringLiteral("--dump-state")};
}

QStringList Help(const QDir&) { return {QStringLiteral("--help")}; }

const std::array kRuns{
    // The state asked of a closed standard output is an error because the output is closed,
    // not because something else that took its place would not take it.
    ClosedRun{"DumpWithOutputClosed", DumpOfTheDemo, {1}, 1,
        "cannot write the state to standard output: Bad file descriptor"},
    ClosedRun{"DumpWithInputClosed", DumpOfTheDemo, {0}, 0, "\"running\""},
    ClosedRun{"ComputersGameWithAllClosed", ComputersGame, {0, 1, 2}, 1, nullptr},
    ClosedRun{"ComputersGameWithOutputAndErrorClosed", ComputersGame, {1, 2}, 1, nullptr},
    ClosedRun{"ComputersGameWithErrorClosed", ComputersGame, {2}, 0, "pieces landed: 5"},
    ClosedRun{"HelpWithOutputClosed", Help, {1}, 1,
        "cannot write to standard output: Bad file descriptor"},
    ClosedRun{"HelpWithErrorClosed", Help, {2}, 0, "Usage: zaptile3"},
    ClosedRun{"HelpWithInputClosed", Help, {0}, 0, "Usage: zaptile3"},
};

class ClosedStandardDescriptorTest : public ::testing::TestWithParam<ClosedRun> { };

TEST_P(ClosedStandardDescriptorTest, WritesNothingIntoAnotherFile)
{
    const ClosedRun& closed = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const ProgramRun run = RunHeadless(closed.arguments(dir), folder.path(), {}, {}, closed.closed);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, closed.exitCode) << run.errors.toStdString();
    if (closed.says != nullptr) {
        EXPECT_TRUE(run.output.contains(closed.says) || run.errors.contains(closed.says))
            << "output: " << run.output.toStdString() << "\nerrors: " << run.errors.toStdString();
    }
    // What was meant for standard output went into none of the files written.
    for (const QString& name : {QStringLiteral("game.zts"), QStringLiteral("board.png")}) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains("pieces landed") || bytes.contains("\"running\""))
            << name.toStdString() << " holds what was meant for standard output";
    }
    if (QFile::exists(dir.filePath(QStringLiteral("board.png")))) {
        EXPECT_EQ(QImage(dir.filePath(QStringLiteral("board.png"))).size(), QSize(460, 660));
    }
    // The recording is the game's and nothing else: it plays.
    if (QFile::exists(dir.filePath(QStringLiteral("game.zts")))) {
        const ProgramRun replay = RunHeadless(
            {QStringLiteral("--replay"), dir.filePath(QStringLiteral("game.zts"))}, folder.path());
        EXPECT_EQ(replay.exitCode, 0) << replay.errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(StandardDescriptors, ClosedStandardDescriptorTest,
    ::testing::ValuesIn(kRuns),
    [](const ::testing::TestParamInfo<ClosedRun>& info) { return info.param.name; });

} // namespace
} // namespace cli
