// Key events turned into the virtual-key codes that the game binds its actions to, the names
// a hot-key control shows for them, and the hot-key modifier flags.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>

#include <array>
#include <set>

#include "platform/VirtualKeys.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/KeyNames.h"

namespace {

using platform::NativeKeyKind;

// These four carry the flags type rather than Qt's bare enumerators, so rows can join them with |
// and still initialise a modifiers field.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Qt gives a digit the same key on the main row and on the keypad, so this flag alone tells them
// apart when there is no native key: Key_7 with it is 103, and Key_9 without it is '9', which is
// 57.
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// A key event as a platform plugin hands it over: Qt's key, modifiers and text, and the
// native virtual key of the given kind (0: none, as in events Qt makes up itself).
struct KeyCase {
    // Shown by the failure trace, so it should tell its row from the others in the table.
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    // UTF-8, decoded by MakeEvent: the two bytes \xc3\xa4 reach the event as one character.
    const char* text;
    // Not part of the event. It is handed to VirtualKeyFromEvent beside it, which lets keysym and
    // Windows rows run on whatever platform the tests run on.
    NativeKeyKind native;
    quint32 nativeKey;
    // The virtual-key code that must come out, with its side dropped (VK_SHIFT, not VK_LSHIFT), or
    // 0 for a key that has none.
    int expected;
};

// Qt's key and modifiers alone, as on the offscreen platform and macOS.
constexpr auto N = NativeKeyKind::None;
// Shifted characters go back to the key that types them on a US keyboard: Shift+8 arrives as
// Key_Asterisk and must give '8', while the same Key_Asterisk with the keypad flag must give
// VK_MULTIPLY. Number ranges are tried at their ends: keypad digits run from 96, so 9 is 96 + 9 =
// 105, and function keys from 112, so F24 is 112 + 23 = 135 and F25 gets 0.
constexpr auto kQtKeyCases = std::to_array<KeyCase>({
    {"a", Qt::Key_A, kNone, "a", N, 0, 'A'},
    {"Shift+A", Qt::Key_A, kShift, "A", N, 0, 'A'},
    {"Ctrl+Z", Qt::Key_Z, kCtrl, "\x1a", N, 0, 'Z'},
    {"T, the default rotate key", Qt::Key_T, kNone, "t", N, 0, 84},
    {"0", Qt::Key_0, kNone, "0", N, 0, '0'},
    {"9", Qt::Key_9, kNone, "9", N, 0, '9'},
    {"Shift+1 types !", Qt::Key_Exclam, kShift, "!", N, 0, '1'},
    {"Shift+2 types @", Qt::Key_At, kShift, "@", N, 0, '2'},
    {"Shift+8 types *", Qt::Key_Asterisk, kShift, "*", N, 0, '8'},
    {"Shift+0 types )", Qt::Key_ParenRight, kShift, ")", N, 0, '0'},
    {"Left", Qt::Key_Left, kNone, "", N, 0, win::VK_LEFT},
    {"Up", Qt::Key_Up, kNone, "", N, 0, win::VK_UP},
    {"Right", Qt::Key_Right, kNone, "", N, 0, win::VK_RIGHT},
    {"Down", Qt::Key_Down, kNone, "", N, 0, win::VK_DOWN},
    {"Shift+Left", Qt::Key_Left, kShift, "", N, 0, win::VK_LEFT},
    {"F1", Qt::Key_F1, kNone, "", N, 0, 112},
    {"F12", Qt::Key_F12, kNone, "", N, 0, 123},
    {"F24", Qt::Key_F24, kNone, "", N, 0, 135},
    {"F25 has no code", Qt::Key_F25, kNone, "", N, 0, 0},
    {"keypad 0", Qt::Key_0, kKeypad, "0", N, 0, 96},
    {"keypad 7", Qt::Key_7, kKeypad, "7", N, 0, 103},
    {"keypad 9", Qt::Key_9, kKeypad, "9", N, 0, 105},
    {"keypad *", Qt::Key_Asterisk, kKeypad, "*", N, 0, win::VK_MULTIPLY},
    {"keypad +", Qt::Key_Plus, kKeypad, "+", N, 0, win::VK_ADD},
    {"keypad -", Qt::Key_Minus, kKeypad, "-", N, 0, win::VK_SUBTRACT},
    {"keypad .", Qt::Key_Period, kKeypad, ".", N, 0, win::VK_DECIMAL},
    {"keypad decimal comma", Qt::Key_Comma, kKeypad, ",", N, 0, win::VK_DECIMAL},
    {"keypad /", Qt::Key_Slash, kKeypad, "/", N, 0, win::VK_DIVIDE},
    {"keypad Enter", Qt::Key_Enter, kKeypad, "\r", N, 0, win::VK_RETURN},
    {"keypad 7 with Num Lock off", Qt::Key_Home, kKeypad, "", N, 0, win::VK_HOME},
    {"keypad 2 with Num Lock off", Qt::Key_Down, kKeypad, "", N, 0, win::VK_DOWN},
    {"keypad 5 with Num Lock off", Qt::Key_Clear, kKeypad, "", N, 0, win::VK_CLEAR},
    {";", Qt::Key_Semicolon, kNone, ";", N, 0, win::VK_OEM_1},
    {":", Qt::Key_Colon, kShift, ":", N, 0, win::VK_OEM_1},
    {"=", Qt::Key_Equal, kNone, "=", N, 0, win::VK_OEM_PLUS},
    {"+ off the keypad", Qt::Key_Plus, kShift, "+", N, 0, win::VK_OEM_PLUS},
    {",", Qt::Key_Comma, kNone, ",", N, 0, win::VK_OEM_COMMA},
    {"<", Qt::Key_Less, kShift, "<", N, 0, win::VK_OEM_COMMA},
    {"- off the keypad", Qt::Key_Minus, kNone, "-", N, 0, win::VK_OEM_MINUS},
    {"_", Qt::Key_Underscore, kShift, "_", N, 0, win::VK_OEM_MINUS},
    {". off the keypad", Qt::Key_Period, kNone, ".", N, 0, win::VK_OEM_PERIOD},
    {">", Qt::Key_Greater, kShift, ">", N, 0, win::VK_OEM_PERIOD},
    {"/ off the keypad", Qt::Key_Slash, kNone, "/", N, 0, win::VK_OEM_2},
    {"?", Qt::Key_Question, kShift, "?", N, 0, win::VK_OEM_2},
    {"`", Qt::Key_QuoteLeft, kNone, "`", N, 0, win::VK_OEM_3},
    {"~", Qt::Key_AsciiTilde, kShift, "~", N, 0, win::VK_OEM_3},
    {"[", Qt::Key_BracketLeft, kNone, "[", N, 0, win::VK_OEM_4},
    {"{", Qt::Key_BraceLeft, kShift, "{", N, 0, win::VK_OEM_4},
    {"backslash", Qt::Key_Backslash, kNone, "\\", N, 0, win::VK_OEM_5},
    {"|", Qt::Key_Bar, kShift, "|", N, 0, win::VK_OEM_5},
    {"]", Qt::Key_BracketRight, kNone, "]", N, 0, win::VK_OEM_6},
    {"}", Qt::Key_BraceRight, kShift, "}", N, 0, win::VK_OEM_6},
    {"'", Qt::Key_Apostrophe, kNone, "'", N, 0, win::VK_OEM_7},
    {"\"", Qt::Key_QuoteDbl, kShift, "\"", N, 0, win::VK_OEM_7},
    {"Shift", Qt::Key_Shift, kShift, "", N, 0, win::VK_SHIFT},
    {"Ctrl", Qt::Key_Control, kCtrl, "", N, 0, win::VK_CONTROL},
    {"Alt", Qt::Key_Alt, Qt::AltModifier, "", N, 0, win::VK_MENU},
    {"Space", Qt::Key_Space, kNone, " ", N, 0, win::VK_SPACE},
    {"Return", Qt::Key_Return, kNone, "\r", N, 0, win::VK_RETURN},
    {"Tab", Qt::Key_Tab, kNone, "\t", N, 0, win::VK_TAB},
    {"Shift+Tab", Qt::Key_Backtab, kShift, "", N, 0, win::VK_TAB},
    {"Backspace", Qt::Key_Backspace, kNone, "\b", N, 0, win::VK_BACK},
    {"Escape", Qt::Key_Escape, kNone, "\x1b", N, 0, win::VK_ESCAPE},
    {"Insert", Qt::Key_Insert, kNone, "", N, 0, win::VK_INSERT},
    {"Delete", Qt::Key_Delete, kNone, "", N, 0, win::VK_DELETE},
    {"Home", Qt::Key_Home, kNone, "", N, 0, win::VK_HOME},
    {"End", Qt::Key_End, kNone, "", N, 0, win::VK_END},
    {"Page Up", Qt::Key_PageUp, kNone, "", N, 0, win::VK_PRIOR},
    {"Page Down", Qt::Key_PageDown, kNone, "", N, 0, win::VK_NEXT},
    {"Pause", Qt::Key_Pause, kNone, "", N, 0, win::VK_PAUSE},
    {"Caps Lock", Qt::Key_CapsLock, kNone, "", N, 0, win::VK_CAPITAL},
    {"Num Lock", Qt::Key_NumLock, kNone, "", N, 0, win::VK_NUMLOCK},
    {"Scroll Lock", Qt::Key_ScrollLock, kNone, "", N, 0, win::VK_SCROLL},
    {"Print", Qt::Key_Print, kNone, "", N, 0, 44},
    {"a German umlaut has no code", Qt::Key_Adiaeresis, kNone, "\xc3\xa4", N, 0, 0},
    {"volume up has no code", Qt::Key_VolumeUp, kNone, "", N, 0, 0},
    {"an unknown key has no code", Qt::Key_unknown, kNone, "", N, 0, 0},
});

// X11 and Wayland: the keysym is read first and Qt's key only when it gives nothing.
constexpr auto X = NativeKeyKind::Keysym;
// The rows without Qt's keypad flag show the order: by Qt's key alone, Key_1 would be '1' and
// Key_Asterisk '8', but keysyms 0xffb1 and 0xffaa make them 97 and VK_MULTIPLY. Keysym 0 gives
// nothing, so Key_Down decides that row.
constexpr auto kKeysymCases = std::to_array<KeyCase>({
    {"a", Qt::Key_A, kNone, "a", X, 0x61, 'A'},
    {"Shift+A", Qt::Key_A, kShift, "A", X, 0x41, 'A'},
    {"Shift+1 types !", Qt::Key_Exclam, kShift, "!", X, 0x21, '1'},
    {"Shift+; types :", Qt::Key_Colon, kShift, ":", X, 0x3a, win::VK_OEM_1},
    {"F5", Qt::Key_F5, kNone, "", X, 0xffc2, 116},
    {"F24", Qt::Key_F24, kNone, "", X, 0xffd5, 135},
    {"keypad 1", Qt::Key_1, kKeypad, "1", X, 0xffb1, 97},
    {"keypad 1 without Qt's keypad flag", Qt::Key_1, kNone, "1", X, 0xffb1, 97},
    {"keypad * without Qt's keypad flag", Qt::Key_Asterisk, kNone, "*", X, 0xffaa,
        win::VK_MULTIPLY},
    {"keypad decimal separator", Qt::Key_Comma, kKeypad, ",", X, 0xffac, win::VK_DECIMAL},
    {"keypad /", Qt::Key_Slash, kKeypad, "/", X, 0xffaf, win::VK_DIVIDE},
    {"keypad Enter", Qt::Key_Enter, kKeypad, "\r", X, 0xff8d, win::VK_RETURN},
    {"keypad 1 with Num Lock off", Qt::Key_End, kKeypad, "", X, 0xff9c, win::VK_END},
    {"keypad 5 with Num Lock off", Qt::Key_Clear, kKeypad, "", X, 0xff9d, win::VK_CLEAR},
    {"Left", Qt::Key_Left, kNone, "", X, 0xff51, win::VK_LEFT},
    {"right Shift", Qt::Key_Shift, kShift, "", X, 0xffe2, win::VK_SHIFT},
    {"right Ctrl", Qt::Key_Control, kCtrl, "", X, 0xffe4, win::VK_CONTROL},
    {"AltGr", Qt::Key_AltGr, kNone, "", X, 0xfe03, win::VK_MENU},
    {"Shift+Tab", Qt::Key_Backtab, kShift, "", X, 0xfe20, win::VK_TAB},
    {"Caps Lock", Qt::Key_CapsLock, kNone, "", X, 0xffe5, win::VK_CAPITAL},
    {"Print", Qt::Key_Print, kNone, "", X, 0xff61, 44},
    {"an event Qt made up has no keysym", Qt::Key_Down, kNone, "", X, 0, win::VK_DOWN},
    {"a German umlaut has no code", Qt::Key_Adiaeresis, kNone, "\xc3\xa4", X, 0xe4, 0},
});

// Windows: the native virtual key is already the code.
constexpr auto W = NativeKeyKind::WindowsVirtualKey;
// Two things still happen to a native code here: left and right variants fold into the common one
// (VK_LSHIFT to VK_SHIFT), and 0 falls back to Qt's key. The umlaut has a code in this table only,
// since neither its Qt key nor its keysym leads to one.
constexpr auto kWindowsCases = std::to_array<KeyCase>({
    {"Shift+A", Qt::Key_A, kShift, "A", W, 'A', 'A'},
    {"keypad 3", Qt::Key_3, kKeypad, "3", W, win::VK_NUMPAD3, win::VK_NUMPAD3},
    {"left Shift", Qt::Key_Shift, kShift, "", W, win::VK_LSHIFT, win::VK_SHIFT},
    {"right Alt", Qt::Key_Alt, Qt::AltModifier, "", W, win::VK_RMENU, win::VK_MENU},
    {"a German umlaut, by its key", Qt::Key_Adiaeresis, kNone, "\xc3\xa4", W, win::VK_OEM_7,
        win::VK_OEM_7},
    {"an event Qt made up has no native key", Qt::Key_Up, kNone, "", W, 0, win::VK_UP},
});

// Builds the event of a row for either direction, press or release.
QKeyEvent MakeEvent(QEvent::Type type, const KeyCase& c)
{
    // The three numbers after the modifiers are the native scan code, virtual key and modifiers.
    // Only the middle one is filled, so a result can't rest on the other two.
    return QKeyEvent(type, c.key, c.modifiers, 0, c.nativeKey, 0, QString::fromUtf8(c.text));
}

// The row count is deduced from the table, so rows can be added without touching a number
// anywhere.
template <std::size_t Count> void ExpectCodes(const std::array<KeyCase, Count>& cases)
{
    for (const KeyCase& c : cases) {
        // The expectation below does not stop the loop, so one run reports every failing row, each
        // under its own label.
        SCOPED_TRACE(c.what);
        // A key is the same key when it goes up.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The kind is passed explicitly. The one-argument form, tried in
            // ReadsThePlatformsOwnKindOfNativeKey, has no such argument and would tie the table to
            // the running platform.
            EXPECT_EQ(platform::VirtualKeyFromEvent(MakeEvent(type, c), c.native), c.expected);
        }
    }
}

TEST(VirtualKeyFromEvent, QtKeysGiveTheKeyNotTheCharacter) { ExpectCodes(kQtKeyCases); }

TEST(VirtualKeyFromEvent, KeysymsComeFirstOnX11) { ExpectCodes(kKeysymCases); }

TEST(VirtualKeyFromEvent, WindowsCodesPassThroughWithoutSides) { ExpectCodes(kWindowsCases); }

TEST(VirtualKeyFromEvent, ReadsThePlatformsOwnKindOfNativeKey)
{
    // The rest holds on this platform plugin only, so a run on another stops here: where native
    // keys are keysyms, the event below would be keypad 1, code 97, and not Left.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(platform::NativeKeyKindOfPlatform(), NativeKeyKind::None);

    // On offscreen a stray native key must not be taken for a keysym: 0xffb1 is keypad 1
    // on X11 and means nothing here.
    const QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, kNone, 0, 0xffb1, 0);
    // No kind is given, so the function has to settle by itself that 0xffb1 is to be ignored and
    // Key_Left used.
    EXPECT_EQ(platform::VirtualKeyFromEvent(left), win::VK_LEFT);
}

struct NameCase {
    // May lie outside the valid codes 1 to 255, to try the edges.
    int vk;
    const char* name;
};

// The last four rows are the edges: 7 is a valid code without a key name and falls back to "Key
// 7", while 0, 256 and -1 are no codes at all and give an empty name.
constexpr auto kNameCases = std::to_array<NameCase>({
    {'A', "A"},
    {'T', "T"},
    {'0', "0"},
    {win::VK_LEFT, "Left"},
    {win::VK_DOWN, "Down"},
    {win::VK_F5, "F5"},
    {win::VK_F24, "F24"},
    {win::VK_NUMPAD3, "Num 3"},
    {win::VK_MULTIPLY, "Num *"},
    {win::VK_DECIMAL, "Num ."},
    {win::VK_PRIOR, "Page Up"},
    {win::VK_SPACE, "Space"},
    {win::VK_SHIFT, "Shift"},
    {win::VK_OEM_1, ";"},
    {win::VK_OEM_5, "\\"},
    {win::VK_OEM_7, "'"},
    {7, "Key 7"},
    {0, ""},
    {256, ""},
    {-1, ""},
});

TEST(VirtualKeyName, NamesKeysAsAHotKeyControlShowsThem)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.vk);
        // Qt treats a null and an empty string as equal, so the rows with "" accept either.
        EXPECT_EQ(platform::VirtualKeyName(c.vk), QString::fromUtf8(c.name));
    }
}

// Two codes with one name could not be told apart by a player. This covers the sided codes too:
// VK_LSHIFT needs another name than the "Shift" of VK_SHIFT, even though key events never give it.
TEST(VirtualKeyName, EveryCodeHasANameOfItsOwn)
{
    std::set<QString> seen;
    for (int vk = 1; vk < 0x100; ++vk) {
        const QString name = platform::VirtualKeyName(vk);
        SCOPED_TRACE(name.toStdString());
        // Ends the test at the first code without a name; going on, a second empty name would also
        // be reported as a duplicate.
        ASSERT_FALSE(name.isEmpty()) << vk;
        // The insertion fails if an earlier code took the name. The message gives the later code,
        // and the trace the name they share.
        EXPECT_TRUE(seen.insert(name).second) << vk;
    }
}

// Rows expecting 0 are skipped, having no key to name. An empty name would pass here;
// EveryCodeHasANameOfItsOwn is what rules that out.
template <std::size_t Count> void ExpectRealNames(const std::array<KeyCase, Count>& cases)
{
    for (const KeyCase& c : cases) {
        if (c.expected != 0) {
            EXPECT_FALSE(platform::VirtualKeyName(c.expected).startsWith(u"Key ")) << c.what;
        }
    }
}

// A key a player can press gets a real name, not the "Key N" of an unnamed code.
TEST(VirtualKeyName, EveryKeyWeMapHasARealName)
{
    // The Windows table adds no code that goes unchecked: its codes also occur in kQtKeyCases,
    // except VK_NUMPAD3, which kNameCases names.
    ExpectRealNames(kQtKeyCases);
    ExpectRealNames(kKeysymCases);
}

struct ModifierCase {
    Qt::KeyboardModifiers modifiers;
    int flags;
};

// HOTKEYF_EXT is expected in no row: it depends on which key was pressed, not on the modifiers
// held, and so is tried through HotKeyFromEvent below.
constexpr auto kModifierCases = std::to_array<ModifierCase>({
    {kNone, 0},
    {kShift, win::HOTKEYF_SHIFT},
    {kCtrl, win::HOTKEYF_CONTROL},
    {Qt::AltModifier, win::HOTKEYF_ALT},
    {kShift | kCtrl | Qt::AltModifier,
        win::HOTKEYF_SHIFT | win::HOTKEYF_CONTROL | win::HOTKEYF_ALT},
    // Neither the Windows key nor the keypad is a hot-key modifier.
    {Qt::MetaModifier, 0},
    {kKeypad, 0},
    {kCtrl | kKeypad, win::HOTKEYF_CONTROL},
});

TEST(HotKeyModifiersFromQt, GivesTheWindowsHotKeyFlags)
{
    // Pins the bits themselves, as kHotKeyCases writes some of them as plain numbers: 0x0141 for
    // Shift+A, and 0x07 for all three modifiers.
    EXPECT_EQ(win::HOTKEYF_SHIFT, 0x01);
    EXPECT_EQ(win::HOTKEYF_CONTROL, 0x02);
    EXPECT_EQ(win::HOTKEYF_ALT, 0x04);
    EXPECT_EQ(win::HOTKEYF_EXT, 0x08);
    for (const ModifierCase& c : kModifierCases) {
        EXPECT_EQ(platform::HotKeyModifiersFromQt(c.modifiers), c.flags) << c.modifiers.toInt();
    }
}

struct HotKeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The virtual-key code in the low byte and the HOTKEYF flags in the byte above: Shift+A is
    // 0x01 << 8 | 0x41 = 0x0141.
    int hotKey;
    const char* name;
};

// The shift binds tighter than |, so only the flags move up: Ctrl+Left is 0x25 | 0x0a << 8 =
// 0x0a25. The keypad flag works in opposite ways: Left without it is extended and Home with it is
// not, yet Enter is extended only with it. The extended flag never shows in a name, and names put
// Ctrl before Shift whatever the order of the bits. A key with no code leaves its modifiers alone
// in the value, and a name ending in "+ ".
constexpr auto kHotKeyCases = std::to_array<HotKeyCase>({
    {"Shift+A keeps the A key in the low byte", Qt::Key_A, kShift, 0x0141, "Shift + A"},
    {"R", Qt::Key_R, kNone, 82, "R"},
    {"the grey Left is an extended key", Qt::Key_Left, kCtrl,
        win::VK_LEFT | (win::HOTKEYF_CONTROL | win::HOTKEYF_EXT) << 8, "Ctrl + Left"},
    {"the keypad's Home is not", Qt::Key_Home, kKeypad, win::VK_HOME, "Home"},
    {"the keypad's Enter is", Qt::Key_Enter, kKeypad, win::VK_RETURN | win::HOTKEYF_EXT << 8,
        "Enter"},
    {"the main Enter is not", Qt::Key_Return, kNone, win::VK_RETURN, "Enter"},
    {"all three modifiers", Qt::Key_F5, kShift | kCtrl | Qt::AltModifier, win::VK_F5 | 0x07 << 8,
        "Ctrl + Shift + Alt + F5"},
    {"a key with no code", Qt::Key_VolumeUp, kCtrl, win::HOTKEYF_CONTROL << 8, "Ctrl + "},
});

TEST(HotKeyFromEvent, HoldsTheCodeAndTheFlagsAsAHotKeyControlDoes)
{
    for (const HotKeyCase& c : kHotKeyCases) {
        SCOPED_TRACE(c.what);
        // Made without a native key, so the code comes from Qt's key and modifiers alone.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        const int hotKey = platform::HotKeyFromEvent(event);
        EXPECT_EQ(hotKey, c.hotKey);
        // Names the value just computed, not the expected one, so a wrong value may fail both
        // checks.
        EXPECT_EQ(platform::HotKeyName(hotKey), QString::fromUtf8(c.name));
    }
    // No key and no modifiers: the name is empty, without a stray plus sign.
    EXPECT_EQ(platform::HotKeyName(0), QString());
}

} // namespace
