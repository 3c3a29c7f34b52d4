// The help's lines as a terminal shows them: wrapped to the columns they take, a Chinese
// character two, and never broken where a reader would stumble (before a closing comma or
// bracket, after an opening one, inside a word).

#include <gtest/gtest.h>

#include <ostream>

#include "cli/HelpText.h"

namespace cli {
namespace {

struct WrapCase {
    const char* name;
    const char* text;
    int width;
    QStringList lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapTest : public ::testing::TestWithParam<WrapCase> { };

TEST_P(WrapTest, BreaksWhereAReaderExpects)
{
    const WrapCase& c = GetParam();
    const QStringList lines = WrapText(QString::fromUtf8(c.text), c.width);
    EXPECT_EQ(lines, c.lines) << lines.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapTest,
    ::testing::Values(
        WrapCase{"EnglishAtSpaces", "one two three four", 9,
            {QStringLiteral("one two"), QStringLiteral("three"), QStringLiteral("four")}},
        WrapCase{"EnglishFitsExactly", "one two", 7, {QStringLiteral("one two")}},
        WrapCase{"AWordLongerThanTheLineStaysWhole", "a --autoplay b", 5,
            {QStringLiteral("a"), QStringLiteral("--autoplay"), QStringLiteral("b")}},
        // Four characters of two columns fill eight.
        WrapCase{"ChineseByColumns", "一二三四五六", 8,
            {QStringLiteral("一二三四"), QStringLiteral("五六")}},
        WrapCase{"ClosingMarkStaysBehind", "一二三，四五", 6,
            {QStringLiteral("一二"), QStringLiteral("三，四"), QStringLiteral("五")}},
        WrapCase{"OpeningMarkGoesAhead", "一二三（四）", 8,
            {QStringLiteral("一二三"), QStringLiteral("（四）")}},
        WrapCase{"WordsAmongChinese", "写进 FILE，以后", 8,
            {QStringLiteral("写进"), QStringLiteral("FILE，以"), QStringLiteral("后")}},
        WrapCase{"Empty", "", 10, {QString()}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(DisplayWidth, CountsTwoForAWideCharacter)
{
    EXPECT_EQ(DisplayWidth(QStringLiteral("--help")), 6);
    EXPECT_EQ(DisplayWidth(QStringLiteral("选项：")), 6);
    EXPECT_EQ(DisplayWidth(QStringLiteral("PNG 图片")), 8);
}

// Names too wide for their column put the description on a line of its own; the others
// line up in one column.
TEST(FormatHelp, LinesUpTheDescriptions)
{
    const QString help = FormatHelp(QStringLiteral("用法：x"), QStringLiteral("说明"),
        {{QStringLiteral("选项："),
             {{QStringLiteral("-a"), QStringLiteral("一")},
                 {QStringLiteral("--bb <FILE>"), QStringLiteral("二")}}},
            {QStringLiteral("参数："), {{QStringLiteral("文件"), QStringLiteral("三")}}}});
    EXPECT_EQ(help,
        QStringLiteral("用法：x\n说明\n\n"
                       "选项：\n"
                       "  -a           一\n"
                       "  --bb <FILE>  二\n"
                       "\n"
                       "参数：\n"
                       "  文件         三\n"));
}

} // namespace
} // namespace cli
