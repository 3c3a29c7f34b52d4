// The four settings commands from the main window, by accelerator and by menu, with a game
// running underneath: each opens its dialog over the game window, the game goes on falling
// while it is open, and the keys pressed meanwhile go to the dialog, not to the game.

#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "QtPrinters.h"
#include "RecordingDC.h"
#include "dialogs/KeySet.h"
#include "dialogs/SoundSet.h"
#include "dialogs/SpeedSet.h"
#include "platform/qt/ColorDialog.h"
#include "res/DialogTemplates.h"
#include "res/Resource.h"
#include "window/MainFrm.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using namespace dialog_testing;

struct Command {
    const char* name;
    win::UINT id;
    Qt::Key accelerator; // with Ctrl
    std::function<bool(QDialog*)> isItsDialog;
};

template <class Dialog> bool Is(QDialog* dialog)
{
    return dynamic_cast<Dialog*>(dialog) != nullptr;
}

const std::vector<Command> kCommands{
    {"speed", ID_SET_SPEED, Qt::Key_E, &Is<CSpeedSet>},
    {"keys", ID_SET_KEYS, Qt::Key_K, &Is<CKeySet>},
    {"sound", ID_SET_SOUND, Qt::Key_O, &Is<CSoundSet>},
    {"colour", ID_SET_COLOR, Qt::Key_C, &Is<platform::CColorDialog>},
};

class SettingsCommandTest : public ::testing::Test {
protected:
    SettingsCommandTest() : frame(document, application)
    {
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    CGameBoard& game() { return document.m_game; }
    int OperationSounds() const
    {
        return static_cast<int>(std::count(player.sounds.begin(), player.sounds.end(), "OPER.WAV"));
    }

    // Nothing here reaches the application.
    class NoApplication final : public CCmdTarget {
    public:
        bool OnCmdMsg(win::UINT) override { return true; }
    };

    testing_support::RecordingSoundPlayer player;
    CZaptile3Doc document{&player};
    NoApplication application;
    CMainFrame frame;
};

TEST_F(SettingsCommandTest, EachCommandOpensItsDialogOverTheFallingGame)
{
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        // As the window system does when a dialog goes away: the game window is active again.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        frame.View().OnGameStop();
        frame.View().OnGameStart();
        // A tick as short as the platform allows, so that the piece visibly falls.
        frame.View().SetTimer(1, 0);
        const int soundsBefore = OperationSounds();

        bool itsDialog = false;
        bool fell = false;
        WhenShown<QDialog> drive([&](QDialog& dialog) {
            itsDialog = command.isItsDialog(&dialog);
            EXPECT_EQ(dialog.parentWidget()->window(), &frame);
            const int row = game().m_nRow;
            fell = QTest::qWaitFor([&] { return game().m_nRow != row; }, 5000);
            // The game's own keys, pressed while the dialog has the keyboard.
            for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_T}) {
                Press(key);
            }
            EXPECT_TRUE(dialog.isVisible());
            Press(Qt::Key_Escape);
        });
        QTest::keyClick(frame.windowHandle(), command.accelerator, Qt::ControlModifier);
        ASSERT_TRUE(drive.Ran());
        EXPECT_TRUE(itsDialog);
        EXPECT_TRUE(fell);
        EXPECT_EQ(OperationSounds(), soundsBefore) << "a key reached the game";
        EXPECT_EQ(game().m_bRunning, 1);
    }
}

TEST_F(SettingsCommandTest, TheMenuItemsOpenTheSameDialogs)
{
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        bool itsDialog = false;
        WhenShown<QDialog> drive([&](QDialog& dialog) {
            itsDialog = command.isItsDialog(&dialog);
            Press(Qt::Key_Escape);
        });
        QAction* item = frame.Action(command.id);
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_TRUE(drive.Ran());
        EXPECT_TRUE(itsDialog);
    }
}

// Sounds switched off or chosen anew while the computer plays reach the computer's game at
// once, as a colour does: it is heard as the player's game will be.
TEST_F(SettingsCommandTest, SoundsConfirmedWhileTheComputerPlaysAreItsSoundsToo)
{
    frame.WatchComputer([](const CGameBoard&) { return std::optional<engine::GameEvent>(); });
    CZaptile3View* watched = frame.WatchView();
    ASSERT_NE(watched, nullptr);
    const CGameSettings& demo = watched->GetDocument()->m_game.m_settings;
    ASSERT_EQ(demo.m_bSound, 1);

    WhenShown<CSoundSet> drive([&](CSoundSet& dialog) {
        Click(dialog.Control(IDC_SOUND_MUTE));
        Retype(dialog.Control(IDC_SOUND_OPER), "key.wav");
        Close(dialog, Finish::Ok, IDC_SOUND_DEFAULT);
    });
    frame.RouteCommand(ID_SET_SOUND);
    ASSERT_TRUE(drive.Ran());
    EXPECT_EQ(game().m_settings.m_bSound, 0);
    EXPECT_EQ(demo.m_bSound, 0);
    EXPECT_EQ(demo.m_strOperWav.str(), "key.wav");
    EXPECT_EQ(demo.m_strAddWav.str(), game().m_settings.m_strAddWav.str());
    frame.RouteCommand(ID_GAME_STOP);
    EXPECT_FALSE(frame.Watching());
}

// The dialogs are laid out from their templates in the template's font, or in a stand-in
// with the Chinese glyphs where that font is not installed.
TEST(SettingsDialogs, ComeFromTheirTemplatesInAFontThatHasTheirGlyphs)
{
    CSpeedSet speed;
    CKeySet keys;
    CSoundSet sound(1, "OPER.WAV", "ADDM.WAV", "PASS.WAV", "OVER.WAV");
    const std::vector<std::pair<platform::TemplateDialog*, const platform::DialogTemplate*>>
        dialogs{{&speed, &res::kSpeedSet}, {&keys, &res::kKeySet}, {&sound, &res::kSoundSet}};
    for (const auto& [dialog, expected] : dialogs) {
        SCOPED_TRACE(expected->id);
        EXPECT_EQ(dialog->Template().id, expected->id);
        const QFontMetrics metrics(dialog->font());
        for (const QWidget* control : dialog->Controls()) {
            const QString text = platform::WindowText(control);
            for (const QChar c : text) {
                EXPECT_TRUE(metrics.inFont(c))
                    << "no glyph for U+" << std::hex << static_cast<int>(c.unicode());
            }
        }
        EXPECT_TRUE(platform::DialogFontFamilies(expected->fontName)
                        .contains(QFontInfo(dialog->font()).family()))
            << QFontInfo(dialog->font()).family().toStdString();
    }
}

} // namespace
