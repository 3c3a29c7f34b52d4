// The window's zoom on a 1280 x 1024 desktop with a window manager: under a desktop scale of
// 2 the window opens smaller than its scaled size, frame and all on the screen, and 缩放 →
// 适合屏幕 makes it as large as the screen holds.

#include <gtest/gtest.h>

#include "GameFixture.h"

namespace e2e {
namespace {

class ScreenZoomTest : public GameOnDesktop {
protected:
    ScreenZoomTest() : GameOnDesktop(kScreen) { }

    // The window with its frame, once the window manager has framed it.
    QRect Outer() const
    {
        const QRect window = m_desktop.WindowOnScreen(m_window);
        return window.marginsAdded(m_desktop.FrameExtents(m_window));
    }
    // Waits until the whole frame lies on the screen and is framed; answers where it is.
    QRect WaitUntilOnTheScreen()
    {
        QRect outer;
        testing_support::WaitUntil(
            [&] {
                outer = Outer();
                return !m_desktop.FrameExtents(m_window).isNull()
                    && QRect(QPoint(0, 0), kScreen).contains(outer);
            },
            StepDeadline());
        return outer;
    }

    static constexpr QSize kScreen{1280, 1024};
};

TEST_F(ScreenZoomTest, UnderADesktopScaleOfTwoTheWholeFrameOpensOnTheScreen)
{
    m_game.SetEnvironment(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    ASSERT_NO_FATAL_FAILURE(Launch());
    const QRect outer = WaitUntilOnTheScreen();
    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(outer))
        << outer.x() << ',' << outer.y() << ' ' << outer.width() << 'x' << outer.height();
    // Still larger than the window at its own pixels: the scale is kept as far as it fits.
    EXPECT_GT(outer.height(), 660);
}

TEST_F(ScreenZoomTest, FitMakesTheWindowAsLargeAsTheScreenHolds)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    const QRect before = WaitUntilOnTheScreen();
    Press(QStringLiteral("alt+v"));
    Press(QStringLiteral("z"));
    Press(QStringLiteral("f"));
    QRect outer;
    testing_support::WaitUntil(
        [&] { return (outer = Outer()).height() > before.height(); }, StepDeadline());
    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(outer))
        << outer.x() << ',' << outer.y() << ' ' << outer.width() << 'x' << outer.height();
    // Within a few rows of the screen's bottom: nothing is left over for another step.
    EXPECT_GT(outer.height(), kScreen.height() - 40) << outer.height();
}

} // namespace
} // namespace e2e
