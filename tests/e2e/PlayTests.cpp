// Playing the real program with the keyboard: start, a move, pause and resume, all seen on
// screenshots of its window.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>

#include <iostream>

#include "GameFixture.h"

namespace e2e {
namespace {

using PlayTest = GameOnX;

// One tick is 760 ms at the start speed; more than two of them pass while a paused piece is
// watched.
constexpr qint64 kWatchPausedMs = 2000;
constexpr int kFallTimeoutMs = 5000;

TEST_F(PlayTest, StartShowsTheFirstPieceFallingAndTheSecondInThePreview)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    Press(QStringLiteral("ctrl+s"));

    const Seen start = WaitForPicture([](const BoardPicture& picture) {
        return ShowsOnePiece(picture) && picture.PreviewCells().size() == 4;
    });
    EXPECT_TRUE(RowsBelow(start.picture.FilledCells(), FirstPiece()))
        << "expected " << Describe(FirstPiece()) << ", perhaps fallen some rows; the well:\n"
        << start.picture.WellText();
    EXPECT_EQ(start.picture.PreviewCells(), SecondPiecePreview())
        << "preview cells " << Describe(start.picture.PreviewCells());
}

TEST_F(PlayTest, LeftMovesThePieceOneColumn)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    int fallen = 0;
    ASSERT_NO_FATAL_FAILURE(StartGame(&fallen));

    Press(QStringLiteral("Left"));
    const Cells moved = Moved(FirstPiece(), 0, -1);
    const Seen left = WaitForPicture([&](const BoardPicture& picture) {
        return ShowsOnePiece(picture) && RowsBelow(picture.FilledCells(), moved);
    });
    EXPECT_TRUE(left.found) << "expected " << Describe(Moved(moved, fallen))
                            << ", perhaps fallen some rows more; the well:\n"
                            << left.picture.WellText();
}

TEST_F(PlayTest, PauseStopsThePieceAndShowsItAndAgainResumes)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const BoardPicture running = WaitForPicture(ShowsOnePiece).picture;
    const std::optional<int> startRow = RowsBelow(running.FilledCells(), FirstPiece());
    ASSERT_TRUE(startRow) << running.WellText();

    // Gravity works, so a piece that stays put is held by the pause.
    const auto fallenBelow = [](int rows) {
        return [rows](const BoardPicture& picture) {
            return ShowsOnePiece(picture)
                && RowsBelow(picture.FilledCells(), FirstPiece()).value_or(-1) > rows;
        };
    };
    const Seen falling = WaitForPicture(fallenBelow(*startRow), QDeadlineTimer(kFallTimeoutMs));
    ASSERT_TRUE(falling.found) << "the piece did not fall:\n" << falling.picture.WellText();

    Press(QStringLiteral("ctrl+p"));
    const Seen paused = WaitForPicture([&](const BoardPicture& picture) {
        return ShowsOnePiece(picture) && picture.StateWord() != running.StateWord();
    });
    ASSERT_TRUE(paused.found) << "the state word did not change";
    const std::optional<int> pausedRow = RowsBelow(paused.picture.FilledCells(), FirstPiece());
    ASSERT_TRUE(pausedRow) << paused.picture.WellText();

    QElapsedTimer watching;
    watching.start();
    while (watching.elapsed() < kWatchPausedMs) {
        const BoardPicture later = Screenshot();
        ASSERT_EQ(later.FilledCells(), paused.picture.FilledCells())
            << "the paused piece moved after " << watching.elapsed() << " ms:\n"
            << later.WellText();
        ASSERT_TRUE(later.StateWord() == paused.picture.StateWord());
    }

    // Pause again resumes: the state word is the running one again and the piece falls on.
    Press(QStringLiteral("ctrl+p"));
    const Seen resumed = WaitForPicture(
        [&](const BoardPicture& picture) { return picture.StateWord() == running.StateWord(); });
    EXPECT_TRUE(resumed.found) << "the state word is not the running one again";
    const Seen fallingAgain
        = WaitForPicture(fallenBelow(*pausedRow), QDeadlineTimer(kFallTimeoutMs));
    EXPECT_TRUE(fallingAgain.found) << "the piece did not fall on:\n"
                                    << fallingAgain.picture.WellText();
}

} // namespace
} // namespace e2e
