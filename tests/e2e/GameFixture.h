#pragma once

// A test that drives the real program on an X server of its own: it starts the server, the
// program and its window, sends keys and reads the board off screenshots. The program and
// the server end with the test, whatever its outcome.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "BoardPicture.h"
#include "Desktop.h"
#include "GameProcess.h"
#include "QtWaitUntil.h"
#include "WindowManager.h"

namespace e2e {

// The first two pieces of every run: the first falls from its start place, anchored at row 2,
// column 6; the second waits in the preview.
const Cells& FirstPiece();
const std::set<int>& SecondPiecePreview();

std::string Describe(const Cells& cells);
std::string Describe(const std::set<int>& numbers);

class GameOnX : public ::testing::Test {
protected:
    GameOnX() = default;
    explicit GameOnX(QSize screenSize) : m_server{screenSize} { }

    // A screenshot that showed what was waited for, or the last one taken.
    struct Seen {
        bool found = false;
        BoardPicture picture;
    };

    void SetUp() override;

    // Starts the program and waits for its window with this caption; the window then has the
    // keyboard focus.
    void Launch(
        const QStringList& arguments = {}, const QString& caption = GameProcess::UntitledCaption());
    void Press(const QString& keys);

    BoardPicture Screenshot();
    // Takes screenshots until one shows what the condition asks for, or the deadline passes.
    template <typename Condition>
    Seen WaitForPicture(Condition condition, QDeadlineTimer deadline = StepDeadline())
    {
        std::optional<BoardPicture> picture;
        bool found = false;
        // Asked at least once: there is always a picture to show.
        testing_support::WaitUntil(
            [&] {
                picture.emplace(Screenshot());
                found = condition(*picture);
                return found || ::testing::Test::HasFatalFailure();
            },
            deadline);
        return {found, std::move(*picture)};
    }
    // Starts a game and waits for its first piece; tells how many rows it had fallen by
    // the screenshot that showed it. Fails the test if the piece is not the expected one.
    void StartGame(int* fallen = nullptr);

    // Room for the 470 x 660 window with its whole board: X hands out no pixels of a window
    // outside the screen.
    static constexpr QSize kScreenSize{1024, 768};

    // Declared first: the server outlives the program that runs on it.
    XServer m_server{kScreenSize};
    Desktop m_desktop{m_server};
    GameProcess m_game{m_server};
    WindowId m_window = 0;
};

// The same on a desktop with a window manager: frames, Alt+F4, maximise and restore.
class GameOnDesktop : public GameOnX {
protected:
    GameOnDesktop() = default;
    explicit GameOnDesktop(QSize screenSize) : GameOnX(screenSize) { }

    void SetUp() override;

    // Declared after the server it runs on.
    WindowManager m_windowManager{m_server};
};

// A well that shows exactly the falling piece, cleanly painted.
bool ShowsOnePiece(const BoardPicture& picture);

} // namespace e2e
