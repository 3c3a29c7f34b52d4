// The hot-key field: what it holds and shows after the keys a player presses into it, and
// which keys it leaves to its dialog.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QTest>

#include <string>
#include <vector>

#include "DialogDriver.h"
#include "QtPrinters.h"
#include "dialogs/KeySet.h"
#include "platform/VirtualKeys.h"
#include "platform/qt/HotKeyCtrl.h"
#include "res/DialogTemplates.h"

namespace {

using namespace dialog_testing;
using platform::CHotKeyCtrl;

// Presses keys into a hot-key field and compares what it holds (GetHotKey) with what it displays
// (text()). The held value has the key code in the low byte and the modifier flags from bit 8 up,
// so expected values join a key with Flags(...): a flag of 1 becomes 0x100, and with 'A' (0x41)
// gives 0x141. The fixture shows the key dialog and clicks into its left field, because the key
// helpers name no target and follow the focus. The last case uses a bare control with no dialog.
constexpr int Flags(int flags) { return flags << 8; }

// The key dialog, shown without a loop of its own, with the keyboard in its move-left field.
class HotKeyFieldTest : public ::testing::Test {
protected:
    // A widget has the keyboard focus only in an active window, so the click waits for that. The
    // check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a constructor.
    HotKeyFieldTest()
    {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Click(field);
    }

    CKeySet dialog;
    // Declared after the dialog because members are initialised in declaration order and this one
    // reads dialog.m_hkLeft.
    CHotKeyCtrl* field = dialog.m_hkLeft;
};

TEST_F(HotKeyFieldTest, EveryFieldIsAHotKeyFieldThatOpensEmpty)
{
    for (const int id : {IDC_KEY_LEFT, IDC_KEY_RIGHT, IDC_KEY_ROTATE, IDC_KEY_DOWN}) {
        // The cast gives null if the control is of another class, and the ASSERT then ends the
        // test before the pointer is used.
        auto* control = qobject_cast<CHotKeyCtrl*>(dialog.Control(id));
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->GetHotKey(), 0u);
        EXPECT_EQ(control->text(), QString());
    }
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(HotKeyFieldTest, HoldsTheLastKeyWithItsModifiers)
{
    enum class Action { Click, Press, Release };
    struct Step {
        Action action;
        Qt::Key key;
        // For Press and Release this is the state before the event: Ctrl goes down with no
        // modifier given, and is still given when it is let go.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int value;
        const char* shown;
    };
    // Modifiers held alone show with a trailing " + " and a key code of 0, while the earlier key
    // is remembered: after A and Ctrl down the field reads "Ctrl + ", and letting Ctrl go brings
    // back 'A'. When Ctrl is let go with Shift still down, the event reports both, so the field
    // must take out the released key itself.
    const std::vector<Case> cases{
        {"a letter", {{Action::Click, Qt::Key_R}}, 'R', "R"},
        {"Shift and a letter", {{Action::Click, Qt::Key_A, Qt::ShiftModifier}},
            'A' | Flags(win::HOTKEYF_SHIFT), "Shift + A"},
        {"two modifiers and a function key",
            {{Action::Click, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier}},
            win::VK_F5 | Flags(win::HOTKEYF_CONTROL | win::HOTKEYF_ALT), "Ctrl + Alt + F5"},
        {"an arrow, which is an extended key", {{Action::Click, Qt::Key_Left}},
            win::VK_LEFT | Flags(win::HOTKEYF_EXT), "Left"},
        {"space", {{Action::Click, Qt::Key_Space}}, win::VK_SPACE, "Space"},
        {"a keypad digit", {{Action::Click, Qt::Key_3, Qt::KeypadModifier}}, win::VK_NUMPAD3,
            "Num 3"},
        {"what would be a shortcut elsewhere", {{Action::Click, Qt::Key_C, Qt::ControlModifier}},
            'C' | Flags(win::HOTKEYF_CONTROL), "Ctrl + C"},
        {"Ctrl+Tab, which does not move the focus",
            {{Action::Click, Qt::Key_Tab, Qt::ControlModifier}},
            win::VK_TAB | Flags(win::HOTKEYF_CONTROL), "Ctrl + Tab"},
        {"the later of two keys", {{Action::Click, Qt::Key_A}, {Action::Click, Qt::Key_Down}},
            win::VK_DOWN | Flags(win::HOTKEYF_EXT), "Down"},
        {"Backspace, which empties it",
            {{Action::Click, Qt::Key_A}, {Action::Click, Qt::Key_Backspace}}, 0, ""},
        {"a modifier held alone", {{Action::Click, Qt::Key_A}, {Action::Press, Qt::Key_Control}},
            Flags(win::HOTKEYF_CONTROL), "Ctrl + "},
        {"a modifier let go without a key",
            {{Action::Click, Qt::Key_A}, {Action::Press, Qt::Key_Control},
                {Action::Release, Qt::Key_Control, Qt::ControlModifier}},
            'A', "A"},
        {"one of two modifiers let go",
            {{Action::Press, Qt::Key_Control}, {Action::Press, Qt::Key_Shift, Qt::ControlModifier},
                {Action::Release, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier}},
            Flags(win::HOTKEYF_SHIFT), "Shift + "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that ends with Ctrl still down would otherwise leave "Ctrl + " to the next one.
        field->SetHotKey(0, 0);
        for (const Step& step : c.steps) {
            switch (step.action) {
            case Action::Click:
                Press(step.key, step.modifiers);
                break;
            // One event each, with the modifier state given, as the window system reports
            // a modifier key going down or up.
            case Action::Press:
                QTest::simulateEvent(FocusWindow(), true, step.key, step.modifiers, {}, false);
                break;
            case Action::Release:
                QTest::simulateEvent(FocusWindow(), false, step.key, step.modifiers, {}, false);
                break;
            }
        }
        // Had an arrow or Ctrl+Tab moved the focus, the next case's keys would go to another
        // control.
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(static_cast<int>(field->GetHotKey()), c.value);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(HotKeyFieldTest, ModifiersHeldWhenTheFocusLeavesGiveTheOldKeyBack)
{
    Press(Qt::Key_Q);
    QTest::simulateEvent(FocusWindow(), true, Qt::Key_Alt, Qt::NoModifier, {}, false);
    EXPECT_EQ(field->text(), QStringLiteral("Alt + "));
    // No release of Alt is sent first, so losing the focus must itself end the unfinished
    // combination and restore Q.
    Click(dialog.m_hkRight);
    EXPECT_EQ(static_cast<int>(field->GetHotKey()), 'Q');
    EXPECT_EQ(field->text(), QStringLiteral("Q"));
}

TEST_F(HotKeyFieldTest, TabMovesOnAndLeavesTheKeyAsItWas)
{
    Press(Qt::Key_J);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.m_hkRight);
    EXPECT_EQ(static_cast<int>(field->GetHotKey()), 'J');
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // This field had the focus when Shift+Tab arrived and still holds nothing: unlike Ctrl+Tab, it
    // is navigation and not a key to hold.
    EXPECT_EQ(static_cast<int>(dialog.m_hkRight->GetHotKey()), 0);
}

TEST_F(HotKeyFieldTest, TypingPastingAndTheMouseCannotEditIt)
{
    Press(Qt::Key_K);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Platforms such as X11 have a second clipboard that a middle click pastes from, so it is
    // filled before the clicks below.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
    }
    QTest::mouseDClick(field, Qt::LeftButton);
    QTest::mouseClick(field, Qt::MiddleButton);
    EXPECT_EQ(field->text(), QStringLiteral("K"));
    EXPECT_EQ(static_cast<int>(field->GetHotKey()), 'K');
}

TEST(HotKeyCtrl, SetAndGetJoinCodeAndModifiers)
{
    CHotKeyCtrl control;
    control.SetHotKey('A', win::HOTKEYF_SHIFT | win::HOTKEYF_CONTROL);
    EXPECT_EQ(control.GetHotKey(),
        static_cast<win::DWORD>('A' | Flags(win::HOTKEYF_SHIFT | win::HOTKEYF_CONTROL)));
    // The text puts Ctrl before Shift, whichever order the flags were joined in.
    EXPECT_EQ(control.text(), QStringLiteral("Ctrl + Shift + A"));
    control.SetHotKey(0, 0);
    EXPECT_EQ(control.text(), QString());
}

} // namespace
