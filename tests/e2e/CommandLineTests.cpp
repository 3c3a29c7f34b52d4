// The real program's answer to its command line: help and version, a wrong option, and a
// file it cannot open as its document. Each ends the program at once with a message.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <ostream>

#include <sys/stat.h>

#include "GameFixture.h"

namespace e2e {
namespace {

enum class Exit { Success, Failure, Usage };
enum class Stream { Output, Error };

struct CommandLineCase {
    const char* name;
    // Makes in the folder what the command line names, and answers the arguments.
    QStringList (*arguments)(const QDir& folder);
    Exit exit;
    Stream stream;
    // What the message on that stream must mention.
    const char* mentions;
};

void PrintTo(const CommandLineCase& commandLine, std::ostream* os) { *os << commandLine.name; }

const std::array kCases{
    CommandLineCase{"MissingFile",
        [](const QDir& folder) { return QStringList{folder.filePath("no such game.zt")}; },
        Exit::Failure, Stream::Error, "no such game.zt"},
    CommandLineCase{"Directory",
        [](const QDir& folder) {
            folder.mkdir("a folder");
            return QStringList{folder.filePath("a folder")};
        },
        Exit::Failure, Stream::Error, "a folder"},
    // Nobody ever writes into it: opening it must neither wait for a writer nor read.
    CommandLineCase{"FifoWithoutWriter",
        [](const QDir& folder) {
            const QString path = folder.filePath("pipe to nowhere");
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
            return QStringList{path};
        },
        Exit::Failure, Stream::Error, "pipe to nowhere"},
    // The usage line names the program, though it is read before Qt knows the program's name.
    CommandLineCase{"Help", [](const QDir&) { return QStringList{"--help"}; }, Exit::Success,
        Stream::Output, "Usage: zaptile3 [options] [file]\n"},
    CommandLineCase{"Version", [](const QDir&) { return QStringList{"--version"}; }, Exit::Success,
        Stream::Output, "zaptile3 3.1\nCopyright"},
    CommandLineCase{"UnknownOption", [](const QDir&) { return QStringList{"--frobnicate"}; },
        Exit::Usage, Stream::Error, "frobnicate"},
};

class CommandLineTest : public GameOnX, public ::testing::WithParamInterface<CommandLineCase> { };

TEST_P(CommandLineTest, EndsAtOnceWithAMessage)
{
    const CommandLineCase& commandLine = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    // The messages as the English command line words them.
    m_game.SetEnvironment(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        m_game.SetEnvironment(QString::fromLatin1(name), QString());
    }
    ASSERT_TRUE(m_game.Start(commandLine.arguments(QDir(folder.path()))))
        << m_game.Error().toStdString();
    ASSERT_TRUE(m_game.WaitForExit(StepDeadline())) << "still running";
    ASSERT_FALSE(m_game.Crashed());

    const QString output = m_game.StandardOutput();
    const QString errors = m_game.StandardError();
    switch (commandLine.exit) {
    case Exit::Success:
        EXPECT_EQ(m_game.ExitCode(), 0) << errors.toStdString();
        break;
    case Exit::Failure:
        EXPECT_NE(m_game.ExitCode(), 0);
        break;
    case Exit::Usage:
        EXPECT_EQ(m_game.ExitCode(), 2);
        break;
    }
    const QString& message = commandLine.stream == Stream::Output ? output : errors;
    EXPECT_TRUE(message.contains(QString::fromUtf8(commandLine.mentions)))
        << "standard output: " << output.toStdString()
        << "\nstandard error: " << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

} // namespace
} // namespace e2e
