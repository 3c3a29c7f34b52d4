// Game scripts that are wrong, or are no scripts at all: the replay names the file and the
// first wrong line as FILE:LINE (line 0 when the file itself cannot be read), ends with
// exit code 2, and writes neither a picture nor a state, however much of the script was
// right before that line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <ostream>

#include <sys/stat.h>

#include "HeadlessProgram.h"

namespace cli {
namespace {

enum class Source {
    Text,         // the script is the text
    AfterTheDemo, // the script is the whole demo game, then the text
    Directory,    // the script's path is a folder
    Fifo,         // a named pipe that nobody ever writes into: reading it must not wait
    Missing,      // nothing is at the script's path
};

struct ScriptErrorCase {
    const char* name;
    Source source;
    const char* text;
    // The wrong line, counted from the first line of the text.
    int line;
    // What the message must mention.
    const char* mentions;
};

void PrintTo(const ScriptErrorCase& script, std::ostream* os) { *os << script.name; }

const std::array kCases{
    ScriptErrorCase{"UnknownEvent", Source::Text, "start\njump\ntick\n", 2, "'jump'"},
    ScriptErrorCase{"EventInCapitals", Source::Text, "START\n", 1, "'START'"},
    ScriptErrorCase{"BinaryGarbage", Source::Text, "start\n\x01\x7f\xfe\n", 2, "unknown"},
    // A word that would clear the screen and ring the bell shows escaped.
    ScriptErrorCase{"TerminalControls", Source::Text, "start\n\x1b[2J\x07\n", 2,
        "unknown event '\\x1b[2J\\x07'"},
    ScriptErrorCase{"ControlsInANumber", Source::Text, "key 37 \x1b[5m\n", 1, "'\\x1b[5m'"},
    ScriptErrorCase{"WordForANumber", Source::Text, "start\nkey left\n", 2, "'left'"},
    ScriptErrorCase{"KeyCodeTooLarge", Source::Text, "key 256\n", 1, "'256'"},
    ScriptErrorCase{"NegativeCount", Source::Text, "tick -1\n", 1, "'-1'"},
    ScriptErrorCase{"ZeroCount", Source::Text, "start\ntick 3\nkey 37 0\n", 3, "'0'"},
    ScriptErrorCase{"CountTooLarge", Source::Text, "tick 1000001\n", 1, "'1000001'"},
    ScriptErrorCase{"NumberPast64Bits", Source::Text, "tick 99999999999999999999999\n", 1,
        "'99999999999999999999999'"},
    ScriptErrorCase{"FractionalCount", Source::Text, "key 37 1.5\n", 1, "'1.5'"},
    ScriptErrorCase{"SpeedZero", Source::Text, "speed 0\n", 1, "1..20"},
    ScriptErrorCase{"SpeedTwentyOne", Source::Text, "speed 20\nspeed 21\n", 2, "1..20"},
    ScriptErrorCase{"SpeedMissing", Source::Text, "speed\n", 1, "speed"},
    ScriptErrorCase{"KeyCodeMissing", Source::Text, "start\nkey\n", 2, "key"},
    ScriptErrorCase{"KeysOneShort", Source::Text, "keys 40 37 39\n", 1, "keys"},
    ScriptErrorCase{"KeysOneTooMany", Source::Text, "keys 40 37 39 84 65\n", 1, "keys"},
    ScriptErrorCase{"StartWithANumber", Source::Text, "start 2\n", 1, "start"},
    ScriptErrorCase{"SoundMaybe", Source::Text, "sound on\nsound maybe\n", 2, "sound"},
    ScriptErrorCase{"SoundWithoutSwitch", Source::Text, "sound\n", 1, "sound"},
    ScriptErrorCase{"HexWithoutDigits", Source::Text, "color 0x\n", 1, "'0x'"},
    ScriptErrorCase{"HexGarbage", Source::Text, "color 0xZZ00FF\n", 1, "'0xZZ00FF'"},
    ScriptErrorCase{"HexTrailingGarbage", Source::Text, "key 0x4G\n", 1, "'0x4G'"},
    ScriptErrorCase{"ColourPast24Bits", Source::Text, "color 0x1000000\n", 1, "'0x1000000'"},
    // Comments, blank lines and Windows line ends count as lines all the same.
    ScriptErrorCase{"LinesCountedPastCommentsAndBlanks", Source::Text,
        "# a comment\n\n   \nstart # go\r\ntick 3\r\n\r\nstop now\r\n", 7, "stop"},
    ScriptErrorCase{"WrongLineAfterAWholeGame", Source::AfterTheDemo, "speed 21\n", 1, "1..20"},
    ScriptErrorCase{"Directory", Source::Directory, "", 0, "directory"},
    ScriptErrorCase{"PipeWithoutWriter", Source::Fifo, "", 0, "regular file"},
    ScriptErrorCase{"MissingFile", Source::Missing, "", 0, "No such file"},
};

class ScriptErrorTest : public ::testing::TestWithParam<ScriptErrorCase> {
protected:
    // Makes what the case names and answers its path, and the number of lines before the
    // case's text.
    QString MakeScript(const ScriptErrorCase& script, int& linesBefore)
    {
        linesBefore = 0;
        const QString path = QDir(m_folder.path()).filePath(QStringLiteral("a game.zts"));
        QByteArray contents;
        switch (script.source) {
        case Source::Directory:
            EXPECT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("a game.zts")));
            return path;
        case Source::Fifo:
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            return path;
        case Source::Missing:
            return path;
        case Source::AfterTheDemo: {
            QFile demo(DemoScript());
            EXPECT_TRUE(demo.open(QIODevice::ReadOnly)) << DemoScript().toStdString();
            contents = demo.readAll();
            EXPECT_TRUE(contents.endsWith('\n'));
            linesBefore = static_cast<int>(contents.count('\n'));
            break;
        }
        case Source::Text:
            break;
        }
        contents += script.text;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_P(ScriptErrorTest, NamesTheLineAndWritesNothing)
{
    const ScriptErrorCase& script = GetParam();
    ASSERT_TRUE(m_folder.isValid());
    int linesBefore = 0;
    const QString path = MakeScript(script, linesBefore);
    ASSERT_FALSE(HasFailure());
    const QString picture = QDir(m_folder.path()).filePath(QStringLiteral("board.png"));

    const ProgramRun run
        = RunHeadless({QStringLiteral("--replay"), path, QStringLiteral("--dump-state"),
                          QStringLiteral("--screenshot"), picture},
            m_folder.path());
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 2) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(picture));

    // The one message about the script: the path as given, the line, then what is wrong.
    const QString prefix = QStringLiteral("%1:%2: ").arg(path).arg(linesBefore + script.line);
    QStringList messages;
    for (const QString& line : QString::fromUtf8(run.errors).split(QLatin1Char('\n'))) {
        if (line.startsWith(path + QLatin1Char(':'))) {
            messages << line;
        }
    }
    ASSERT_EQ(messages.size(), 1) << "expected one line starting " << prefix.toStdString()
                                  << "; standard error:\n"
                                  << run.errors.toStdString();
    EXPECT_TRUE(messages.front().startsWith(prefix)) << messages.front().toStdString();
    EXPECT_TRUE(messages.front().mid(prefix.size()).contains(QString::fromUtf8(script.mentions)))
        << messages.front().toStdString() << " does not mention " << script.mentions;
    for (const char byte : run.errors) {
        EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n')
            << "a control byte reached the terminal: " << run.errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptErrorTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ScriptErrorCase>& info) { return info.param.name; });

} // namespace
} // namespace cli
