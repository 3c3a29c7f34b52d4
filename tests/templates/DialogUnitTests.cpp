// Dialog units to pixels, the dialog fonts, and how a field's text is read as an integer.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/qt/DataExchange.h"
#include "platform/qt/DialogTemplate.h"

namespace {

using platform::DialogBaseUnits;
using platform::MulDiv;

struct MulDivCase {
    int number;
    int numerator;
    int denominator;
    int expected;
};

// The product is formed first and rounded once: 13 * 6 = 78, and 78 / 4 = 19.5 becomes 20, while
// -19.5 becomes -20.
TEST(DialogUnits, MulDivRoundsHalfAwayFromZero)
{
    // The signs of the three numbers combine, so three negatives give -20 again. 2000000000 * 3 is
    // 6000000000, which needs a wider type before the division brings it back into range. A zero
    // denominator answers -1.
    constexpr std::array cases{
        MulDivCase{13, 6, 4, 20},   // 19.5
        MulDivCase{43, 12, 8, 65},  // 64.5
        MulDivCase{25, 7, 4, 44},   // 43.75
        MulDivCase{59, 15, 8, 111}, // 110.625
        MulDivCase{11, 6, 4, 17},   // 16.5
        MulDivCase{10, 7, 4, 18},   // 17.5
        MulDivCase{9, 7, 4, 16},    // 15.75
        MulDivCase{7, 7, 4, 12},    // 12.25
        MulDivCase{0, 7, 4, 0},
        MulDivCase{-13, 6, 4, -20}, // -19.5
        MulDivCase{13, -6, 4, -20},
        MulDivCase{13, 6, -4, -20},
        MulDivCase{-13, -6, -4, -20},
        MulDivCase{-9, 7, 4, -16}, // -15.75
        // The product is wider than an int; the result is not.
        MulDivCase{2000000000, 3, 4, 1500000000},
        MulDivCase{5, 1, 0, -1},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

struct MapCase {
    DialogBaseUnits units;
    std::array<int, 4> dialogUnits; // x, y, width, height
    QRect expected;
};

// Horizontal numbers are scaled by cx / 4 and vertical ones by cy / 8: with units 6 by 12, x 89
// gives 133.5 and so 134, y 142 gives 213. In the second row x 45 becomes 68 and width 119 becomes
// 179, which puts the right edge at 247, though 164 converted in one go would give 246.
TEST(DialogUnits, MapConvertsEachNumberOnItsOwn)
{
    // Position and size are rounded separately, so the right edge is not always the
    // rounded right edge.
    const std::array cases{
        MapCase{{6, 12}, {89, 142, 50, 14}, QRect(134, 213, 75, 21)},
        MapCase{{6, 12}, {45, 13, 119, 8}, QRect(68, 20, 179, 12)},
        MapCase{{6, 12}, {0, 0, 235, 163}, QRect(0, 0, 353, 245)},
        MapCase{{7, 15}, {113, 22, 42, 12}, QRect(198, 41, 74, 23)},
        MapCase{{7, 15}, {0, 0, 187, 80}, QRect(0, 0, 327, 150)},
        MapCase{{8, 16}, {36, 59, 50, 14}, QRect(72, 118, 100, 28)},
        MapCase{{8, 16}, {7, 7, 173, 45}, QRect(14, 14, 346, 90)},
    };
    for (const MapCase& c : cases) {
        const auto [x, y, w, h] = c.dialogUnits;
        EXPECT_EQ(c.units.Map(x, y, w, h), c.expected)
            << "units " << c.units.cx << "x" << c.units.cy << ", " << x << "," << y << " " << w
            << "x" << h;
    }
}

TEST(DialogUnits, BaseUnitsAverageTheLettersRoundingHalfUp)
{
    // The metrics are taken for a widget so that they follow the resolution of the device it is
    // shown on.
    QWidget widget;
    const QFont font = platform::DialogFont("宋体", 9);
    const QFontMetrics metrics(font, &widget);
    // The total width of the 52 letters; the horizontal unit is this sum divided by 52 and
    // rounded.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogBaseUnits units = platform::BaseUnitsOf(metrics);
    EXPECT_EQ(units.cy, metrics.height());
    // Rounded to the nearest whole pixel, a half going up.
    EXPECT_LE(std::abs(units.cx * 52 - letters), 26);
    // A difference of 26 is exactly half a pixel per letter. With a sum of 338, which is 6.5 each,
    // 7 gives +26 and passes, while 6 gives -26 and is rejected as a half rounded down.
    EXPECT_NE(units.cx * 52 - letters, -26);

    // The checks above hold for whichever font was found; the exact cell below depends on this one
    // being installed.
    if (QFontInfo(font).family() != QStringLiteral("AR PL UMing CN")) {
        GTEST_SKIP() << "AR PL UMing CN is not installed";
    }
    // The Song stand-in has the cell of the font the about box was laid out in.
    EXPECT_EQ(units, (DialogBaseUnits{6, 12}));
}

// QFontInfo reports the font really chosen, not the one asked for, so a name with no match is
// judged by its replacement.
TEST(DialogFonts, EveryTemplateFontEndsInAnInstalledChineseFont)
{
    constexpr std::array names{"宋体", "System", "MS Sans Serif", "幼圆", "No Such Font"};
    for (const char* name : names) {
        const QFont font = platform::DialogFont(name, 10);
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(
            QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            << name << " became " << family.toStdString();
        // Substitution may change the family but has to keep the requested point size.
        EXPECT_EQ(QFontInfo(font).pointSize(), 10) << name;
    }
}

TEST(DialogFonts, SongFontsPreferMingStyleStandIns)
{
    const QStringList families = platform::DialogFontFamilies("宋体");
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.front(), QStringLiteral("宋体"));
    EXPECT_LT(families.indexOf(QStringLiteral("AR PL UMing CN")),
        families.indexOf(QStringLiteral("WenQuanYi Micro Hei")));
    // The dialog manager's bitmap font has no scalable namesake to look for.
    EXPECT_FALSE(platform::DialogFontFamilies("System").contains(QStringLiteral("System")));
}

struct ParseCase {
    std::string_view text;
    std::optional<int> expected;
};

// Blanks and tabs around the number are allowed, with one optional sign directly before decimal
// digits. A gap inside, a second sign, a hexadecimal prefix or anything left over refuses the
// whole text instead of yielding the part that could be read.
TEST(DialogInt, ParsesWhatAFieldTakesAsAnInteger)
{
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not itself
    // fit an int. One step beyond either limit gives no value rather than a wrapped or clamped
    // one.
    constexpr std::array cases{
        ParseCase{"7", 7}, ParseCase{" 7", 7}, ParseCase{"\t7", 7}, ParseCase{"7 ", 7},
        ParseCase{"  -12\t ", -12}, ParseCase{"+7", 7}, ParseCase{"-3", -3}, ParseCase{"0", 0},
        ParseCase{"-0", 0}, ParseCase{"007", 7}, ParseCase{"2147483647", 2147483647},
        ParseCase{"-2147483648", -2147483647 - 1}, ParseCase{"2147483648", std::nullopt},
        ParseCase{"-2147483649", std::nullopt}, ParseCase{"99999999999999999999999", std::nullopt},
        ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt}, ParseCase{"abc", std::nullopt},
        ParseCase{"12x", std::nullopt}, ParseCase{"1 2", std::nullopt},
        ParseCase{"+", std::nullopt}, ParseCase{"- 3", std::nullopt},
        ParseCase{"+-3", std::nullopt}, ParseCase{"0x10", std::nullopt},
        ParseCase{"1.5", std::nullopt}, ParseCase{"\xef\xbc\x97", std::nullopt}, // a full-width 7
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(platform::ParseDialogInt(c.text), c.expected) << "\"" << c.text << "\"";
    }
}

} // namespace
