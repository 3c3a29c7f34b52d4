// The hint over the player's game, offscreen: the 提示 item and its accelerator switch it,
// off at first, for the rest of the run; the outline in the well marks where the computer
// would land the falling piece, follows it through moves, turns and new pieces, leaves the
// piece's own cells alone, shows only while the game runs, and reads on any block colour.
// The game never hears of it but as a line of its script.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <set>
#include <vector>

#include "QtPrinters.h"
#include "engine/BoardLayout.h"
#include "engine/GameBoard.h"
#include "player/ComputerPlayer.h"
#include "replay/GameScript.h"
#include "res/Resource.h"
#include "window/HintOutline.h"
#include "window/MainFrm.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using engine::GameEvent;
using Cells = std::set<std::pair<int, int>>;

Cells Set(const std::vector<engine::Cell>& cells)
{
    Cells set;
    for (const engine::Cell& cell : cells) {
        set.emplace(cell.row, cell.column);
    }
    return set;
}

Cells PieceCells(const CGameBoard& game)
{
    Cells set;
    for (const engine::Cell& cell : game.Piece().Cells()) {
        set.emplace(cell.row, cell.column);
    }
    return set;
}

// The blocks in the well that are not the falling piece.
Cells Landed(const CGameBoard& game)
{
    const Cells piece = PieceCells(game);
    Cells landed;
    for (int row = 1; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (game.m_nWell[row][column] != 0 && !piece.contains({row, column})) {
                landed.emplace(row, column);
            }
        }
    }
    return landed;
}

class HintFrameTest : public ::testing::Test {
protected:
    HintFrameTest() : frame(document, application)
    {
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.View().SetEventLog([this](const GameEvent& event) {
            if (event.kind == GameEvent::Kind::Hint) {
                written.push_back(replay::FormatEvent(event));
            }
        });
    }

    class NoApplication final : public CCmdTarget {
    public:
        bool OnCmdMsg(win::UINT) override { return true; }
    };

    bool On() const { return frame.View().Hint().On(); }

    CZaptile3Doc document;
    NoApplication application;
    CMainFrame frame;
    std::vector<std::string> written;
};

// Off at first; Ctrl+H, the menu item and the command all switch it and its check mark, and
// it stays as chosen through stopped, restarted and ended games. Each switch is written.
TEST_F(HintFrameTest, TheItemAndCtrlHSwitchItForTheRun)
{
    QAction* item = frame.Action(ID_GAME_HINT);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(On());
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));

    QTest::keyClick(&frame, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(On());
    EXPECT_TRUE(item->isChecked());
    frame.RouteCommand(ID_GAME_START);
    frame.RouteCommand(ID_GAME_STOP);
    frame.RouteCommand(ID_GAME_START);
    EXPECT_TRUE(On());
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(frame.View().Hint().Cells().empty());

    item->trigger();
    EXPECT_FALSE(On());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(frame.View().Hint().Cells().empty());
    frame.RouteCommand(ID_GAME_HINT);
    EXPECT_TRUE(On());
    EXPECT_TRUE(item->isChecked());
    // H without Ctrl is a game key like any other.
    QTest::keyClick(&frame.View(), Qt::Key_H);
    EXPECT_TRUE(On());
    EXPECT_EQ(written, (std::vector<std::string>{"hint on", "hint off", "hint on"}));
}

class HintViewTest : public ::testing::Test {
protected:
    HintViewTest() { view.resize(460, 660); }

    const CGameBoard& game() const { return document.m_game; }
    Cells Outline() const { return Set(view.Hint().Cells()); }
    void Act(engine::Action action) { view.Handle(engine::ActionEvent(action)); }

    CZaptile3Doc document;
    CZaptile3View view{document};
};

// The computer's own moves take each piece where the outline showed it, through turns and
// slides; all the way down the outline and the piece together make the landing, and the
// landed piece fills exactly the cells outlined while it was at the top.
TEST_F(HintViewTest, TheOutlineIsWhereTheComputerLandsEachPiece)
{
    view.OnGameHint();
    view.OnGameStart();
    player::ComputerPlayer computer;
    for (int piece = 0; piece < 6; ++piece) {
        SCOPED_TRACE(piece);
        const Cells shown = Outline();
        ASSERT_EQ(shown.size(), 4u);
        const Cells before = Landed(game());
        for (const auto& cell : shown) {
            EXPECT_FALSE(before.contains(cell));
        }
        while (const std::optional<engine::Action> action = computer.NextAction(game())) {
            Act(*action);
        }
        // Falling into its place, the piece takes over the outline's cells one by one.
        while (Landed(game()) == before) {
            const Cells piece = PieceCells(game());
            const Cells outline = Outline();
            Cells together = outline;
            for (const auto& cell : piece) {
                EXPECT_FALSE(outline.contains(cell));
                if (shown.contains(cell)) {
                    together.insert(cell);
                }
            }
            ASSERT_EQ(together, shown);
            view.Handle(GameEvent{GameEvent::Kind::Tick});
        }
        Cells landedNow;
        std::ranges::set_difference(
            Landed(game()), before, std::inserter(landedNow, landedNow.end()));
        EXPECT_EQ(landedNow, shown);
    }
}

TEST_F(HintViewTest, TheOutlineShowsOnlyWhileTheGameRunsWithTheHintOn)
{
    view.OnGameStart();
    EXPECT_TRUE(Outline().empty());
    view.OnGameHint();
    EXPECT_EQ(Outline().size(), 4u);
    view.OnGamePause();
    EXPECT_TRUE(Outline().empty());
    view.OnGamePause();
    EXPECT_EQ(Outline().size(), 4u);
    view.OnGameStop();
    EXPECT_TRUE(Outline().empty());
    view.OnGameStart();
    EXPECT_EQ(Outline().size(), 4u);
    view.OnGameHint();
    EXPECT_TRUE(Outline().empty());
}

// What the screen shows (a grab paints the view as the screen does): the game's own picture
// with the hint off, and with it on the same picture but for a hollow frame in each outlined
// cell, in the block colour or, for a pale one, in dark grey.
TEST_F(HintViewTest, TheGrabIsTheGamesPictureAndTheOutlineReadsOnAnyBlockColour)
{
    view.OnGameStart();
    const auto grab
        = [this] { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage surface = view.Surface().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grab(), surface);

    const struct {
        win::COLORREF block;
        QColor outline;
    } cases[] = {
        {0x000000, QColor(0, 0, 0)}, {0xC00000, QColor(0, 0, 0xC0)}, // dark blue: its own colour
        {0x0000FF, QColor(0xFF, 0, 0)},                              // red still reads on white
        {0xFFFFFF, QColor(0x40, 0x40, 0x40)}, // white blocks on the white well
        {0xC0FFFF, QColor(0x40, 0x40, 0x40)}, // pale yellow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(window::OutlineColour(c.block), c.outline);
        view.Handle(GameEvent{GameEvent::Kind::Color, {c.block}});
        if (!view.Hint().On()) {
            view.OnGameHint();
        }
        const QImage shown = grab();
        const QImage painted = view.Surface().convertToFormat(QImage::Format_RGB32);
        const Cells outline = Outline();
        ASSERT_EQ(outline.size(), 4u);
        QRegion cells;
        for (const auto& [row, column] : outline) {
            const win::RECT r = engine::layout::WellCell(row, column);
            const QRect cell(r.left, r.top, r.right - r.left, r.bottom - r.top);
            cells += cell;
            // A frame two pixels wide a pixel inside the cell, hollow, over the white well.
            EXPECT_EQ(shown.pixelColor(cell.topLeft()), QColor(Qt::white));
            EXPECT_EQ(shown.pixelColor(cell.topLeft() + QPoint(1, 1)), c.outline);
            EXPECT_EQ(shown.pixelColor(cell.topLeft() + QPoint(2, 9)), c.outline);
            EXPECT_EQ(shown.pixelColor(cell.bottomRight() - QPoint(1, 1)), c.outline);
            EXPECT_EQ(shown.pixelColor(cell.topLeft() + QPoint(3, 3)), QColor(Qt::white));
            EXPECT_EQ(shown.pixelColor(cell.center()), QColor(Qt::white));
        }
        // Everywhere else the game's own picture.
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (!cells.contains(QPoint(x, y))) {
                    ASSERT_EQ(shown.pixel(x, y), painted.pixel(x, y)) << x << ',' << y;
                }
            }
        }
    }
}

} // namespace
