// The view's handlers on the real classes, offscreen: the game commands, keys and ticks
// reach the game's session (whose rules its own tests cover), the timer is armed as the game
// asks, the sounds go to the program's player, and a repaint shows the board.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "GameHelpers.h"
#include "QtPrinters.h"
#include "RecordingDC.h"
#include "replay/GameScript.h"
#include "res/Resource.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using testing_support::RecordingSoundPlayer;

constexpr int kLeft = 37;
constexpr int kDown = 40;

class ViewTest : public ::testing::Test {
protected:
    ViewTest() { view.resize(460, 660); }

    CGameBoard& game() { return document.m_game; }
    void Key(int vk) { view.OnKeyDown(static_cast<win::UINT>(vk), 1, 0); }
    std::string State() const
    {
        const CGameBoard& g = document.m_game;
        return g.m_bRunning ? "running" : g.m_bPaused ? "paused" : "stopped";
    }
    int Occupied() const { return testing_support::OccupiedCells(document.m_game); }
    QColor Pixel(int x, int y) const { return view.Surface().pixelColor(x, y); }

    RecordingSoundPlayer player;
    CZaptile3Doc document{&player};
    CZaptile3View view{document};
};

TEST_F(ViewTest, FirstStartDealsTheFirstPieceAndPreviewsTheSecond)
{
    view.OnGameStart();
    EXPECT_EQ(State(), "running");
    EXPECT_EQ(game().m_nShape, 4);
    EXPECT_EQ(game().m_nNextShape, 19);
    EXPECT_EQ(Occupied(), 4);
    EXPECT_EQ(view.TimerInterval(), (20 - 1) * 40);
}

// The window's game asks the program's player for its sounds.
TEST_F(ViewTest, TheGamesSoundsGoToTheProgramsPlayer)
{
    view.OnGameStart();
    Key(kLeft);
    Key(65); // not bound: no sound
    EXPECT_EQ(player.sounds, std::vector<std::string>{"OPER.WAV"});
}

TEST_F(ViewTest, StopResetsButLeavesTheTimerRunning)
{
    view.OnGameStart();
    view.OnGameStop();
    EXPECT_EQ(State(), "stopped");
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(view.TimerInterval(), 760);
}

TEST_F(ViewTest, TopStartSpeedRunsTheTimerAtTheShortestInterval)
{
    game().m_settings.m_nStartSpeed = 20;
    game().Reset();
    view.OnGameStart();
    EXPECT_EQ(view.TimerInterval(), 10);
}

TEST_F(ViewTest, RealKeyEventsReachTheGame)
{
    view.OnGameStart();
    const int col = game().m_nCol;
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(game().m_nCol, col - 1);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(game().m_nCol, col + 1);
    // An automatic repeat is one move like any press.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&view, &repeat);
    EXPECT_EQ(game().m_nCol, col);
    // Tab does not move the focus away from the game.
    game().m_settings.m_nKeyLeft = 9; // VK_TAB
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(game().m_nCol, col - 1);
}

TEST_F(ViewTest, TheGravityTimerReallyTicks)
{
    view.OnGameStart();
    view.SetTimer(1, 0);
    EXPECT_EQ(view.TimerInterval(), 10);
    const int row = game().m_nRow;
    EXPECT_TRUE(QTest::qWaitFor([&] { return game().m_nRow > row + 1; }, 5000));
}

TEST_F(ViewTest, RepaintShowsBoardPieceAndStatusButAnEmptyPreview)
{
    view.OnGameStart();
    view.OnTimer(1);
    // A full repaint onto a fresh surface of the same size.
    QImage surface(460, 660, QImage::Format_RGB32);
    surface.fill(Qt::red);
    {
        platform::SurfaceDC dc(surface);
        view.OnDraw(dc);
    }
    auto cellColour
        = [&](int row, int column) { return surface.pixelColor(20 * column + 9, 20 * row + 49); };
    // Shape 4 at row 3, column 6: anchor, right of it, two below it.
    EXPECT_EQ(cellColour(3, 6), QColor(Qt::black));
    EXPECT_EQ(cellColour(3, 7), QColor(Qt::black));
    EXPECT_EQ(cellColour(5, 6), QColor(Qt::black));
    EXPECT_EQ(cellColour(10, 10), QColor(Qt::white));
    for (int y = 60; y < 140; ++y) {
        for (int x = 340; x < 420; ++x) {
            ASSERT_EQ(surface.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
        }
    }
    // The status texts are there: some black in the score line's box.
    bool ink = false;
    for (int y = 230; y < 246 && !ink; ++y) {
        for (int x = 340; x < 400 && !ink; ++x) {
            ink = surface.pixelColor(x, y) == QColor(Qt::black);
        }
    }
    EXPECT_TRUE(ink);
}

TEST_F(ViewTest, TheViewSurfaceFollowsTheGame)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.OnGameStart();
    EXPECT_EQ(Pixel(20 * 6 + 9, 20 * 2 + 49), QColor(Qt::black));
    // The preview shows shape 19: cells 5, 6, 10, 11.
    EXPECT_EQ(Pixel(340 + 5, 80 + 5), QColor(Qt::black));
    EXPECT_EQ(Pixel(400 + 5, 80 + 5), QColor(Qt::white));
    // Growing the window makes a new surface, painted whole: the preview is then empty.
    view.resize(700, 800);
    EXPECT_GE(view.Surface().width(), 700);
    EXPECT_EQ(Pixel(20 * 6 + 9, 20 * 2 + 49), QColor(Qt::black));
    EXPECT_EQ(Pixel(340 + 5, 80 + 5), QColor(Qt::white));
}

TEST_F(ViewTest, CommandsAreRoutedToTheirHandlers)
{
    EXPECT_TRUE(view.OnCmdMsg(ID_GAME_START));
    EXPECT_EQ(State(), "running");
    EXPECT_TRUE(view.OnCmdMsg(ID_GAME_PAUSE));
    EXPECT_EQ(State(), "paused");
    EXPECT_TRUE(view.OnCmdMsg(ID_GAME_STOP));
    EXPECT_EQ(State(), "stopped");
    EXPECT_FALSE(view.OnCmdMsg(ID_APP_ABOUT));
    EXPECT_FALSE(view.OnCmdMsg(ID_VIEW_TOOLBAR));
}

} // namespace

namespace {

// Every event the view handles is told to the event log, in the order handled: what a
// recording writes.
TEST_F(ViewTest, EventLogHearsEveryHandledEventInOrder)
{
    std::vector<std::string> log;
    view.SetEventLog(
        [&](const replay::GameEvent& event) { log.push_back(replay::FormatEvent(event)); });
    view.OnGameStart();
    view.OnTimer(1);
    Key(kLeft);
    Key(65);
    view.OnGamePause();
    view.OnGamePause();
    using Kind = engine::GameEvent::Kind;
    view.Handle({Kind::Speed, {7}});
    view.Handle({Kind::Color, {0x0000FF}});
    view.Handle({Kind::Paint}); // what a cancelled colour dialog does
    view.Handle({Kind::Keys, {0, 65, 68, 0}});
    view.Handle({Kind::Sound, {0}});
    view.Handle({Kind::Paint});
    view.OnGameStop();
    // The view was never shown: its surface is made, and painted, for the first event.
    const std::vector<std::string> expected{"paint", "start", "tick", "key 37", "key 65", "pause",
        "pause", "speed 7", "color 0x0000FF", "paint", "keys 0 65 68 0", "sound off", "paint",
        "stop"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(game().m_settings.m_nKeyLeft, 65);
    EXPECT_EQ(game().m_settings.m_nKeyDown, kDown);
    EXPECT_EQ(game().m_settings.m_bSound, 0);
    EXPECT_EQ(game().m_settings.m_crBlock, 0x0000FFu);
}

} // namespace
