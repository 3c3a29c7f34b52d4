// The menu bar and the keys of the game: a command from the toolbar or an accelerator ends
// the menu bar's keyboard mode, which shows while it is on, and Escape, while the computer
// plays, ends its game whether the menu bar has the keys or not; the bars have no context menu.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "GameFixture.h"

namespace e2e {
namespace {

// The top strip of the window, where the menu titles are.
constexpr QRect kMenuTitles{0, 0, 160, 16};

// The part of the screen that shows the window's menu titles.
QImage MenuTitles(const BoardPicture& picture, const QRect& window)
{
    return picture.Image().copy(kMenuTitles.translated(window.topLeft()));
}

// The toolbar's Start button: where its bright green triangle is, above the board.
std::optional<QPoint> StartButton(const BoardPicture& picture, const QRect& window)
{
    if (!picture.Origin()) {
        return std::nullopt;
    }
    const QImage& image = picture.Image();
    for (int y = window.top(); y < picture.Origin()->y(); ++y) {
        for (int x = window.left(); x < window.left() + 100; ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0x00FF00) {
                return QPoint(x - window.left(), y - window.top() + 4);
            }
        }
    }
    return std::nullopt;
}

enum class Way { Accelerator, Toolbar };

struct MenuModeCase {
    const char* name;
    // Puts the menu bar into its keyboard mode.
    bool tapAlt; // else the game menu is opened with Alt+G and closed with Escape
    Way start;
};

void PrintTo(const MenuModeCase& c, std::ostream* os) { *os << c.name; }

class MenuModeTest : public GameOnX, public ::testing::WithParamInterface<MenuModeCase> { };

TEST_P(MenuModeTest, StartingAGameGivesTheKeysBackToTheBoard)
{
    const MenuModeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const QRect window = m_desktop.WindowGeometry(m_window);
    const BoardPicture before = Screenshot();
    const QImage plainTitles = MenuTitles(before, window);
    const std::optional<QPoint> startButton = StartButton(before, window);
    ASSERT_TRUE(startButton) << "no Start button on the toolbar";

    if (c.tapAlt) {
        Press(QStringLiteral("alt"));
    } else {
        Press(QStringLiteral("alt+g"));
        ASSERT_TRUE(m_desktop.WaitForVisibleWindows(m_game.ProcessId(), 2, StepDeadline()))
            << "the game menu did not open";
        Press(QStringLiteral("Escape"));
        ASSERT_TRUE(m_desktop.WaitForVisibleWindows(m_game.ProcessId(), 1, StepDeadline()))
            << "the game menu stayed open";
    }
    // The menu bar has the keys now, and shows it.
    EXPECT_TRUE(WaitForPicture([&](const BoardPicture& picture) {
        return MenuTitles(picture, window) != plainTitles;
    }).found)
        << "the menu bar does not show that it has the keys";

    if (c.start == Way::Accelerator) {
        Press(QStringLiteral("ctrl+s"));
    } else {
        ASSERT_TRUE(m_desktop.Click(m_window, *startButton, 1)) << m_desktop.Error().toStdString();
    }
    EXPECT_TRUE(WaitForPicture([&](const BoardPicture& picture) {
        return MenuTitles(picture, window) == plainTitles;
    }).found)
        << "the menu bar still shows that it has the keys";

    // A new game at speed 8: one piece in a cleared well, which Left moves one column.
    const Seen started = WaitForPicture(ShowsOnePiece);
    ASSERT_TRUE(started.found) << started.picture.WellText();
    const Cells piece = started.picture.FilledCells();
    Press(QStringLiteral("Left"));
    const Seen left = WaitForPicture([&](const BoardPicture& picture) {
        return ShowsOnePiece(picture) && RowsBelow(picture.FilledCells(), Moved(piece, 0, -1));
    });
    EXPECT_TRUE(left.found) << "the piece did not move left; the well:\n"
                            << left.picture.WellText();
    EXPECT_EQ(m_desktop.VisibleWindows(m_game.ProcessId()), 1) << "a menu opened";
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuModeTest,
    ::testing::Values(MenuModeCase{"AltTapThenCtrlS", true, Way::Accelerator},
        MenuModeCase{"AltTapThenToolbar", true, Way::Toolbar},
        MenuModeCase{"GameMenuEscapedThenCtrlS", false, Way::Accelerator},
        MenuModeCase{"GameMenuEscapedThenToolbar", false, Way::Toolbar}),
    [](const ::testing::TestParamInfo<MenuModeCase>& info) { return info.param.name; });

// While the computer plays, one Escape hands the window back, also when a menu was opened and
// closed with Escape before (the menu bar then keeps the keys, with a title chosen) or a tap
// of Alt gave the menu bar the keys. The caption says whose game the window shows.
enum class MenuWay { AltTap, AltG, TitleClick };

class DemoEscapeTest : public GameOnX, public ::testing::WithParamInterface<MenuWay> {
protected:
    bool WaitForCaption(const QString& caption)
    {
        return testing_support::WaitUntil(
            [&] { return m_desktop.WindowName(m_window) == caption; }, StepDeadline());
    }
};

TEST_P(DemoEscapeTest, OneEscapeEndsTheComputersGameAfterTheMenuBarHadTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    Press(QStringLiteral("alt+g"));
    ASSERT_TRUE(m_desktop.WaitForVisibleWindows(m_game.ProcessId(), 2, StepDeadline()))
        << "the game menu did not open";
    Press(QStringLiteral("a"));
    ASSERT_TRUE(WaitForCaption(QStringLiteral("电脑演示 - zaptile3")))
        << m_desktop.WindowName(m_window).toStdString();

    switch (GetParam()) {
    case MenuWay::AltTap:
        Press(QStringLiteral("alt"));
        break;
    case MenuWay::AltG:
    case MenuWay::TitleClick:
        if (GetParam() == MenuWay::AltG) {
            Press(QStringLiteral("alt+g"));
        } else {
            ASSERT_TRUE(m_desktop.Click(m_window, QPoint(12, kMenuTitles.center().y()), 1))
                << m_desktop.Error().toStdString();
        }
        ASSERT_TRUE(m_desktop.WaitForVisibleWindows(m_game.ProcessId(), 2, StepDeadline()))
            << "the menu did not open";
        Press(QStringLiteral("Escape"));
        ASSERT_TRUE(m_desktop.WaitForVisibleWindows(m_game.ProcessId(), 1, StepDeadline()))
            << "the menu stayed open";
        break;
    }
    Press(QStringLiteral("Escape"));
    EXPECT_TRUE(WaitForCaption(GameProcess::UntitledCaption()))
        << m_desktop.WindowName(m_window).toStdString();
}

std::string MenuWayName(const ::testing::TestParamInfo<MenuWay>& info)
{
    constexpr std::array<const char*, 3> kNames{"AltTap", "AltG", "TitleClick"};
    return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, DemoEscapeTest,
    ::testing::Values(MenuWay::AltTap, MenuWay::AltG, MenuWay::TitleClick), MenuWayName);

class BarMenuTest : public GameOnX, public ::testing::WithParamInterface<const char*> { };

TEST_P(BarMenuTest, RightClickOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    const QRect window = m_desktop.WindowGeometry(m_window);
    const std::optional<QPoint> startButton = StartButton(Screenshot(), window);
    ASSERT_TRUE(startButton) << "no Start button on the toolbar";
    // Right of the menu titles, or right of the toolbar's buttons.
    const bool menuBar = QByteArray(GetParam()) == "MenuBar";
    const QPoint point(300, menuBar ? kMenuTitles.center().y() : startButton->y());
    ASSERT_TRUE(m_desktop.Click(m_window, point, 3)) << m_desktop.Error().toStdString();

    // An open menu would take the keys: the game would not start.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(m_desktop.VisibleWindows(m_game.ProcessId()), 1) << "a menu opened";
}

INSTANTIATE_TEST_SUITE_P(Bars, BarMenuTest, ::testing::Values("MenuBar", "ToolBar"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace e2e
