// Dialogs built from the game's templates: what each control becomes, where it lands, the
// tab order, the pictures and the hot-key hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/qt/DialogTemplate.h"
#include "res/DialogTemplates.h"

namespace {

using Kind = platform::ControlTemplate::Kind;
using platform::TemplateDialog;

// Builds dialogs from six resource templates and compares the resulting widgets with the template
// data they came from. The tests rely on Controls() keeping template order, so an index into the
// template's controls also finds the widget, while Control(id) finds it by resource id. Expected
// geometry is worked out from the dialog's own base units, because these follow the font in use.
// Pictures and hot-key fields come through callbacks in DialogResources, which the tests replace
// with recorders. The last tests build no dialog and check the template tables themselves.
constexpr std::array<const platform::DialogTemplate*, 6> kTemplates{&res::kAboutBox,
    &res::kSpeedSet, &res::kKeySet, &res::kSoundSet, &res::kScoreName, &res::kScores};

// Labels the trace in loops over several templates, so that a failure says which dialog it belongs
// to.
std::string Name(const platform::DialogTemplate& dialog)
{
    return "dialog " + std::to_string(dialog.id);
}

// Passes the length explicitly because a string_view need not end in a null byte.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// qobject_cast also accepts subclasses, so a control may be a specialised widget and still count
// as its kind. QCheckBox and QPushButton are siblings in Qt, so neither passes for the other.
bool IsWidgetOfKind(const QWidget* widget, Kind kind)
{
    switch (kind) {
    case Kind::DefPushButton:
    case Kind::PushButton:
        return qobject_cast<const QPushButton*>(widget) != nullptr;
    case Kind::Edit:
    case Kind::HotKey: // the read-only stand-in until a real control is supplied
        return qobject_cast<const QLineEdit*>(widget) != nullptr;
    case Kind::Static:
    case Kind::Icon:
    case Kind::Bitmap:
        return qobject_cast<const QLabel*>(widget) != nullptr;
    case Kind::GroupBox:
        return qobject_cast<const QGroupBox*>(widget) != nullptr;
    case Kind::CheckBox:
        return qobject_cast<const QCheckBox*>(widget) != nullptr;
    case Kind::ListView:
        return qobject_cast<const QTreeWidget*>(widget) != nullptr;
    }
    // Reached only by a value outside the cases above. Without a default label the compiler can
    // still warn when a new Kind is not handled.
    return false;
}

TEST(TemplateDialog, BuildsEveryControlWhereItsTemplatePutsIt)
{
    for (const platform::DialogTemplate* dialogTemplate : kTemplates) {
        SCOPED_TRACE(Name(*dialogTemplate));
        TemplateDialog dialog(*dialogTemplate);
        const platform::DialogBaseUnits units = dialog.BaseUnits();
        // Base units of zero would shrink the expected rectangles to nothing and make the
        // comparisons below meaningless, so the test stops here.
        ASSERT_GT(units.cx, 0);
        ASSERT_GT(units.cy, 0);

        EXPECT_EQ(dialog.windowTitle(), Text(dialogTemplate->caption));
        const QSize size(units.X(dialogTemplate->cx), units.Y(dialogTemplate->cy));
        EXPECT_EQ(dialog.size(), size);
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
        EXPECT_EQ(dialog.minimumSize(), size);
        EXPECT_EQ(dialog.maximumSize(), size);

        // The loop indexes both lists with the same i, so unequal lengths must end the test first.
        ASSERT_EQ(dialog.Controls().size(), dialogTemplate->controls.size());
        for (std::size_t i = 0; i < dialogTemplate->controls.size(); ++i) {
            const platform::ControlTemplate& control = dialogTemplate->controls[i];
            const QWidget* widget = dialog.Controls()[i];
            SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(control.id));
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->parentWidget(), &dialog);
            EXPECT_TRUE(IsWidgetOfKind(widget, control.kind));
            // Width and height are converted on their own, not as the difference of two converted
            // edges. With rounding the two ways can differ by a pixel.
            EXPECT_EQ(widget->geometry(),
                QRect(units.X(control.x), units.Y(control.y), units.X(control.cx),
                    units.Y(control.cy)));
            EXPECT_EQ(widget->font(), dialog.font());
            // A hot-key control has text in its template, but the field that stands in for it
            // stays empty.
            if (control.kind != Kind::HotKey) {
                EXPECT_EQ(platform::WindowText(widget), Text(control.text));
            }
            // Controls that share IDC_STATIC cannot be told apart by id. For the others this also
            // proves the id unique in its dialog, since a repeated id would find the same widget
            // twice.
            if (control.id != IDC_STATIC) {
                EXPECT_EQ(dialog.Control(control.id), widget);
            }
        }
        // An id that no control has must give null.
        EXPECT_EQ(dialog.Control(4242), nullptr);
    }
}

TEST(TemplateDialog, AboutBoxInTheSongStandInHasItsOriginalPixelSize)
{
    TemplateDialog dialog(res::kAboutBox);
    // QFontInfo reports the font really chosen, not the one asked for. The pixel values below hold
    // for this family alone, so any substitute skips the test.
    if (QFontInfo(dialog.font()).family() != QStringLiteral("AR PL UMing CN")) {
        GTEST_SKIP() << "AR PL UMing CN is not installed";
    }
    EXPECT_EQ(dialog.BaseUnits(), (platform::DialogBaseUnits{6, 12}));
    EXPECT_EQ(dialog.size(), QSize(353, 245));
    // A dialog unit is a quarter of the base width across and an eighth of the base height down.
    // With 6 by 12, a button of 50 by 14 units is 50 * 6 / 4 = 75 by 14 * 12 / 8 = 21 pixels.
    EXPECT_EQ(dialog.Control(IDOK)->geometry(), QRect(134, 213, 75, 21));
    EXPECT_EQ(dialog.Controls()[1]->geometry(), QRect(68, 20, 179, 12));
}

TEST(TemplateDialog, OneDefaultButtonAndItIsOk)
{
    for (const platform::DialogTemplate* dialogTemplate : kTemplates) {
        SCOPED_TRACE(Name(*dialogTemplate));
        TemplateDialog dialog(*dialogTemplate);
        // Two null pointers would compare equal on the next line, so null is ruled out first.
        ASSERT_NE(dialog.DefaultButton(), nullptr);
        EXPECT_EQ(dialog.DefaultButton(), dialog.Control(IDOK));
        int defaults = 0;
        // Counts the flag on the buttons themselves, which catches a second default button that
        // DefaultButton() would not reveal.
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            defaults += button->isDefault() ? 1 : 0;
        }
        EXPECT_EQ(defaults, 1);
    }
}

TEST(TemplateDialog, PictureControlsTakeTheSizeOfTheirPicture)
{
    std::vector<int> asked;
    platform::DialogResources resources;
    resources.picture = [&asked](int id) {
        asked.push_back(id);
        // The two sizes differ so that swapped pictures would show up in the geometry checks.
        QPixmap picture(id == IDB_LOGO ? QSize(130, 130) : QSize(32, 32));
        picture.fill(Qt::darkCyan);
        return picture;
    };
    TemplateDialog dialog(res::kAboutBox, nullptr, resources);
    const platform::DialogBaseUnits units = dialog.BaseUnits();

    // One request for each picture control, in template order.
    EXPECT_EQ(asked, (std::vector<int>{IDR_MAINFRAME, IDB_LOGO}));
    const auto* icon = qobject_cast<QLabel*>(dialog.Controls()[0]);
    const auto* logo = qobject_cast<QLabel*>(dialog.Controls()[6]);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(logo, nullptr);
    // The position is scaled from dialog units, but the size is the picture's own in pixels and
    // ignores the template's width and height.
    EXPECT_EQ(icon->geometry(), QRect(units.X(11), units.Y(17), 32, 32));
    EXPECT_EQ(logo->geometry(), QRect(units.X(13), units.Y(43), 130, 130));
    EXPECT_EQ(logo->pixmap().size(), QSize(130, 130));
}

TEST(TemplateDialog, HotKeyControlsComeFromTheSuppliedFactory)
{
    std::vector<int> built;
    platform::DialogResources resources;
    resources.hotKey
        = [&built](const platform::ControlTemplate& control, QWidget* parent) -> QWidget* {
        built.push_back(control.id);
        auto* field = new QCheckBox(parent); // any widget will do as a stand-in
        // Carries the template text out through the widget, to prove later that the factory was
        // given the right control's entry.
        field->setObjectName(Text(control.text));
        return field;
    };
    TemplateDialog dialog(res::kKeySet, nullptr, resources);
    EXPECT_EQ(built, (std::vector<int>{IDC_KEY_LEFT, IDC_KEY_RIGHT, IDC_KEY_ROTATE, IDC_KEY_DOWN}));
    const QWidget* rotate = dialog.Control(IDC_KEY_ROTATE);
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->objectName(), QStringLiteral("HotKey3"));
    // The factory sets no geometry, so this placement is the dialog's work. With base units of 6
    // by 12, x 98 becomes 98 * 6 / 4 = 147 and height 12 becomes 18.
    EXPECT_EQ(rotate->geometry(), dialog.BaseUnits().Map(98, 55, 43, 12));
    // Strong focus means that both Tab and a mouse click reach the field.
    EXPECT_EQ(rotate->focusPolicy(), Qt::StrongFocus);
}

TEST(TemplateDialog, HotKeyStandInIsAnEmptyReadOnlyField)
{
    // No resources are passed, so there is no hot-key factory and the dialog has to supply its own
    // fields.
    TemplateDialog dialog(res::kKeySet);
    for (int id : {IDC_KEY_LEFT, IDC_KEY_RIGHT, IDC_KEY_ROTATE, IDC_KEY_DOWN}) {
        const auto* field = qobject_cast<QLineEdit*>(dialog.Control(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_TRUE(field->isReadOnly()) << id;
        EXPECT_TRUE(field->text().isEmpty()) << id;
    }
}

TEST(TemplateDialog, GroupBoxesStayBehindTheControlsTheyFrame)
{
    TemplateDialog dialog(res::kSpeedSet);
    for (int index : {0, 1, 2, 3}) {
        const QWidget* control = dialog.Controls()[index];
        // childAt returns the topmost child at a point, so a group box stacked above the control
        // would be found in its place.
        EXPECT_EQ(dialog.childAt(control->geometry().center()), control) << index;
    }
}

// A dialog and the ids of its tab stops in the order Tab should visit them; the first is also
// where the focus starts.
struct TabCase {
    const platform::DialogTemplate* dialog;
    std::vector<int> ids;
};

// Opening puts the focus on the first tab stop, and Tab then walks the tab stops in
// template order and comes back round.
TEST(TemplateDialog, TabOrderIsTemplateOrder)
{
    const std::array cases{
        TabCase{&res::kAboutBox, {IDOK}},
        TabCase{&res::kSpeedSet, {IDOK, IDCANCEL, IDC_SPEED}},
        TabCase{&res::kKeySet,
            {IDOK, IDCANCEL, IDC_KEY_DEFAULT, IDC_KEY_LEFT, IDC_KEY_RIGHT, IDC_KEY_ROTATE,
                IDC_KEY_DOWN}},
        TabCase{&res::kSoundSet,
            {IDOK, IDCANCEL, IDC_SOUND_MUTE, IDC_SOUND_DEFAULT, IDC_SOUND_OPER, IDC_SOUND_ADD,
                IDC_SOUND_PASS, IDC_SOUND_OVER, IDC_BROWSE_OPER, IDC_BROWSE_ADD, IDC_BROWSE_PASS,
                IDC_BROWSE_OVER}},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(Name(*c.dialog));
        TemplateDialog dialog(*c.dialog);
        dialog.show();
        dialog.activateWindow();
        // QApplication::focusWidget() is null until the window is active, so the walk cannot begin
        // earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Runs one step past the last stop to see the focus come round. Three stops give steps 0
        // to 3, the last expecting ids[0] again; the about box expects IDOK at both of its steps.
        for (std::size_t step = 0; step <= c.ids.size(); ++step) {
            const int expected = c.ids[step % c.ids.size()];
            EXPECT_EQ(QApplication::focusWidget(), dialog.Control(expected))
                << "step " << step << " expected id " << expected;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
}

// The place of a control in its template and the whole style value expected there.
struct StyleCase {
    std::size_t index;
    std::uint32_t style;
};

TEST(DialogTemplates, AboutBoxCarriesItsStyleBits)
{
    EXPECT_EQ(res::kAboutBox.style, 0x80C800C0u);
    constexpr std::array cases{
        StyleCase{0, 0x50000003},
        StyleCase{1, 0x50020080},
        StyleCase{2, 0x50020000},
        StyleCase{3, 0x50030001},
        StyleCase{4, 0x50020000},
        StyleCase{5, 0x50020000},
        StyleCase{6, 0x5000000E},
    };
    for (const StyleCase& c : cases) {
        EXPECT_EQ(res::kAboutBox.controls[c.index].style, c.style) << "control " << c.index;
    }
}

TEST(DialogTemplates, TextsKeepTheirExactCharacters)
{
    // Full-width parentheses around the range.
    EXPECT_EQ(res::kSpeedSet.controls[3].text,
        "\xe8\xaf\xb7\xe8\xbe\x93\xe5\x85\xa5\xe6\x96\xb0\xe9\x80\x9f\xe5\xba\xa6\xe5\x80\xbc"
        "\xef\xbc\x88"
        "1-20"
        "\xef\xbc\x89");
    // Seven ASCII blanks between the two characters of the first three key labels.
    for (std::size_t index : {3, 4, 5}) {
        // The first character takes three bytes in UTF-8, so the blanks start at byte 3. With 7
        // blanks and another three-byte character the label has 3 + 7 + 3 = 13 bytes.
        const std::string_view label = res::kKeySet.controls[index].text;
        EXPECT_EQ(label.substr(3, 7), "       ") << index;
        EXPECT_EQ(label.size(), 13u) << index;
    }
    // The version line ends in a blank.
    EXPECT_EQ(res::kAboutBox.controls[1].text, "zaptile3.1 ");
    EXPECT_EQ(res::kAboutBox.caption, "关于 zaptile3");
}

TEST(DialogTemplates, FoundByResourceId)
{
    for (const platform::DialogTemplate* dialog : kTemplates) {
        // Compares addresses: the lookup must return the template object itself, not an equal
        // copy.
        EXPECT_EQ(res::FindDialogTemplate(dialog->id), dialog);
    }
    EXPECT_EQ(res::FindDialogTemplate(101), nullptr);
    // Fails to compile if the lookup can no longer run at compile time.
    static_assert(res::FindDialogTemplate(IDD_SPEEDSET) == &res::kSpeedSet);
}

} // namespace
