// The speed dialog and the speed command: what it offers, what it refuses and how, and what
// a confirmed speed does to a game in progress.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "GameHelpers.h"
#include "QtPrinters.h"
#include "RecordingDC.h"
#include "dialogs/SpeedSet.h"
#include "platform/qt/SurfaceDC.h"
#include "res/DialogTemplates.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using namespace dialog_testing;

const QString kNotAnInteger = Text("请键入一个整数。");
const QString kOutOfRange = Text("“请填入一个在1和20之间的整数。”");

class SpeedCommandTest : public ::testing::Test {
protected:
    SpeedCommandTest()
    {
        view.resize(460, 660);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    CGameBoard& game() { return document.m_game; }
    int Occupied() const { return testing_support::OccupiedCells(document.m_game); }
    // A game under way: some rows down, one piece landed.
    void PlayABit()
    {
        view.OnGameStart();
        // Until the first piece lands and the next one comes in.
        for (int i = 0; i < 40 && Occupied() == 4; ++i) {
            view.OnTimer(1);
        }
        ASSERT_GT(Occupied(), 4);
    }
    // Tabs to the speed field (past OK and Cancel), which selects the offered value,
    // deletes it, types the text and presses Enter.
    static void EnterSpeed(const std::string& text)
    {
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Backspace);
        Type(text);
        Press(Qt::Key_Return);
    }

    testing_support::RecordingSoundPlayer player;
    CZaptile3Doc document{&player};
    CZaptile3View view{document};
    MessageBoxes boxes;
};

TEST(SpeedSet, OffersOneWithTheFocusOnOk)
{
    CSpeedSet dialog;
    WhenShown<CSpeedSet> look([](CSpeedSet& shown) {
        auto* field = qobject_cast<QLineEdit*>(shown.Control(IDC_SPEED));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), shown.Control(IDOK));
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("zapTILE 3.0 Speed Set"));
        Click(shown.Control(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), static_cast<int>(IDCANCEL));
    EXPECT_TRUE(look.Ran());
}

TEST_F(SpeedCommandTest, OpensOnOneWhateverTheStartSpeed)
{
    game().m_settings.m_nStartSpeed = 12;
    game().Reset();
    QString offered;
    WhenShown<CSpeedSet> look([&](CSpeedSet& shown) {
        offered = platform::WindowText(shown.Control(IDC_SPEED));
        Press(Qt::Key_Escape);
    });
    view.OnSetSpeed();
    EXPECT_EQ(offered, QStringLiteral("1"));
    EXPECT_EQ(game().m_settings.m_nStartSpeed, 12);
}

// Each refused text brings its message; the dialog stays open, back in the field with the
// text selected, so that the next try simply types over it.
TEST_F(SpeedCommandTest, RefusesWhatIsNotASpeedAndTakesTheNextTry)
{
    struct Case {
        std::string typed;
        QString message;
    };
    const std::vector<Case> cases{
        {"0", kOutOfRange},
        {"21", kOutOfRange},
        {"-3", kOutOfRange},
        {"abc", kNotAnInteger},
        {"", kNotAnInteger},
        {"7x", kNotAnInteger},
        {"1.5", kNotAnInteger},
    };
    PlayABit();
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        boxes.texts.clear();
        bool stayedOpen = false;
        WhenShown<CSpeedSet> drive([&](CSpeedSet& shown) {
            EnterSpeed(c.typed);
            auto* field = qobject_cast<QLineEdit*>(shown.Control(IDC_SPEED));
            stayedOpen = shown.isVisible() && QApplication::focusWidget() == field
                && field->selectedText() == field->text();
            // The game is untouched while the player corrects the value.
            EXPECT_EQ(game().m_bRunning, 1);
            Type("9");
            Press(Qt::Key_Return);
        });
        view.OnSetSpeed();
        ASSERT_TRUE(drive.Ran());
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.texts, std::vector<QString>{c.message});
        EXPECT_EQ(game().m_settings.m_nStartSpeed, 9);
        view.OnGameStart();
    }
}

TEST_F(SpeedCommandTest, TakesEveryEndOfTheRange)
{
    for (const int speed : {1, 20}) {
        WhenShown<CSpeedSet> drive([&](CSpeedSet&) { EnterSpeed(std::to_string(speed)); });
        view.OnSetSpeed();
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_EQ(game().m_settings.m_nStartSpeed, speed);
        EXPECT_EQ(game().m_nSpeed, speed);
    }
}

// Confirming a speed ends the game, running or paused, and the window shows what Stop
// would show at that speed: the frame, an empty well, score 0 and the new speed. The timer
// goes on at its old interval until the next Start.
TEST_F(SpeedCommandTest, ConfirmingEndsTheGameAndShowsTheNewSpeed)
{
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        view.OnGameStop();
        PlayABit();
        game().m_nScore = 130;
        if (paused) {
            view.OnGamePause();
        }
        const int interval = view.TimerInterval();

        WhenShown<CSpeedSet> drive([](CSpeedSet&) { EnterSpeed("20"); });
        view.OnSetSpeed();

        EXPECT_EQ(game().m_bRunning, 0);
        EXPECT_EQ(game().m_bPaused, 0);
        EXPECT_EQ(Occupied(), 0);
        EXPECT_EQ(game().m_nScore, 0);
        EXPECT_EQ(game().m_nSpeed, 20);
        EXPECT_EQ(game().m_settings.m_nStartSpeed, 20);
        EXPECT_EQ(view.TimerInterval(), interval);

        CZaptile3Doc expected;
        expected.m_game.m_settings.m_nStartSpeed = 20;
        expected.m_game.Reset();
        QImage picture(view.Surface().size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            platform::SurfaceDC dc(picture);
            expected.m_session.Draw(dc);
        }
        EXPECT_TRUE(view.Surface().copy(0, 0, 460, 660) == picture.copy(0, 0, 460, 660));

        // The next Start runs at the new speed: 20 asks for no interval at all.
        view.OnGameStart();
        EXPECT_EQ(view.TimerInterval(), 10);
    }
}

TEST_F(SpeedCommandTest, CancelLeavesARunningGameAsItWas)
{
    PlayABit();
    const int landed = Occupied();
    for (const bool withEscape : {false, true}) {
        WhenShown<CSpeedSet> drive([&](CSpeedSet& shown) {
            Press(Qt::Key_Tab);
            Press(Qt::Key_Tab);
            Type("15");
            if (withEscape) {
                Press(Qt::Key_Escape);
            } else {
                Click(shown.Control(IDCANCEL));
            }
        });
        view.OnSetSpeed();
        EXPECT_EQ(game().m_bRunning, 1);
        EXPECT_EQ(game().m_nSpeed, 1);
        EXPECT_EQ(game().m_settings.m_nStartSpeed, 1);
        EXPECT_GE(Occupied(), landed); // nothing was cleared
    }
    EXPECT_TRUE(boxes.texts.empty());
}

} // namespace
