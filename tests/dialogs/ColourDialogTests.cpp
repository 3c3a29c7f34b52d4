// The framework's colour dialog, driven as a player drives it: its basic and custom swatches,
// the part that unfolds, its fields, its keys, its layout in dialog units, and what a screen
// reader learns of it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "QtPrinters.h"
#include "platform/qt/ColorDialog.h"
#include "platform/qt/DialogUnits.h"
#include "window/zaptile3View.h"

namespace {

using namespace dialog_testing;
using platform::CColorDialog;
namespace ids = platform::color_dialog;

constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);

struct Rgb {
    int r, g, b;
    win::COLORREF Ref() const
    {
        return win::RGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b));
    }
};

// The 48 basic colours as the player sees them, row by row from the top left.
constexpr std::array<Rgb, 48> kExpectedBasic{{
    {255, 128, 128}, {255, 255, 128}, {128, 255, 128}, {0, 255, 128}, //
    {128, 255, 255}, {0, 128, 255}, {255, 128, 192}, {255, 128, 255}, //
    {255, 0, 0}, {255, 255, 0}, {128, 255, 0}, {0, 255, 64},          //
    {0, 255, 255}, {0, 128, 192}, {128, 128, 192}, {255, 0, 255},     //
    {128, 64, 64}, {255, 128, 64}, {0, 255, 0}, {0, 128, 128},        //
    {0, 64, 128}, {128, 128, 255}, {128, 0, 64}, {255, 0, 128},       //
    {128, 0, 0}, {255, 128, 0}, {0, 128, 0}, {0, 128, 64},            //
    {0, 0, 255}, {0, 0, 160}, {128, 0, 128}, {128, 0, 255},           //
    {64, 0, 0}, {128, 64, 0}, {0, 64, 0}, {0, 64, 64},                //
    {0, 0, 128}, {0, 0, 64}, {64, 0, 64}, {64, 0, 128},               //
    {0, 0, 0}, {128, 128, 0}, {128, 128, 64}, {128, 128, 128},        //
    {64, 128, 128}, {192, 192, 192}, {64, 0, 64}, {255, 255, 255},    //
}};

QColor ToQ(win::COLORREF c)
{
    return QColor(win::GetRValue(c), win::GetGValue(c), win::GetBValue(c));
}

int Value(const CColorDialog& dialog, int field) { return dialog.Field(field)->text().toInt(); }

struct Fields {
    int hue, sat, lum, red, green, blue;
    friend bool operator==(const Fields&, const Fields&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Fields& f)
    {
        return os << "H" << f.hue << " S" << f.sat << " L" << f.lum << " R" << f.red << " G"
                  << f.green << " B" << f.blue;
    }
};

Fields ReadFields(const CColorDialog& dialog)
{
    return {Value(dialog, ids::kHue), Value(dialog, ids::kSat), Value(dialog, ids::kLum),
        Value(dialog, ids::kRed), Value(dialog, ids::kGreen), Value(dialog, ids::kBlue)};
}

// Every test starts with the custom colours of a fresh run, and leaves them so.
class ColourDialogTest : public ::testing::Test {
protected:
    ColourDialogTest() { CColorDialog::GetSavedCustomColors().fill(kWhite); }
    ~ColourDialogTest() override { CColorDialog::GetSavedCustomColors().fill(kWhite); }

    // Shows the dialog modeless and waits until it has the keyboard.
    static void Open(CColorDialog& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    static std::vector<int> Checked(const CColorDialog& dialog, bool custom = false)
    {
        std::vector<int> checked;
        const int count = custom ? ids::kCustomCount : 48;
        for (int i = 0; i < count; ++i) {
            if ((custom ? dialog.CustomSwatch(i) : dialog.BasicSwatch(i))->isChecked()) {
                checked.push_back(i);
            }
        }
        return checked;
    }
};

TEST_F(ColourDialogTest, BasicColoursAreTheStandardFortyEightRowByRow)
{
    CColorDialog dialog;
    Open(dialog);
    for (std::size_t i = 0; i < kExpectedBasic.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ids::kBasicColors[i], kExpectedBasic[i].Ref());
    }
    // Row by row on screen too: each swatch right of the one before it in its row, each row
    // below the one before.
    for (int i = 1; i < 48; ++i) {
        const QRect before = dialog.BasicSwatch(i - 1)->geometry();
        const QRect here = dialog.BasicSwatch(i)->geometry();
        if (i % 8 == 0) {
            EXPECT_GT(here.top(), before.top()) << i;
            EXPECT_EQ(here.left(), dialog.BasicSwatch(0)->geometry().left()) << i;
        } else {
            EXPECT_EQ(here.top(), before.top()) << i;
            EXPECT_GT(here.left(), before.left()) << i;
        }
    }
}

TEST_F(ColourDialogTest, OpensOnTheInitialColourAndSelectsItsSwatch)
{
    CColorDialog::GetSavedCustomColors()[3] = win::RGB(1, 2, 3);
    struct Case {
        win::COLORREF initial;
        std::vector<int> basic;
        std::vector<int> custom;
    };
    const std::vector<Case> cases{
        {win::RGB(0, 0, 0), {40}, {}},
        {win::RGB(255, 0, 0), {8}, {}},
        {win::RGB(255, 255, 255), {47}, {}},
        // Twice in the grid: the first is taken.
        {win::RGB(64, 0, 64), {38}, {}},
        {win::RGB(1, 2, 3), {}, {3}},
        {win::RGB(12, 34, 56), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        CColorDialog dialog(c.initial);
        Open(dialog);
        EXPECT_EQ(dialog.GetColor(), c.initial);
        EXPECT_EQ(Checked(dialog), c.basic);
        EXPECT_EQ(Checked(dialog, true), c.custom);
        // The keyboard starts on the selected basic colour, or on the first.
        EXPECT_EQ(
            QApplication::focusWidget(), dialog.BasicSwatch(c.basic.empty() ? 0 : c.basic[0]));
        EXPECT_FALSE(dialog.IsUnfolded());
    }
}

// The ways a player ends the dialog and what the game gets back.
TEST_F(ColourDialogTest, AClickedSwatchIsWhatConfirmingReturnsAndCancelReturnsNothing)
{
    struct Case {
        Finish finish;
        bool custom;
        std::optional<win::COLORREF> expected;
    };
    CColorDialog::GetSavedCustomColors()[9] = win::RGB(10, 20, 30);
    const std::vector<Case> cases{
        {Finish::Ok, false, win::RGB(255, 128, 0)},
        {Finish::Enter, false, win::RGB(255, 128, 0)},
        {Finish::Ok, true, win::RGB(10, 20, 30)},
        {Finish::Cancel, false, std::nullopt},
        {Finish::Escape, true, std::nullopt},
    };
    QWidget owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.finish));
        WhenShown<CColorDialog> drive([&](CColorDialog& dialog) {
            // Fourth row, second column; second row of the custom colours, second column.
            Click(c.custom ? dialog.CustomSwatch(9) : dialog.BasicSwatch(25));
            Close(dialog, c.finish, 0);
        });
        EXPECT_EQ(ChooseColorDialog(win::RGB(0, 0, 255), &owner), c.expected);
        ASSERT_TRUE(drive.Ran());
    }
}

TEST_F(ColourDialogTest, ClickingASwatchMovesTheSelectionBetweenTheGrids)
{
    CColorDialog dialog(win::RGB(0, 0, 0));
    Open(dialog);
    Click(dialog.BasicSwatch(5));
    EXPECT_EQ(Checked(dialog), std::vector<int>{5});
    EXPECT_EQ(dialog.GetColor(), win::RGB(0, 128, 255));
    Click(dialog.CustomSwatch(2));
    EXPECT_EQ(Checked(dialog), std::vector<int>{});
    EXPECT_EQ(Checked(dialog, true), std::vector<int>{2});
    EXPECT_EQ(dialog.GetColor(), kWhite);
    // Clicking the selected swatch again keeps it selected.
    Click(dialog.CustomSwatch(2));
    EXPECT_EQ(Checked(dialog, true), std::vector<int>{2});
}

TEST_F(ColourDialogTest, TheUnfoldButtonShowsTheMixingPartAndDisablesItself)
{
    CColorDialog dialog(win::RGB(255, 0, 0));
    Open(dialog);
    const platform::DialogBaseUnits units = dialog.BaseUnits();
    EXPECT_EQ(dialog.size(), QSize(units.X(150), units.Y(184)));
    for (QWidget* part : {dialog.Spectrum(), dialog.LumBar(), dialog.Preview(),
             static_cast<QWidget*>(dialog.Field(ids::kHue)), dialog.Control(ids::kAdd)}) {
        EXPECT_FALSE(part->isVisible());
    }

    Click(dialog.Control(ids::kMix));
    EXPECT_TRUE(dialog.IsUnfolded());
    EXPECT_FALSE(dialog.Control(ids::kMix)->isEnabled());
    EXPECT_EQ(dialog.size(), QSize(units.X(306), units.Y(184)));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    for (const int id : {ids::kHue, ids::kSat, ids::kLum, ids::kRed, ids::kGreen, ids::kBlue,
             ids::kAdd, ids::kHueLabel, ids::kBlueLabel, ids::kSolidLeft, ids::kSolidRight}) {
        EXPECT_TRUE(dialog.Control(id)->isVisible()) << id;
    }
    for (QWidget* part : {dialog.Spectrum(), dialog.LumBar(), dialog.Preview()}) {
        EXPECT_TRUE(part->isVisible());
        // Inside the dialog, clear of the basic colours.
        EXPECT_TRUE(dialog.rect().contains(part->geometry()));
        EXPECT_GT(part->geometry().left(), dialog.BasicGrid()->geometry().right());
    }
    EXPECT_EQ(QApplication::focusWidget(), dialog.Field(ids::kHue));
    EXPECT_EQ(ReadFields(dialog), (Fields{0, 240, 120, 255, 0, 0}));
    // Each label on one line within its box, its text clear of what stands right of it (a
    // Chinese label is wider than the letters such a template was first drawn for).
    const auto textSpan = [&](int labelId) {
        auto* label = static_cast<QLabel*>(dialog.Control(labelId));
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text().remove('&'));
        EXPECT_LE(width, label->width()) << label->text().toStdString();
        const int left = label->alignment() & Qt::AlignRight ? label->geometry().right() + 1 - width
                                                             : label->x();
        return std::pair{left, left + width};
    };
    const std::vector<std::pair<int, int>> besideFields{{ids::kHueLabel, ids::kHue},
        {ids::kSatLabel, ids::kSat}, {ids::kLumLabel, ids::kLum}, {ids::kRedLabel, ids::kRed},
        {ids::kGreenLabel, ids::kGreen}, {ids::kBlueLabel, ids::kBlue}};
    for (const auto& [labelId, fieldId] : besideFields) {
        EXPECT_LE(textSpan(labelId).second, dialog.Control(fieldId)->x()) << labelId;
        EXPECT_GT(textSpan(labelId).first, dialog.Preview()->geometry().right()) << labelId;
    }
    EXPECT_LE(textSpan(ids::kSolidLeft).second, textSpan(ids::kSolidRight).first + 1);
    EXPECT_LT(textSpan(ids::kSolidRight).second, textSpan(ids::kLumLabel).first);

    // Alt+D unfolds too (a button's mnemonic clicks it a moment later, as a click looks).
    CColorDialog second;
    Open(second);
    Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.IsUnfolded(); }, 5000));
}

// Hue, saturation and luminance on the 0..240 scale (hue in degrees × 2/3), as a colour
// picked shows them.
TEST_F(ColourDialogTest, TheFieldsFollowTheChosenColour)
{
    struct Case {
        int swatch;
        Fields fields;
    };
    const std::vector<Case> cases{
        {8, {0, 240, 120, 255, 0, 0}},
        {5, {140, 240, 120, 0, 128, 255}},
        {11, {90, 240, 120, 0, 255, 64}},
        {0, {0, 240, 180, 255, 128, 128}},
        // Greys have no hue: they show 160.
        {47, {160, 0, 240, 255, 255, 255}},
        {40, {160, 0, 0, 0, 0, 0}},
        {43, {160, 0, 120, 128, 128, 128}},
    };
    CColorDialog dialog(win::RGB(1, 2, 3));
    Open(dialog);
    Click(dialog.Control(ids::kMix));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swatch);
        Click(dialog.BasicSwatch(c.swatch));
        EXPECT_EQ(ReadFields(dialog), c.fields);
        const QPoint mark = dialog.SpectrumPoint(c.fields.hue, c.fields.sat);
        EXPECT_TRUE(dialog.Spectrum()->rect().contains(mark));
    }
}

TEST_F(ColourDialogTest, TypingInTheFieldsMakesTheColour)
{
    struct Case {
        std::vector<std::pair<int, std::string>> typed;
        win::COLORREF expected;
        Fields shown;
    };
    const std::vector<Case> cases{
        // Navy: blue (240 degrees) at a quarter of the luminance.
        {{{ids::kRed, "0"}, {ids::kGreen, "0"}, {ids::kBlue, "128"}}, win::RGB(0, 0, 128),
            {160, 240, 60, 0, 0, 128}},
        // Green at full saturation and half luminance.
        {{{ids::kHue, "80"}, {ids::kSat, "240"}, {ids::kLum, "120"}}, win::RGB(0, 255, 0),
            {80, 240, 120, 0, 255, 0}},
        // Dark red: a quarter of the luminance.
        {{{ids::kHue, "0"}, {ids::kSat, "240"}, {ids::kLum, "60"}}, win::RGB(128, 0, 0),
            {0, 240, 60, 128, 0, 0}},
        // A grey keeps the hue typed.
        {{{ids::kSat, "0"}, {ids::kHue, "20"}, {ids::kLum, "240"}}, kWhite,
            {20, 0, 240, 255, 255, 255}},
        // Too large: the field takes its largest value.
        {{{ids::kRed, "999"}, {ids::kGreen, "0"}, {ids::kBlue, "0"}}, win::RGB(255, 0, 0),
            {0, 240, 120, 255, 0, 0}},
        {{{ids::kSat, "240"}, {ids::kLum, "120"}, {ids::kHue, "300"}}, win::RGB(255, 0, 6),
            {239, 240, 120, 255, 0, 6}},
    };
    for (const Case& c : cases) {
        CColorDialog dialog(win::RGB(1, 2, 3));
        Open(dialog);
        Click(dialog.Control(ids::kMix));
        for (const auto& [field, text] : c.typed) {
            Retype(dialog.Field(field), text);
        }
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(dialog.GetColor(), c.expected);
        EXPECT_EQ(ReadFields(dialog), c.shown);
        // Nothing in the grids is selected for a mixed colour.
        EXPECT_EQ(Checked(dialog), std::vector<int>{});
        Press(Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetColor(), c.expected);
    }
}

TEST_F(ColourDialogTest, TheSpectrumAndTheLuminanceBarPickWhereClicked)
{
    CColorDialog dialog(win::RGB(255, 0, 0));
    Open(dialog);
    Click(dialog.Control(ids::kMix));
    QWidget* spectrum = dialog.Spectrum();
    const QRect inside = spectrum->rect().adjusted(2, 2, -2, -2);

    // Bottom left: no saturation, so the grey of the luminance.
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, inside.bottomLeft());
    EXPECT_EQ(ReadFields(dialog), (Fields{0, 0, 120, 128, 128, 128}));
    // Top right: the last hue, fully saturated.
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, inside.topRight());
    EXPECT_EQ(Value(dialog, ids::kHue), 239);
    EXPECT_EQ(Value(dialog, ids::kSat), 240);
    // A hue and saturation in between land within a step of where they are drawn.
    for (const auto& [hue, sat] : {std::pair{140, 240}, std::pair{40, 120}, std::pair{200, 30}}) {
        QTest::mouseClick(spectrum, Qt::LeftButton, {}, dialog.SpectrumPoint(hue, sat));
        EXPECT_NEAR(Value(dialog, ids::kHue), hue, 1);
        EXPECT_NEAR(Value(dialog, ids::kSat), sat, 2);
    }
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, inside.topLeft());
    EXPECT_EQ(ReadFields(dialog), (Fields{0, 240, 120, 255, 0, 0}));

    // The luminance bar: its top is white, its bottom black, its middle the pure colour.
    QWidget* bar = dialog.LumBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, dialog.LumBarY(240)));
    EXPECT_EQ(dialog.GetColor(), kWhite);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, dialog.LumBarY(0)));
    EXPECT_EQ(dialog.GetColor(), win::RGB(0, 0, 0));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(3, dialog.LumBarY(120)));
    EXPECT_NEAR(Value(dialog, ids::kLum), 120, 1);
    EXPECT_NEAR(win::GetRValue(dialog.GetColor()), 255, 3);
    // The hue and saturation picked stay while the luminance runs to white, black and back.
    EXPECT_EQ(Value(dialog, ids::kHue), 0);
    EXPECT_EQ(Value(dialog, ids::kSat), 240);
}

TEST_F(ColourDialogTest, AddedCustomColoursFillTheRowAndOutliveTheDialog)
{
    {
        CColorDialog dialog;
        Open(dialog);
        Click(dialog.Control(ids::kMix));
        Click(dialog.BasicSwatch(8));
        Click(dialog.Control(ids::kAdd));
        Retype(dialog.Field(ids::kRed), "12");
        Click(dialog.Control(ids::kAdd));
        EXPECT_EQ(dialog.CustomSwatch(0)->accessibleName(), Text("红 255，绿 0，蓝 0"));
        EXPECT_EQ(dialog.CustomSwatch(1)->accessibleName(), Text("红 12，绿 0，蓝 0"));
        EXPECT_EQ(dialog.CustomSwatch(2)->accessibleName(), Text("红 255，绿 255，蓝 255"));
        Click(dialog.Control(IDCANCEL));
    }
    const std::array<win::COLORREF, 16>& saved = CColorDialog::GetSavedCustomColors();
    EXPECT_EQ(saved[0], win::RGB(255, 0, 0));
    EXPECT_EQ(saved[1], win::RGB(12, 0, 0));
    EXPECT_EQ(saved[2], kWhite);

    // The next dialog shows them, and a custom colour clicked is the one returned.
    WhenShown<CColorDialog> drive([](CColorDialog& dialog) {
        const QImage picture = dialog.grab().toImage();
        const QPoint centre = dialog.CustomSwatch(1)->geometry().center()
            + dialog.CustomGrid()->geometry().topLeft();
        EXPECT_EQ(picture.pixelColor(centre), QColor(12, 0, 0));
        Click(dialog.CustomSwatch(1));
        Click(dialog.Control(IDOK));
    });
    QWidget owner;
    EXPECT_EQ(ChooseColorDialog(0, &owner), std::optional<win::COLORREF>(win::RGB(12, 0, 0)));
    ASSERT_TRUE(drive.Ran());

    // A swatch clicked is where the next colour goes.
    CColorDialog third(win::RGB(0, 0, 255));
    Open(third);
    Click(third.CustomSwatch(10));
    Click(third.BasicSwatch(28));
    Click(third.Control(ids::kMix));
    Click(third.Control(ids::kAdd));
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[10], win::RGB(0, 0, 255));
}

TEST_F(ColourDialogTest, TheArrowsMoveThroughAGridAndChooseAsTheyGo)
{
    struct Step {
        Qt::Key key;
        int to;
    };
    // From black, bottom left (40).
    const std::vector<Step> steps{
        {Qt::Key_Right, 41},
        {Qt::Key_Up, 33},
        {Qt::Key_Left, 32},
        // Left from a row's first runs on to the end of the row above.
        {Qt::Key_Left, 31},
        {Qt::Key_Right, 32},
        {Qt::Key_Down, 40},
        // Down from the bottom row wraps to the top of the column.
        {Qt::Key_Down, 0},
        // Left from the first runs on to the last, and Right back again.
        {Qt::Key_Left, 47},
        {Qt::Key_Right, 0},
        {Qt::Key_Up, 40},
        {Qt::Key_Right, 41},
    };
    CColorDialog dialog(win::RGB(0, 0, 0));
    Open(dialog);
    ASSERT_EQ(QApplication::focusWidget(), dialog.BasicSwatch(40));
    for (const Step& step : steps) {
        Press(step.key);
        SCOPED_TRACE(step.to);
        EXPECT_EQ(QApplication::focusWidget(), dialog.BasicSwatch(step.to));
        EXPECT_EQ(Checked(dialog), std::vector<int>{step.to});
        EXPECT_EQ(dialog.GetColor(), kExpectedBasic[static_cast<std::size_t>(step.to)].Ref());
    }

    // Tab: the basic grid, the custom grid, then the buttons; Alt+B and Alt+C go back.
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.CustomSwatch(0));
    Press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), dialog.CustomSwatch(1));
    EXPECT_EQ(Checked(dialog), std::vector<int>{});
    EXPECT_EQ(Checked(dialog, true), std::vector<int>{1});
    for (const int id : {ids::kMix, static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Control(id)) << id;
    }
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.BasicSwatch(41));
    Press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.CustomSwatch(1));
    Press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.BasicSwatch(41));
    Press(Qt::Key_Tab);
    Press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.BasicSwatch(41));

    // Space chooses the swatch under the keyboard; Enter confirms what was chosen.
    Press(Qt::Key_C, Qt::AltModifier);
    Press(Qt::Key_Space);
    EXPECT_EQ(Checked(dialog, true), std::vector<int>{1});
    Press(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetColor(), kWhite);
}

TEST_F(ColourDialogTest, TheFieldsTakeTheirMnemonics)
{
    CColorDialog dialog(win::RGB(0, 0, 0));
    Open(dialog);
    Press(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.IsUnfolded(); }, 5000));
    const std::vector<std::pair<Qt::Key, int>> mnemonics{{Qt::Key_E, ids::kHue},
        {Qt::Key_S, ids::kSat}, {Qt::Key_L, ids::kLum}, {Qt::Key_R, ids::kRed},
        {Qt::Key_G, ids::kGreen}, {Qt::Key_U, ids::kBlue}};
    for (const auto& [key, field] : mnemonics) {
        Press(key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Field(field)) << field;
    }
    Press(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return CColorDialog::GetSavedCustomColors()[0] == win::RGB(0, 0, 0); }, 5000));
    Press(Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A screen reader finds every swatch by its colour, the grids and fields by their labels.
TEST_F(ColourDialogTest, AScreenReaderNamesTheSwatchesAndTheLabelledControls)
{
    CColorDialog dialog(win::RGB(255, 0, 0));
    Open(dialog);
    Click(dialog.Control(ids::kMix));
    QAccessibleInterface* red = QAccessible::queryAccessibleInterface(dialog.BasicSwatch(8));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->text(QAccessible::Name), Text("红 255，绿 0，蓝 0"));
    EXPECT_TRUE(red->state().checkable);
    EXPECT_TRUE(red->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(dialog.BasicSwatch(9))->state().checked);
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(dialog.CustomSwatch(15))->text(QAccessible::Name),
        Text("红 255，绿 255，蓝 255"));

    const std::vector<std::pair<QWidget*, int>> labelled{{dialog.BasicGrid(), ids::kBasicLabel},
        {dialog.CustomGrid(), ids::kCustomLabel}, {dialog.Field(ids::kHue), ids::kHueLabel},
        {dialog.Field(ids::kSat), ids::kSatLabel}, {dialog.Field(ids::kLum), ids::kLumLabel},
        {dialog.Field(ids::kRed), ids::kRedLabel}, {dialog.Field(ids::kGreen), ids::kGreenLabel},
        {dialog.Field(ids::kBlue), ids::kBlueLabel}};
    const std::vector<QString> names{Text("基本颜色"), Text("自定义颜色"), Text("色调"),
        Text("饱和度"), Text("亮度"), Text("红"), Text("绿"), Text("蓝")};
    for (std::size_t i = 0; i < labelled.size(); ++i) {
        const auto [control, labelId] = labelled[i];
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), names[i]);
        const auto relations = face->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1) << names[i].toStdString();
        EXPECT_EQ(relations[0].first->object(), dialog.Control(labelId));
    }
}

// The folded dialog laid out from its dialog units: where its labels, grids and buttons are
// in pixels, and what a picture of it shows there.
TEST_F(ColourDialogTest, TheFoldedLayoutIsTheTemplateInDialogUnits)
{
    CColorDialog dialog(win::RGB(0, 0, 0));
    Open(dialog);
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(QFontMetrics(dialog.font()));
    EXPECT_EQ(units, dialog.BaseUnits());
    if (QFontDatabase::hasFamily(QStringLiteral("AR PL UMing CN"))) {
        // The 6 by 12 pixel cell of the 9-point Song face.
        EXPECT_EQ(units, (platform::DialogBaseUnits{6, 12}));
        EXPECT_EQ(dialog.size(), QSize(225, 276));
    }
    struct Place {
        QWidget* widget;
        int x, y, cx, cy;
    };
    const std::vector<Place> places{
        {dialog.Control(ids::kBasicLabel), 4, 4, 140, 9},
        {dialog.BasicGrid(), 4, 14, 140, 86},
        {dialog.Control(ids::kCustomLabel), 4, 106, 140, 9},
        {dialog.CustomGrid(), 4, 116, 140, 28},
        {dialog.Control(ids::kMix), 4, 150, 140, 14},
        {dialog.Control(IDOK), 4, 166, 44, 14},
        {dialog.Control(IDCANCEL), 52, 166, 44, 14},
    };
    for (const Place& place : places) {
        EXPECT_EQ(place.widget->geometry(), units.Map(place.x, place.y, place.cx, place.cy))
            << place.x << "," << place.y;
        EXPECT_TRUE(place.widget->isVisible());
    }
    // The labels' text fits on its one line.
    for (const int id : {ids::kBasicLabel, ids::kCustomLabel}) {
        auto* label = static_cast<QLabel*>(dialog.Control(id));
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_GE(label->height(), QFontMetrics(label->font()).height());
    }
    EXPECT_EQ(static_cast<QPushButton*>(dialog.Control(IDOK))->text(), Text("确定"));
    EXPECT_EQ(static_cast<QPushButton*>(dialog.Control(IDCANCEL))->text(), Text("取消"));
    EXPECT_TRUE(static_cast<QPushButton*>(dialog.Control(IDOK))->isDefault());

    // Each swatch is an eighth of its grid across and a sixth (or a half) down, and shows its
    // colour in its middle, with the dialog's face between the swatches.
    const QImage picture = dialog.grab().toImage();
    const QColor face = dialog.palette().color(QPalette::Window);
    const auto check = [&](QWidget* grid, int rows, int index, const QColor& colour) {
        const QRect box = grid->geometry();
        const int column = index % 8;
        const int row = index / 8;
        const QRect cell(box.left() + column * box.width() / 8,
            box.top() + row * box.height() / rows, box.width() / 8, box.height() / rows);
        EXPECT_EQ(picture.pixelColor(cell.center()), colour) << index;
        EXPECT_EQ(picture.pixelColor(cell.left() + 2, cell.center().y()), face) << index;
    };
    for (int i = 0; i < 48; ++i) {
        check(dialog.BasicGrid(), 6, i, ToQ(kExpectedBasic[static_cast<std::size_t>(i)].Ref()));
    }
    for (int i = 0; i < 16; ++i) {
        check(dialog.CustomGrid(), 2, i, Qt::white);
    }
    // Nothing is drawn right of the buttons' column but the dialog's face.
    const int margin = units.X(144) + 2;
    for (int y = 0; y < picture.height(); y += 7) {
        EXPECT_EQ(picture.pixelColor(margin, y), face) << y;
    }
}

TEST_F(ColourDialogTest, TheFrameIsFixedWithoutMinimiseOrMaximise)
{
    CColorDialog dialog;
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

} // namespace
