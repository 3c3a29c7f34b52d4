/*
 * Builds up what a test stands on in a fixed order: the server, a window manager if the fixture
 * has one, then the program with its window focused. StartGame then joins keys and pictures,
 * measuring the piece it sees against FirstPiece. A fatal assertion leaves only the function it
 * stands in, so a caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
 */
#include "GameFixture.h"

#include <sstream>

namespace e2e {

const Cells& FirstPiece()
{
    // .##.
    // .#..
    // .#..
    static const Cells cells{{2, 6}, {2, 7}, {3, 6}, {4, 6}};
    return cells;
}

// Preview cells are numbered four to a row: 5 and 6 open the second row, 10 and 11 are the middle
// of the third.
const std::set<int>& SecondPiecePreview()
{
    // ....
    // ##..
    // .##.
    static const std::set<int> numbers{5, 6, 10, 11};
    return numbers;
}

std::string Describe(const Cells& cells)
{
    std::ostringstream text;
    for (const auto& [row, column] : cells) {
        text << '(' << row << ',' << column << ')';
    }
    return text.str();
}

std::string Describe(const std::set<int>& numbers)
{
    std::ostringstream text;
    for (const int number : numbers) {
        text << number << ' ';
    }
    return text.str();
}

bool ShowsOnePiece(const BoardPicture& picture)
{
    return picture.Settled() && picture.FilledCells().size() == 4;
}

void GameOnX::SetUp()
{
    if (!Desktop::Available()) {
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed";
    }
    ASSERT_TRUE(m_server.Start(StepDeadline())) << m_server.Error().toStdString();
}

void GameOnDesktop::SetUp()
{
    if (!WindowManager::Available()) {
        GTEST_SKIP() << "openbox, wmctrl or xprop is not installed";
    }
    ASSERT_NO_FATAL_FAILURE(GameOnX::SetUp());
    // A skip in the base SetUp returns only from there and is no fatal failure; without this check
    // the window manager would be started without a server.
    if (IsSkipped()) {
        return;
    }
    ASSERT_TRUE(m_windowManager.Start(StepDeadline())) << m_windowManager.Error().toStdString();
}

void GameOnX::Launch(const QStringList& arguments, const QString& caption)
{
    ASSERT_TRUE(m_game.Start(arguments)) << m_game.Error().toStdString();
    const std::optional<WindowId> window = m_desktop.WaitForWindow(caption, StepDeadline());
    ASSERT_TRUE(window) << m_desktop.Error().toStdString()
                        << "; the program wrote: " << m_game.StandardError().toStdString();
    m_window = *window;
    ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();
}

void GameOnX::Press(const QString& keys)
{
    ASSERT_TRUE(m_desktop.Press(keys)) << m_desktop.Error().toStdString();
}

BoardPicture GameOnX::Screenshot()
{
    QImage image = m_desktop.Screenshot();
    // Not fatal, since ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(image.isNull()) << m_desktop.Error().toStdString();
    return BoardPicture(std::move(image));
}

void GameOnX::StartGame(int* fallen)
{
    Press(QStringLiteral("ctrl+s"));
    const Seen start = WaitForPicture(ShowsOnePiece);
    // ShowsOnePiece checks only for four clean cells; this checks shape and columns. Cells (4,6),
    // (4,7), (5,6), (6,6) give 2 rows fallen.
    const std::optional<int> rows = RowsBelow(start.picture.FilledCells(), FirstPiece());
    ASSERT_TRUE(start.found && rows) << "expected the first piece " << Describe(FirstPiece())
                                     << " or lower in the same columns; the well shows:\n"
                                     << start.picture.WellText();
    if (fallen != nullptr) {
        *fallen = *rows;
    }
}

} // namespace e2e
