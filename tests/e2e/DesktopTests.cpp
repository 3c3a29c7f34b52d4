// The real program on a desktop with a window manager (openbox): the about box and the
// system's keys, and the window's size through maximise and restore.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "QtWaitUntil.h"

namespace e2e {
namespace {

using DesktopTest = GameOnDesktop;

const QString& AboutCaption()
{
    static const QString caption = QString::fromUtf8("关于 zaptile3");
    return caption;
}

// The "what??" message: the only window captioned with the program's name alone.
const QString& MessageCaption()
{
    static const QString caption = QStringLiteral("zaptile3");
    return caption;
}

TEST_F(DesktopTest, AboutBoxIgnoresLoneModifiersClosesOnAltF4AndAsksAboutALetter)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    Press(QStringLiteral("alt+h"));
    Press(QStringLiteral("a"));
    ASSERT_TRUE(m_desktop.WaitForWindow(AboutCaption(), StepDeadline()))
        << m_desktop.Error().toStdString();

    // Modifiers alone reach no key handler of the box. Had one brought up "what??", that
    // message would be what Alt+F4 closes, and the box would stay.
    for (const char* key : {"shift", "ctrl", "alt"}) {
        Press(QString::fromLatin1(key));
    }
    Press(QStringLiteral("alt+F4"));
    EXPECT_TRUE(m_desktop.WaitForNoWindow(AboutCaption(), StepDeadline()))
        << m_desktop.Error().toStdString();
    EXPECT_TRUE(m_desktop.WaitForNoWindow(MessageCaption(), QDeadlineTimer(0)));

    // An ordinary key that reaches the box is still asked about.
    ASSERT_TRUE(m_desktop.Focus(m_window));
    Press(QStringLiteral("alt+h"));
    Press(QStringLiteral("a"));
    ASSERT_TRUE(m_desktop.WaitForWindow(AboutCaption(), StepDeadline()));
    Press(QStringLiteral("q"));
    const std::optional<WindowId> message
        = m_desktop.WaitForWindow(MessageCaption(), StepDeadline());
    ASSERT_TRUE(message) << m_desktop.Error().toStdString();
    // Wide enough for the window manager to show its caption beside the frame's icon and
    // three buttons (openbox needs about 150 pixels for this one); a box fitted to "what??"
    // alone is about 100.
    EXPECT_GE(m_desktop.WindowGeometry(*message).width(), 150);
    Press(QStringLiteral("Return"));
    EXPECT_TRUE(m_desktop.WaitForNoWindow(MessageCaption(), StepDeadline()));
    Press(QStringLiteral("Escape"));
    EXPECT_TRUE(m_desktop.WaitForNoWindow(AboutCaption(), StepDeadline()));
}

TEST_F(DesktopTest, StartsAt470By660OutsideAndKeepsThePlayersSizeThroughMaximise)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto outerSize = [&] {
        return m_desktop.WindowGeometry(m_window).size().grownBy(m_desktop.FrameExtents(m_window));
    };
    auto waitForSize = [&](auto condition) {
        return testing_support::WaitUntil(
            [&] { return condition(m_desktop.WindowGeometry(m_window).size()); }, StepDeadline());
    };
    ASSERT_FALSE(m_desktop.FrameExtents(m_window).isNull()) << "openbox gave the window no frame";
    testing_support::WaitUntil([&] { return outerSize() == QSize(470, 660); }, StepDeadline());
    EXPECT_EQ(outerSize(), QSize(470, 660));

    // Smaller than the screen, and still showing the whole board.
    const QSize chosen(640, 720);
    ASSERT_TRUE(m_desktop.Resize(m_window, chosen)) << m_desktop.Error().toStdString();
    ASSERT_TRUE(waitForSize([&](QSize size) { return size == chosen; }));
    ASSERT_TRUE(m_desktop.SetMaximized(m_window, true)) << m_desktop.Error().toStdString();
    ASSERT_TRUE(waitForSize([&](QSize size) { return size.width() > 900; })) << "not maximised";
    // A game started shows that the program has seen the maximised window and its frame.
    ASSERT_NO_FATAL_FAILURE(StartGame());

    ASSERT_TRUE(m_desktop.SetMaximized(m_window, false)) << m_desktop.Error().toStdString();
    EXPECT_TRUE(waitForSize([&](QSize size) { return size == chosen; })) << "not restored";
    // Moves of the piece show that the program has seen the restored window and had time to
    // ask for another size, as it must not.
    for (const int columns : {-1, 1}) {
        const Seen now = WaitForPicture(ShowsOnePiece);
        ASSERT_TRUE(now.found) << now.picture.WellText();
        Press(QString::fromLatin1(columns < 0 ? "Left" : "Right"));
        const Seen moved = WaitForPicture([&](const BoardPicture& picture) {
            return ShowsOnePiece(picture)
                && RowsBelow(picture.FilledCells(), Moved(now.picture.FilledCells(), 0, columns));
        });
        ASSERT_TRUE(moved.found) << moved.picture.WellText();
    }
    EXPECT_EQ(m_desktop.WindowGeometry(m_window).size(), chosen);
}

} // namespace
} // namespace e2e
