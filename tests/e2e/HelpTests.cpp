// The help commands of the real program started from a folder without the help documents,
// as from a desktop menu: the document comes from the program's data folder, opened by the
// editor ZAPTILE3_EDITOR names or by the desktop's handler for text files; when nothing can
// open it, a message says so and the game goes on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

#include "GameFixture.h"
#include "QtWaitUntil.h"

namespace e2e {
namespace {

class HelpTest : public GameOnX {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameOnX::SetUp());
        ASSERT_TRUE(m_elsewhere.isValid() && m_tools.isValid());
        m_game.SetWorkingDirectory(m_elsewhere.path());
    }

    // A shell script in the tools folder, made executable.
    QString MakeProgram(const QString& name, const QString& body)
    {
        const QString path = m_tools.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write((QStringLiteral("#!/bin/sh\n") + body).toUtf8());
        script.close();
        QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // A program in the tools folder that writes down each argument it is given, a line each.
    QString MakeRecorder(const QString& name)
    {
        return MakeProgram(name,
            QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\n")
                .arg(Recorded()));
    }
    QString Recorded() const { return m_tools.filePath(QStringLiteral("arguments")); }

    // The lines written, once there are as many as expected.
    QStringList WaitForArguments(int count)
    {
        QStringList lines;
        testing_support::WaitUntil(
            [&] {
                QFile file(Recorded());
                lines = file.open(QIODevice::ReadOnly)
                    ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                    : QStringList();
                return lines.size() >= count;
            },
            StepDeadline());
        return lines;
    }

    // 帮助 → 使用说明, which cannot be opened: a message says so, and Enter closes it.
    void AskForUsageAndAnswerTheMessage()
    {
        Press(QStringLiteral("alt+h"));
        Press(QStringLiteral("u"));
        const QString caption = QStringLiteral("zaptile3");
        ASSERT_TRUE(m_desktop.WaitForWindow(caption, StepDeadline()))
            << m_desktop.Error().toStdString();
        Press(QStringLiteral("Return"));
        EXPECT_TRUE(m_desktop.WaitForNoWindow(caption, StepDeadline()));
    }

    void ChooseBothHelpCommands()
    {
        Press(QStringLiteral("alt+h"));
        Press(QStringLiteral("d"));
        Press(QStringLiteral("alt+h"));
        Press(QStringLiteral("u"));
    }

    QTemporaryDir m_elsewhere; // the current folder: no help documents in it
    QTemporaryDir m_tools;
};

// The data folder of a program run from its build: its own folder.
QString DataFolderCopy(const QString& name)
{
    return QFileInfo(QStringLiteral(ZAPTILE3_PROGRAM)).absoluteDir().filePath(name);
}

TEST_F(HelpTest, TheEditorNamedByTheEnvironmentGetsTheDataFolderCopies)
{
    m_game.SetEnvironment(QStringLiteral("ZAPTILE3_EDITOR"), MakeRecorder(QStringLiteral("ed")));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ChooseBothHelpCommands();
    const QStringList files = WaitForArguments(2);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    EXPECT_EQ(files[0], DataFolderCopy(QStringLiteral("dep.txt")));
    EXPECT_EQ(files[1], DataFolderCopy(QStringLiteral("ReadMe.txt")));
    for (const QString& file : files) {
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
}

TEST_F(HelpTest, TheDesktopsHandlerGetsTheDataFolderCopies)
{
    // The desktop's handler is xdg-open, found on the search path.
    MakeRecorder(QStringLiteral("xdg-open"));
    m_game.SetEnvironment(QStringLiteral("ZAPTILE3_EDITOR"), QString());
    m_game.SetEnvironment(
        QStringLiteral("PATH"), m_tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ChooseBothHelpCommands();
    const QStringList urls = WaitForArguments(2);
    ASSERT_EQ(urls.size(), 2) << urls.join(' ').toStdString();
    EXPECT_EQ(QUrl(urls[0]).toLocalFile(), DataFolderCopy(QStringLiteral("dep.txt")));
    EXPECT_EQ(QUrl(urls[1]).toLocalFile(), DataFolderCopy(QStringLiteral("ReadMe.txt")));
}

// The game sets the audio stream's latency for itself; the editor it starts gets the user's
// environment, with the user's own latency if there is one and none otherwise.
struct LatencyCase {
    const char* what;
    const char* users; // empty: not set
    const char* seen;
};

class EditorEnvironment : public HelpTest, public ::testing::WithParamInterface<LatencyCase> { };

TEST_P(EditorEnvironment, IsTheUsersNotWhatTheGameSetForItself)
{
    m_game.SetEnvironment(
        QStringLiteral("PULSE_LATENCY_MSEC"), QString::fromLatin1(GetParam().users));
    m_game.SetEnvironment(QStringLiteral("ZAPTILE3_EDITOR"),
        MakeProgram(QStringLiteral("ed"),
            QStringLiteral("printf '%s\\n' \"${PULSE_LATENCY_MSEC-unset}\" >> '%1'\n")
                .arg(Recorded())));
    ASSERT_NO_FATAL_FAILURE(Launch());
    Press(QStringLiteral("alt+h"));
    Press(QStringLiteral("u"));
    EXPECT_EQ(WaitForArguments(1).join(' ').toStdString(), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Latency, EditorEnvironment,
    ::testing::Values(
        LatencyCase{"NotSetByTheUser", "", "unset"}, LatencyCase{"SetByTheUser", "120", "120"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HelpTest, WithNothingToOpenTheDocumentAMessageSaysSoAndTheGameGoesOn)
{
    // No editor named, and no handler on the search path.
    m_game.SetEnvironment(QStringLiteral("ZAPTILE3_EDITOR"), QString());
    m_game.SetEnvironment(QStringLiteral("PATH"), m_tools.path());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(AskForUsageAndAnswerTheMessage());
    // The game is still running: the piece moves.
    ASSERT_TRUE(m_desktop.Focus(m_window));
    const Seen now = WaitForPicture(ShowsOnePiece);
    ASSERT_TRUE(now.found) << now.picture.WellText();
    Press(QStringLiteral("Left"));
    const Seen left = WaitForPicture([&](const BoardPicture& picture) {
        return ShowsOnePiece(picture)
            && RowsBelow(picture.FilledCells(), Moved(now.picture.FilledCells(), 0, -1));
    });
    EXPECT_TRUE(left.found) << left.picture.WellText();
}

TEST_F(HelpTest, AnOpenerThatFailsGivesTheMessageToo)
{
    // xdg-open's own answer where no application can open text files.
    MakeProgram(QStringLiteral("xdg-open"),
        QStringLiteral("echo 'xdg-open: no method available for opening' >&2\nexit 4\n"));
    m_game.SetEnvironment(QStringLiteral("ZAPTILE3_EDITOR"), QString());
    m_game.SetEnvironment(
        QStringLiteral("PATH"), m_tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(AskForUsageAndAnswerTheMessage());
}

} // namespace
} // namespace e2e
