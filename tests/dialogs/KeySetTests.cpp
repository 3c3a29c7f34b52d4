// The key dialog and the change-keys command: keys pressed into the fields, then OK, Enter,
// Cancel, Escape or Defaults, and what the game then answers to.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "QtPrinters.h"
#include "RecordingDC.h"
#include "dialogs/KeySet.h"
#include "platform/VirtualKeys.h"
#include "platform/qt/HotKeyCtrl.h"
#include "res/DialogTemplates.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using namespace dialog_testing;

// Down, left, right, rotate: the order the settings keep them in.
using Bindings = std::array<int, 4>;

// Drives the key dialog as a player would and compares the four bindings it leaves behind, mostly
// in the game settings after the view's OnSetKeys. Each script is handed to a WhenShown object
// before the dialog is opened, since it has to run while the opening call is still waiting for the
// dialog to close; Ran() then tells whether it did. A confirmed field binds its bare key code, an
// empty one keeps the earlier binding, and Cancel or Escape changes nothing. Two cases go on to
// play with the new keys.
constexpr Bindings kDefaults{win::VK_DOWN, win::VK_LEFT, win::VK_RIGHT, 'T'};
// Bindings a player made earlier, none of them a default.
constexpr Bindings kEarlier{'S', 'H', 'L', 'K'};

class KeyCommandTest : public ::testing::Test {
protected:
    KeyCommandTest() { view.resize(460, 660); }

    // Returns a reference into the document's game, so Bind changes the very settings that the
    // command and the game use.
    CGameSettings& settings() { return document.m_game.m_settings; }
    // Uses the same index order as Bind: 0 down, 1 left, 2 right, 3 rotate. A change to one must
    // be made in both, or the comparisons mix up the keys.
    Bindings Current()
    {
        return {settings().m_nKeyDown, settings().m_nKeyLeft, settings().m_nKeyRight,
            settings().m_nKeyRotate};
    }
    void Bind(const Bindings& keys)
    {
        settings().m_nKeyDown = keys[0];
        settings().m_nKeyLeft = keys[1];
        settings().m_nKeyRight = keys[2];
        settings().m_nKeyRotate = keys[3];
    }

    // The order of these three matters: the document keeps no player of its own but is given this
    // one's address, and the view is built on the document, so each is constructed before its user
    // and destroyed after it.
    testing_support::RecordingSoundPlayer player;
    CZaptile3Doc document{&player};
    CZaptile3View view{document};
};

struct KeyPress {
    int field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Clicks into each field in turn, presses its key, then closes the dialog.
void Play(CKeySet& dialog, const std::vector<KeyPress>& presses, Finish finish)
{
    // The click puts the focus in the field, and Press then goes to whatever has the focus. A
    // later entry for the same field acts on what the earlier one left, as with Z and then
    // Backspace.
    for (const KeyPress& press : presses) {
        Click(dialog.Control(press.field));
        Press(press.key, press.modifiers);
    }
    Close(dialog, finish, IDC_KEY_DEFAULT);
}

TEST_F(KeyCommandTest, FieldsOpenEmptyWhateverTheBindings)
{
    Bind(kEarlier);
    WhenShown<CKeySet> look([](CKeySet& dialog) {
        for (const platform::CHotKeyCtrl* field :
            {dialog.m_hkDown, dialog.m_hkLeft, dialog.m_hkRight, dialog.m_hkRotate}) {
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetHotKey(), 0u);
            EXPECT_EQ(field->text(), QString());
        }
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("zapTILE3.0 Key Set"));
        // The script has to close the dialog itself, or OnSetKeys below would not return.
        Press(Qt::Key_Escape);
    });
    view.OnSetKeys();
    // Without this check the test would pass with nothing examined if the dialog never opened.
    EXPECT_TRUE(look.Ran());
}

TEST_F(KeyCommandTest, WhatEachWayOfClosingBinds)
{
    struct Case {
        const char* name;
        std::vector<KeyPress> presses;
        Finish finish;
        Bindings expected;
    };
    // Expected values start from kEarlier, {'S', 'H', 'L', 'K'}, with only confirmed fields
    // replaced: R into rotate changes index 3 and gives {'S', 'H', 'L', 'R'}. Z followed by
    // Backspace leaves the left field at 0, so 'H' stays. One key may be bound to two actions, and
    // Defaults overrides whatever was pressed.
    const std::vector<Case> cases{
        {"nothing pressed, OK", {}, Finish::Ok, kEarlier},
        {"R into rotate, OK", {{IDC_KEY_ROTATE, Qt::Key_R}}, Finish::Ok, {'S', 'H', 'L', 'R'}},
        {"Shift+A into left: the modifier is dropped",
            {{IDC_KEY_LEFT, Qt::Key_A, Qt::ShiftModifier}}, Finish::Ok, {'S', 'A', 'L', 'K'}},
        {"Ctrl+Alt+F5 into fast drop",
            {{IDC_KEY_DOWN, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier}}, Finish::Ok,
            {win::VK_F5, 'H', 'L', 'K'}},
        {"an arrow: the extended-key flag is dropped", {{IDC_KEY_RIGHT, Qt::Key_Up}}, Finish::Ok,
            {'S', 'H', win::VK_UP, 'K'}},
        {"all four, then Enter in the last field",
            {{IDC_KEY_LEFT, Qt::Key_J}, {IDC_KEY_RIGHT, Qt::Key_L}, {IDC_KEY_ROTATE, Qt::Key_I},
                {IDC_KEY_DOWN, Qt::Key_Space}},
            Finish::Enter, {win::VK_SPACE, 'J', 'L', 'I'}},
        {"the same key for left and rotate",
            {{IDC_KEY_LEFT, Qt::Key_Q}, {IDC_KEY_ROTATE, Qt::Key_Q}}, Finish::Ok,
            {'S', 'Q', 'L', 'Q'}},
        {"a key emptied again with Backspace",
            {{IDC_KEY_LEFT, Qt::Key_Z}, {IDC_KEY_LEFT, Qt::Key_Backspace}}, Finish::Ok, kEarlier},
        {"a modifier alone", {{IDC_KEY_LEFT, Qt::Key_Shift}}, Finish::Ok, kEarlier},
        {"keys, then Cancel", {{IDC_KEY_LEFT, Qt::Key_Z}, {IDC_KEY_DOWN, Qt::Key_X}},
            Finish::Cancel, kEarlier},
        {"keys, then Escape", {{IDC_KEY_LEFT, Qt::Key_Z}, {IDC_KEY_DOWN, Qt::Key_X}},
            Finish::Escape, kEarlier},
        {"keys in every field, then Defaults",
            {{IDC_KEY_LEFT, Qt::Key_Z}, {IDC_KEY_RIGHT, Qt::Key_X}, {IDC_KEY_ROTATE, Qt::Key_C},
                {IDC_KEY_DOWN, Qt::Key_V}},
            Finish::Defaults, kDefaults},
        {"nothing pressed, then Defaults", {}, Finish::Defaults, kDefaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive each round, so the bindings confirmed by the previous case have to
        // be put back.
        Bind(kEarlier);
        WhenShown<CKeySet> drive([&](CKeySet& dialog) { Play(dialog, c.presses, c.finish); });
        view.OnSetKeys();
        // Several cases expect kEarlier unchanged, which would also hold if no dialog had opened.
        ASSERT_TRUE(drive.Ran());
        EXPECT_EQ(Current(), c.expected);
    }
}

// Opens the dialog without the view, to show what a caller gets: Defaults returns IDOK like the OK
// button, and the codes are in the dialog's own members once DoModal is back, with the pressed Z
// and C gone.
TEST_F(KeyCommandTest, DefaultsCloseWithOkAndTheDefaultCodes)
{
    CKeySet dialog;
    WhenShown<CKeySet> drive([](CKeySet& shown) {
        Play(shown, {{IDC_KEY_LEFT, Qt::Key_Z}, {IDC_KEY_ROTATE, Qt::Key_C}}, Finish::Defaults);
    });
    EXPECT_EQ(dialog.DoModal(), static_cast<int>(IDOK));
    EXPECT_EQ(
        Bindings({dialog.m_nDown, dialog.m_nLeft, dialog.m_nRight, dialog.m_nRotate}), kDefaults);
}

// Shift+A bound to move left: in play the A key moves the piece with or without Shift.
TEST_F(KeyCommandTest, AKeyBoundWithShiftPlaysWithOrWithoutIt)
{
    WhenShown<CKeySet> drive([](CKeySet& dialog) {
        Play(dialog, {{IDC_KEY_LEFT, Qt::Key_A, Qt::ShiftModifier}}, Finish::Ok);
    });
    view.OnSetKeys();
    ASSERT_EQ(settings().m_nKeyLeft, 'A');
    view.OnGameStart();
    // Read after the start, so that the moves are counted from the new piece's column.
    const int column = document.m_game.m_nCol;
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(document.m_game.m_nCol, column - 1);
    QTest::keyClick(&view, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(document.m_game.m_nCol, column - 2);
    // The old left key no longer moves it.
    QTest::keyClick(&view, Qt::Key_Left);
    // A left key still bound would have given column - 3.
    EXPECT_EQ(document.m_game.m_nCol, column - 2);
}

// Both fields hold 'Q' after OK, and in play the move left wins: one press takes the column down
// by 1 and leaves the shape as it was, so the piece does not turn as well.
TEST_F(KeyCommandTest, OneKeyForLeftAndRotateOnlyMovesLeft)
{
    WhenShown<CKeySet> drive([](CKeySet& dialog) {
        Play(dialog, {{IDC_KEY_LEFT, Qt::Key_Q}, {IDC_KEY_ROTATE, Qt::Key_Q}}, Finish::Ok);
    });
    view.OnSetKeys();
    view.OnGameStart();
    const int column = document.m_game.m_nCol;
    const int shape = document.m_game.m_nShape;
    QTest::keyClick(&view, Qt::Key_Q);
    EXPECT_EQ(document.m_game.m_nCol, column - 1);
    EXPECT_EQ(document.m_game.m_nShape, shape);
}

} // namespace
