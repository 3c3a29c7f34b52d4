// The best-scores table from the command line: --scores prints it, --verify plays every
// stored game again and fails on one whose recorded score was changed by hand, or that the
// computer played. The table is made here from the bundled demo game, played with keys and
// left to fall on until a piece no longer fits.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string_view>

#include <sys/stat.h>

#include "HeadlessProgram.h"

namespace cli {
namespace {

// The demo is the computer's game, told by its actions; the table takes a person's games,
// told by the keys pressed. With the keys a game starts with, the presses play the same game.
QString AsKeys(QString script)
{
    const std::pair<const char*, const char*> keys[]{
        {"left", "key 37"}, {"right", "key 39"}, {"rotate", "key 84"}, {"drop", "key 40"}};
    for (const auto& [action, key] : keys) {
        script.replace(QRegularExpression(QStringLiteral("^%1\\b").arg(QLatin1String(action)),
                           QRegularExpression::MultilineOption),
            QLatin1String(key));
    }
    return script;
}

class ScoreCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir().mkpath(ScoresFolder(m_folder.path())));
        QFile demoScript(DemoScript());
        ASSERT_TRUE(demoScript.open(QIODevice::ReadOnly));
        QFile script(InScores(QStringLiteral("game-demo.zts")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(AsKeys(QString::fromUtf8(demoScript.readAll())).toUtf8() + "tick 100000\n");
        script.close();
        // How that game ends, as a plain replay tells it.
        const ProgramRun demo = RunHeadless(
            {QStringLiteral("--replay"), script.fileName(), QStringLiteral("--dump-state")},
            m_folder.path());
        ASSERT_TRUE(demo.finished && demo.exitCode == 0) << demo.errors.toStdString();
        const QJsonObject state = QJsonDocument::fromJson(demo.output).object();
        ASSERT_EQ(state.value(QStringLiteral("running")).toInt(), 0);
        m_score = state.value(QStringLiteral("score")).toInt();
        m_speed = state.value(QStringLiteral("speed")).toInt();
        ASSERT_GT(m_score, 0);
        QFile::copy(script.fileName(), InScores(QStringLiteral("game-other.zts")));
    }

    QString InScores(const QString& name) const
    {
        return QDir(ScoresFolder(m_folder.path())).filePath(name);
    }

    // A table of two games whose scripts are the demo; the first with the score and start
    // speed given; each followed by the note lines given (the hint mark).
    void WriteTable(int firstScore, int firstStartSpeed = 1, const QString& firstNotes = {},
        const QString& secondNotes = {})
    {
        const QString text
            = QStringLiteral("zaptile3-scores 1\n"
                             "entry %1 %3 %4 2026-12-16T05:00:00Z 95000 0 game-demo.zts 张三\n"
                             "%5"
                             "entry %2 %3 1 2026-12-16T06:00:00Z 95000 0 game-other.zts Ann Lee\n"
                             "%6"
                             "end 2\n")
                  .arg(firstScore)
                  .arg(m_score)
                  .arg(m_speed)
                  .arg(firstStartSpeed)
                  .arg(firstNotes, secondNotes);
        WriteFile(QStringLiteral("scores.txt"), text.toUtf8());
    }

    void WriteFile(const QString& name, const QByteArray& text)
    {
        QFile file(InScores(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }

    ProgramRun Run(const char* option, const QString& standardOutput = {})
    {
        // The table's own language: these runs read Chinese.
        return RunHeadless(
            {QString::fromLatin1(option)}, m_folder.path(), standardOutput, {}, {}, kChinese);
    }

    QTemporaryDir m_folder;
    int m_score = 0;
    int m_speed = 0;
};

TEST_F(ScoreCommandTest, ScoresPrintsTheTableBestFirst)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score + 10));
    const ProgramRun run = Run("--scores");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString text = QString::fromUtf8(run.output);
    const qsizetype first = text.indexOf(QStringLiteral("张三"));
    const qsizetype second = text.indexOf(QStringLiteral("Ann Lee"));
    ASSERT_GE(first, 0) << run.output.toStdString();
    EXPECT_GT(second, first) << run.output.toStdString();
    EXPECT_TRUE(text.contains(QString::number(m_score + 10))) << run.output.toStdString();
}

TEST_F(ScoreCommandTest, VerifyPassesOnRealGamesAndFailsOnAnEditedScore)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score));
    const ProgramRun honest = Run("--verify");
    ASSERT_TRUE(honest.finished);
    EXPECT_EQ(honest.exitCode, 0) << honest.output.toStdString() << honest.errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(honest.output).count(QStringLiteral("重放相符")), 2)
        << honest.output.toStdString();

    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score + 100));
    const ProgramRun edited = Run("--verify");
    ASSERT_TRUE(edited.finished);
    EXPECT_EQ(edited.exitCode, 1) << edited.output.toStdString();
    const QStringList lines = QString::fromUtf8(edited.output).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3) << edited.output.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("不符"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::number(m_score))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("重放相符"))) << lines[1].toStdString();
}

// The same game as the computer wrote it, with its actions: the table refuses it.
TEST_F(ScoreCommandTest, VerifyRefusesTheComputersGame)
{
    QFile demoScript(DemoScript());
    ASSERT_TRUE(demoScript.open(QIODevice::ReadOnly));
    ASSERT_NO_FATAL_FAILURE(
        WriteFile(QStringLiteral("game-demo.zts"), demoScript.readAll() + "tick 100000\n"));
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score));
    const ProgramRun verified = Run("--verify");
    ASSERT_TRUE(verified.finished);
    EXPECT_EQ(verified.exitCode, 1) << verified.output.toStdString();
    const QStringList lines = QString::fromUtf8(verified.output).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3) << verified.output.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("电脑下的"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("重放相符"))) << lines[1].toStdString();
}

TEST_F(ScoreCommandTest, VerifyFailsAnEditedStartSpeed)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score, 2));
    const ProgramRun edited = Run("--verify");
    ASSERT_TRUE(edited.finished);
    EXPECT_EQ(edited.exitCode, 1) << edited.output.toStdString();
    const QStringList lines = QString::fromUtf8(edited.output).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3) << edited.output.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("起始速度是 2"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("重放相符"))) << lines[1].toStdString();
}

// The second game is played with the hint on from its start: --scores marks it, and --verify
// holds the mark to the script, refusing one dropped or added by hand.
TEST_F(ScoreCommandTest, TheHintMarkIsListedAndProvenByTheScript)
{
    QFile other(InScores(QStringLiteral("game-other.zts")));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    const QByteArray played = other.readAll();
    other.close();
    // Switched on as the game begins, where the window writes it.
    const qsizetype start = played.indexOf("\nstart\n");
    ASSERT_GE(start, 0);
    ASSERT_NO_FATAL_FAILURE(WriteFile(
        QStringLiteral("game-other.zts"), QByteArray(played).insert(start + 7, "hint on\n")));
    const QString mark = QStringLiteral("#+hint\n");

    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score + 10, 1, {}, mark));
    const ProgramRun listed = Run("--scores");
    EXPECT_EQ(listed.exitCode, 0) << listed.errors.toStdString();
    const QStringList lines = QString::fromUtf8(listed.output).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4) << listed.output.toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("提示"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("张三"))) << lines[2].toStdString();
    EXPECT_FALSE(lines[2].contains(QStringLiteral("提示"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("提示  Ann Lee"))) << lines[3].toStdString();

    const struct {
        const char* what;
        QString firstNotes;
        QString secondNotes;
        int exitCode;
        const char* first;
        const char* second;
    } cases[] = {
        {"marked as played", {}, mark, 0, "重放相符", "重放相符"},
        {"mark dropped", {}, {}, 1, "重放相符", "却没有提示标记"},
        {"mark added", mark, mark, 1, "却没有显示过提示", "重放相符"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(WriteTable(m_score, 1, c.firstNotes, c.secondNotes));
        const ProgramRun verified = Run("--verify");
        ASSERT_TRUE(verified.finished);
        EXPECT_EQ(verified.exitCode, c.exitCode) << verified.output.toStdString();
        const QStringList said = QString::fromUtf8(verified.output).split(QLatin1Char('\n'));
        ASSERT_GE(said.size(), 3) << verified.output.toStdString();
        EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.first))) << said[0].toStdString();
        EXPECT_TRUE(said[1].contains(QString::fromUtf8(c.second))) << said[1].toStdString();
    }
}

// Bytes from a damaged table or script reach the terminal escaped, never as they are.
TEST_F(ScoreCommandTest, ControlBytesFromFilesAreShownEscaped)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score));
    ASSERT_NO_FATAL_FAILURE(
        WriteFile(QStringLiteral("game-other.zts"), "start\n\x1b]0;pwned\x07\n"));
    const ProgramRun verify = Run("--verify");
    EXPECT_EQ(verify.exitCode, 1);
    const QStringList lines = QString::fromUtf8(verify.output).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2) << verify.output.toStdString();
    EXPECT_TRUE(
        lines[1].contains(QStringLiteral("第 2 行有误（没有“\\x1b]0;pwned\\x07”这种事件）")))
        << lines[1].toStdString();

    ASSERT_NO_FATAL_FAILURE(WriteFile(
        QStringLiteral("scores.txt"), "zaptile3-scores 1\n\x1b[2J\x1b[31mbogus\x07 1 2\nend 0\n"));
    for (const char* option : {"--scores", "--verify"}) {
        SCOPED_TRACE(option);
        const ProgramRun run = Run(option);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_FALSE(run.errors.isEmpty());
        for (const QByteArray& said : {verify.output, run.output, run.errors}) {
            EXPECT_FALSE(said.contains('\x1b') || said.contains('\x07')) << said.toStdString();
        }
    }
}

// Output that cannot be written is a failure with a message, never a success.
TEST_F(ScoreCommandTest, OutputToAFullDiskFails)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score));
    for (const char* option : {"--scores", "--verify"}) {
        SCOPED_TRACE(option);
        const ProgramRun run = Run(option, QStringLiteral("/dev/full"));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(
            QString::fromUtf8(run.errors).contains(QStringLiteral("无法写出到标准输出：磁盘已满")))
            << run.errors.toStdString();
    }
}

TEST_F(ScoreCommandTest, AMissingScriptOrAnUnreadableTableFails)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score));
    ASSERT_TRUE(QFile::remove(InScores(QStringLiteral("game-other.zts"))));
    const ProgramRun missing = Run("--verify");
    EXPECT_EQ(missing.exitCode, 1) << missing.output.toStdString();
    EXPECT_TRUE(QString::fromUtf8(missing.output).contains(QStringLiteral("无法读取")))
        << missing.output.toStdString();

    QFile table(InScores(QStringLiteral("scores.txt")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    table.write("zaptile3-scores 1\nentry 1");
    table.close();
    for (const char* option : {"--scores", "--verify"}) {
        SCOPED_TRACE(option);
        const ProgramRun run = Run(option);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains("scores.txt")) << run.errors.toStdString();
        // Reading never moves the table: only the game does, telling the player.
        EXPECT_TRUE(QFile::exists(InScores(QStringLiteral("scores.txt"))));
    }
}

// A game's length is shown as it was, up to the longest a game can last; a table that says
// more was damaged, and is refused like any other number out of its range.
TEST_F(ScoreCommandTest, AGamesLengthIsShownTrueOrTheTableRefused)
{
    const auto withLength = [this](const char* length) {
        return WriteFile(QStringLiteral("scores.txt"),
            QByteArray("zaptile3-scores 1\nentry 100 1 1 2026-12-16T05:00:00Z ") + length
                + " 0 game-demo.zts Ann\nend 1\n");
    };
    ASSERT_NO_FATAL_FAILURE(withLength("3155760000000"));
    const ProgramRun longest = Run("--scores");
    EXPECT_EQ(longest.exitCode, 0) << longest.errors.toStdString();
    EXPECT_TRUE(longest.output.contains(" 52596000:00 ")) << longest.output.toStdString();

    ASSERT_NO_FATAL_FAILURE(withLength("9223372036854775807"));
    const ProgramRun absurd = Run("--scores");
    EXPECT_EQ(absurd.exitCode, 1);
    EXPECT_TRUE(absurd.errors.contains("scores.txt")) << absurd.errors.toStdString();
    EXPECT_FALSE(absurd.output.contains(":55")) << absurd.output.toStdString();
}

// Something at the lock's name that is not a file (a pipe no one writes to would hold
// open() for ever) is an error said at once, while the old data folder is moved over.
TEST_F(ScoreCommandTest, ALockThatIsNoFileIsAnErrorNotAWait)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(m_score));
    const QString old
        = QDir(DataHome(m_folder.path()))
              .filePath(QStringLiteral("Local AppWizard-Generated Applications/zaptile3"));
    ASSERT_TRUE(QDir().mkpath(old));
    const QString lock = InScores(QStringLiteral("scores.lock"));
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        QFile::remove(lock);
        QDir().rmdir(lock);
        ASSERT_TRUE(std::string_view(kind) == "fifo"
                ? ::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0
                : QDir().mkdir(lock));
        // The run's own deadline only ends a run that hangs.
        const ProgramRun run = Run("--scores");
        ASSERT_TRUE(run.finished) << "it hung on the lock";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains("scores.lock")) << run.errors.toStdString();
    }
}

TEST_F(ScoreCommandTest, NoTableIsAnEmptyOne)
{
    const ProgramRun list = Run("--scores");
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(list.output).contains(QStringLiteral("空")))
        << list.output.toStdString();
    const ProgramRun verify = Run("--verify");
    EXPECT_EQ(verify.exitCode, 0) << verify.output.toStdString();
}

} // namespace
} // namespace cli
