// The 查看 → 缩放 choices on the offscreen platform: the window's size at each zoom, the board
// copied to the screen without blending, the parts the view repaints, the radio items, and
// the zoom that fits a screen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/CBrush.h"
#include "res/Resource.h"
#include "window/MainFrm.h"
#include "window/Zoom.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

class NoApplication final : public CCmdTarget {
public:
    bool OnCmdMsg(win::UINT /*id*/) override { return true; }
};

// The regions a widget is asked to paint.
class PaintSpy final : public QObject {
public:
    explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

class ZoomTest : public ::testing::Test {
protected:
    ZoomTest() : frame(document, application)
    {
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    CZaptile3View& view() const { return frame.View(); }
    void Choose(win::UINT id) const
    {
        frame.Action(id)->trigger();
        QCoreApplication::processEvents();
    }
    // The board with a piece moved on it, held still: the gravity timer moves nothing while
    // the game is driven as a script is (the hint shows only while the game runs).
    void PlayAMove()
    {
        frame.Action(ID_GAME_START)->trigger();
        view().SetDriver(CZaptile3View::Driver::Script);
        view().OnKeyDown(37, 1, 0); // left
        view().OnKeyDown(40, 1, 0); // down
        QCoreApplication::processEvents();
    }
    std::vector<win::UINT> Checked() const
    {
        std::vector<win::UINT> checked;
        for (const win::UINT id :
            {ID_VIEW_ZOOM_100, ID_VIEW_ZOOM_150, ID_VIEW_ZOOM_200, ID_VIEW_ZOOM_FIT}) {
            if (frame.Action(id)->isChecked()) {
                checked.push_back(id);
            }
        }
        return checked;
    }

    CZaptile3Doc document;
    NoApplication application;
    CMainFrame frame;
};

TEST_F(ZoomTest, EachZoomScalesTheClientAreaAndLeavesTheBarsAndTheSurfaceAlone)
{
    const QSize view100 = view().size();
    const QSize bars = frame.size() - view100;
    const int toolbar = frame.ToolBar().height();
    const int statusBar = frame.statusBar()->height();
    const QSize surface = view().Surface().size();
    EXPECT_EQ(Checked(), std::vector<win::UINT>{ID_VIEW_ZOOM_100});
    struct Case {
        win::UINT choice;
        double zoom;
    };
    // Back to 100 % last: the window comes back to its first size.
    for (const Case& c :
        {Case{ID_VIEW_ZOOM_200, 2.0}, Case{ID_VIEW_ZOOM_150, 1.5}, Case{ID_VIEW_ZOOM_100, 1.0}}) {
        Choose(c.choice);
        const QSize expected(static_cast<int>(std::lround(view100.width() * c.zoom)),
            static_cast<int>(std::lround(view100.height() * c.zoom)));
        EXPECT_EQ(view().size(), expected) << c.zoom;
        EXPECT_EQ(frame.size() - view().size(), bars) << c.zoom;
        EXPECT_EQ(frame.ToolBar().height(), toolbar) << c.zoom;
        EXPECT_EQ(frame.statusBar()->height(), statusBar) << c.zoom;
        EXPECT_EQ(view().Zoom(), c.zoom);
        EXPECT_EQ(view().Surface().size(), surface) << c.zoom;
        EXPECT_EQ(Checked(), std::vector<win::UINT>{c.choice});
        // A screen reader's rectangle is the board as it shows.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->rect().size(), expected) << c.zoom;
    }
}

TEST_F(ZoomTest, TheChoicesAreRadioItemsOfOneSubmenuOfTheViewMenu)
{
    QMenu* zoom = frame.Action(ID_VIEW_ZOOM_200)->associatedObjects().isEmpty()
        ? nullptr
        : qobject_cast<QMenu*>(frame.Action(ID_VIEW_ZOOM_200)->associatedObjects().constFirst());
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->title(), QString::fromUtf8("缩放(&Z)"));
    QStringList texts;
    for (QAction* action : zoom->actions()) {
        texts << action->text();
        ASSERT_NE(action->actionGroup(), nullptr);
        EXPECT_TRUE(action->actionGroup()->isExclusive());
        EXPECT_EQ(action->actionGroup(), frame.Action(ID_VIEW_ZOOM_100)->actionGroup());
    }
    EXPECT_EQ(texts,
        QStringList({QStringLiteral("100%(&1)"), QStringLiteral("150%(&5)"),
            QStringLiteral("200%(&2)"), QString::fromUtf8("适合屏幕(&F)")}));
}

TEST_F(ZoomTest, AtOneHundredTheScreenShowsTheSurfaceAsItIs)
{
    PlayAMove();
    const QImage shown = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& surface = view().Surface();
    const QRect both = shown.rect() & surface.rect();
    ASSERT_FALSE(both.isEmpty());
    EXPECT_EQ(shown.copy(both), surface.copy(both));
}

// Each pixel shown at 100 % (the board, the preview, the texts and the hint's outline) is a
// 2 x 2 block at 200 %: edges stay hard steps, with no pixel blended from two.
TEST_F(ZoomTest, AtTwoHundredEveryPixelBecomesATwoByTwoBlock)
{
    PlayAMove();
    frame.Action(ID_GAME_HINT)->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(view().Hint().Cells().empty());
    const QImage small = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    Choose(ID_VIEW_ZOOM_200);
    const QImage large = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(large.size(), small.size() * 2);
    int wrong = 0;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            wrong += large.pixel(x, y) != small.pixel(x / 2, y / 2) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// What the game paints while zoomed is shown again where it shows, not where it lies on the
// surface.
TEST_F(ZoomTest, WhatTheGamePaintsIsRepaintedWhereItShows)
{
    Choose(ID_VIEW_ZOOM_200);
    PaintSpy spy(view());
    {
        CBrush brush;
        brush.CreateSolidBrush(0x0000FF);
        auto dc = view().GetDC();
        dc.FillRect(win::RECT{100, 200, 110, 215}, brush);
    }
    const QRect shown(200, 400, 20, 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.painted.contains(shown); }, 5000));
    EXPECT_EQ(view().grab().toImage().pixelColor(219, 429), QColor(Qt::red));
}

TEST_F(ZoomTest, FitMakesTheWindowAsLargeAsTheScreenHolds)
{
    const QSize view100 = view().size();
    Choose(ID_VIEW_ZOOM_FIT);
    EXPECT_EQ(Checked(), std::vector<win::UINT>{ID_VIEW_ZOOM_FIT});
    const QRect available = frame.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(frame.frameGeometry()))
        << frame.frameGeometry().width() << "x" << frame.frameGeometry().height();
    EXPECT_GE(view().Zoom(), 1.0);
    // A step more would not fit.
    const QSize outer = frame.frameGeometry().size();
    EXPECT_TRUE(outer.width() + view100.width() / 50 > available.width()
        || outer.height() + view100.height() / 50 > available.height());
}

// A part of the view repainted alone (the game paints a few cells at a time) shows exactly
// what the same part of a whole repaint shows, at a factor that doubles one pixel in two.
TEST_F(ZoomTest, APartRepaintedAloneMatchesTheWholeAtOneAndAHalf)
{
    PlayAMove();
    frame.Action(ID_GAME_HINT)->trigger();
    Choose(ID_VIEW_ZOOM_150);
    const QImage whole = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const QRect& part : {QRect(1, 1, 5, 7), QRect(31, 46, 100, 61), QRect(44, 500, 33, 45),
             QRect(100, 800, 3, 3)}) {
        QImage alone(whole.size(), QImage::Format_RGB32);
        alone.fill(Qt::green);
        view().render(&alone, part.topLeft(), QRegion(part));
        const QRect inside = part & whole.rect();
        EXPECT_EQ(alone.copy(inside), whole.copy(inside))
            << part.x() << ',' << part.y() << ' ' << part.width() << 'x' << part.height();
    }
}

// A game watched in the window shows at the window's zoom, whether the zoom was chosen before
// or while it plays, and the player's game comes back at it.
TEST_F(ZoomTest, AWatchedGameShowsAtTheWindowsZoom)
{
    for (const bool zoomFirst : {true, false}) {
        Choose(ID_VIEW_ZOOM_100);
        if (zoomFirst) {
            Choose(ID_VIEW_ZOOM_200);
        }
        frame.WatchComputer();
        if (!zoomFirst) {
            Choose(ID_VIEW_ZOOM_200);
        }
        CZaptile3View* watched = frame.WatchView();
        ASSERT_NE(watched, nullptr);
        EXPECT_EQ(watched->Zoom(), 2.0) << zoomFirst;
        // Every pixel of the computer's board is a 2 x 2 block on the screen.
        const QImage shown = watched->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage& surface = watched->Surface();
        int wrong = 0;
        for (int y = 0; y < std::min(shown.height() / 2, surface.height()); ++y) {
            for (int x = 0; x < std::min(shown.width() / 2, surface.width()); ++x) {
                wrong += shown.pixel(2 * x + 1, 2 * y + 1) != surface.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << zoomFirst;
        frame.StopWatching();
        EXPECT_EQ(view().Zoom(), 2.0) << zoomFirst;
    }
}

TEST(Zoom, TheLargestZoomThatFitsIsTheSameFromEveryZoom)
{
    struct Case {
        QSize outer;
        QSize view;
        double zoom;
        QSize available;
        double fits;
    };
    // Bars of 10 x 100 around a view of 460 x 560 at 100 %.
    for (const Case& c : {
             Case{{470, 660}, {460, 560}, 1.0, {640, 512}, 412.0 / 560},
             Case{{930, 1220}, {920, 1120}, 2.0, {640, 512}, 412.0 / 560},
             Case{{470, 660}, {460, 560}, 1.0, {3840, 2100}, 2000.0 / 560},
             Case{{470, 660}, {460, 560}, 1.0, {700, 2100}, 690.0 / 460},
         }) {
        EXPECT_DOUBLE_EQ(window::LargestZoomThatFits(c.outer, c.view, c.zoom, c.available), c.fits)
            << c.available.width() << "x" << c.available.height() << " at " << c.zoom;
    }
}

TEST(Zoom, RectanglesMapBetweenTheSurfaceAndTheView)
{
    struct Case {
        QRect surface;
        double zoom;
        QRect view;
    };
    for (const Case& c : {
             Case{{10, 20, 30, 40}, 1.0, {10, 20, 30, 40}},
             Case{{10, 20, 30, 40}, 2.0, {20, 40, 60, 80}},
             Case{{1, 1, 1, 1}, 1.5, {1, 1, 2, 2}},
         }) {
        EXPECT_EQ(platform::ScaledRect(c.surface, c.zoom), c.view) << c.zoom;
        // The part of the surface a view rectangle shows covers what shows there.
        EXPECT_TRUE(window::SurfaceRect(c.view, c.zoom).contains(c.surface)) << c.zoom;
    }
}

} // namespace
