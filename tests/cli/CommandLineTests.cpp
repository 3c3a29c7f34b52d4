// File names on the command line that would lose a file or be ignored: one file named for
// two outputs (the picture would end up where the recording or the script was), however it is
// spelt, and an empty name. Each is a usage error with a message; the program writes nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <ostream>

#include "HeadlessProgram.h"
#include "cli/CommandLine.h"
#include "platform/qt/Catalogue.h"

namespace cli {
namespace {

struct FileNames {
    const char* name;
    // Makes in the folder what the case needs and answers the arguments after the program's
    // name.
    QStringList (*arguments)(const QDir& folder);
    const char* refusal; // what the message says; nullptr: the command line is accepted
};

void PrintTo(const FileNames& names, std::ostream* os) { *os << names.name; }

QStringList RecordAndPicture(const QString& recording, const QString& picture)
{
    return {QStringLiteral("--autoplay"), QStringLiteral("5"), QStringLiteral("--record"),
        recording, QStringLiteral("--screenshot"), picture};
}

void Make(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

constexpr const char* kSameFile = "name the same file";

const std::array kCases{
    FileNames{"OneNameTwice",
        [](const QDir& folder) {
            return RecordAndPicture(folder.filePath("game.zts"), folder.filePath("game.zts"));
        },
        kSameFile},
    FileNames{"DotSlash",
        [](const QDir& folder) {
            return RecordAndPicture(folder.filePath("game.zts"), folder.path() + "/./game.zts");
        },
        kSameFile},
    FileNames{"ThroughTheFolderAbove",
        [](const QDir& folder) {
            folder.mkdir("sub");
            return RecordAndPicture(
                folder.filePath("game.zts"), folder.filePath("sub/../game.zts"));
        },
        kSameFile},
    FileNames{"ASymlinkToTheFile",
        [](const QDir& folder) {
            Make(folder.filePath("game.zts"));
            QFile::link(folder.filePath("game.zts"), folder.filePath("link.png"));
            return RecordAndPicture(folder.filePath("game.zts"), folder.filePath("link.png"));
        },
        kSameFile},
    FileNames{"ADanglingSymlinkToTheFile",
        [](const QDir& folder) {
            QFile::link(folder.filePath("game.zts"), folder.filePath("link.png"));
            return RecordAndPicture(folder.filePath("link.png"), folder.filePath("game.zts"));
        },
        kSameFile},
    FileNames{"ASymlinkedFolder",
        [](const QDir& folder) {
            folder.mkdir("real");
            QFile::link(folder.filePath("real"), folder.filePath("linked"));
            return RecordAndPicture(
                folder.filePath("real/game.zts"), folder.filePath("linked/game.zts"));
        },
        kSameFile},
    FileNames{"PictureOverTheScriptPlayed",
        [](const QDir& folder) {
            Make(folder.filePath("game.zts"));
            return QStringList{QStringLiteral("--replay"), folder.filePath("game.zts"),
                QStringLiteral("--screenshot"), folder.filePath("game.zts")};
        },
        kSameFile},
    FileNames{"EmptyRecording",
        [](const QDir&) {
            return QStringList{QStringLiteral("--record"), QString()};
        },
        "--record wants a file name"},
    FileNames{"EmptyPicture",
        [](const QDir&) {
            return QStringList{QStringLiteral("--screenshot"), QString()};
        },
        "--screenshot wants a file name"},
    FileNames{"EmptyScript",
        [](const QDir&) {
            return QStringList{QStringLiteral("--replay"), QString()};
        },
        "--replay wants a file name"},
    FileNames{"EmptyDocument", [](const QDir&) { return QStringList{QString()}; }, "empty name"},
    FileNames{"TwoFiles",
        [](const QDir& folder) {
            return RecordAndPicture(folder.filePath("game.zts"), folder.filePath("board.png"));
        },
        nullptr},
    // A device is written to, never replaced: both may go there.
    FileNames{"DevNullTwice",
        [](const QDir&) { return RecordAndPicture("/dev/null", "/dev/null"); }, nullptr},
};

class FileNamesTest : public ::testing::TestWithParam<FileNames> { };

TEST_P(FileNamesTest, AreRefusedWhenAFileWouldBeLostOrIgnored)
{
    // The refusals are written as the English command line says them.
    const platform::Catalogue catalogue(platform::Language::English);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList arguments = GetParam().arguments(QDir(folder.path()));
    const cli::CommandLineInfo info
        = cli::ParseCommandLine(QStringList{QStringLiteral("zaptile3")} + arguments);
    if (GetParam().refusal == nullptr) {
        EXPECT_NE(info.action, cli::CommandLineInfo::Action::Error) << info.message.toStdString();
        return;
    }
    EXPECT_EQ(info.action, cli::CommandLineInfo::Action::Error);
    EXPECT_TRUE(info.message.contains(QLatin1String(GetParam().refusal)))
        << info.message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommandLine, FileNamesTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<FileNames>& info) { return info.param.name; });

// The program itself: a usage error, and the recording neither made nor written over.
TEST(FileNamesTest, OneFileForTheRecordingAndThePictureIsAUsageError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString game = QDir(folder.path()).filePath(QStringLiteral("game.zts"));
    const ProgramRun run
        = RunHeadless(RecordAndPicture(game, QStringLiteral("./game.zts")), folder.path());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains(kSameFile)) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(game));
}

} // namespace
} // namespace cli
