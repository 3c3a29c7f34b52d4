// The real program's window on an X server with no window manager: its caption, its outer
// size, the board inside it, and how it ends.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "GameFixture.h"

namespace e2e {
namespace {

using WindowTest = GameOnX;

TEST_F(WindowTest, OpensWithItsCaptionAndSizeAndAStoppedBoardInside)
{
    // Launch waits for a window whose caption is exactly the untitled one.
    ASSERT_NO_FATAL_FAILURE(Launch());

    // With no window manager there is no frame: the window's own size is its outer size.
    QRect geometry;
    testing_support::WaitUntil(
        [&] { return (geometry = m_desktop.WindowGeometry(m_window)).size() == QSize(470, 660); },
        StepDeadline());
    EXPECT_EQ(geometry.size(), QSize(470, 660));

    const Seen board = WaitForPicture(
        [](const BoardPicture& picture) { return picture.Origin() && picture.Settled(); });
    ASSERT_TRUE(board.found) << "no well outline on the screen";
    // The whole board, from its left edge to below the well, lies inside the window.
    const QRect boardArea(*board.picture.Origin(), QSize(440, 562));
    EXPECT_TRUE(geometry.contains(boardArea))
        << "board at " << boardArea.x() << ',' << boardArea.y() << " in a window at "
        << geometry.x() << ',' << geometry.y();
    // Stopped: nothing falls and nothing waits.
    EXPECT_TRUE(board.picture.FilledCells().empty()) << board.picture.WellText();
    EXPECT_TRUE(board.picture.PreviewCells().empty()) << Describe(board.picture.PreviewCells());
}

TEST_F(WindowTest, FileNamedOnTheCommandLineNamesTheWindow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("level (1).txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ASSERT_NO_FATAL_FAILURE(Launch({path}, QStringLiteral("level (1).txt - zaptile3")));
    // Nothing is read from it: the game is a new one, and stopped.
    const Seen board = WaitForPicture(
        [](const BoardPicture& picture) { return picture.Origin() && picture.Settled(); });
    ASSERT_TRUE(board.found) << "no well outline on the screen";
    EXPECT_TRUE(board.picture.FilledCells().empty()) << board.picture.WellText();
}

TEST_F(WindowTest, CtrlXEndsARunningGameAtOnceWithSuccess)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());

    Press(QStringLiteral("ctrl+x"));
    // Nothing is ever modified, so there is no question to answer before it ends.
    ASSERT_TRUE(m_game.WaitForExit(QDeadlineTimer(5000))) << "still running";
    EXPECT_FALSE(m_game.Crashed());
    EXPECT_EQ(m_game.ExitCode(), 0) << m_game.StandardError().toStdString();
}

} // namespace
} // namespace e2e
