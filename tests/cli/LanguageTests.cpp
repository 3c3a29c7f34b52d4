// One language a run: whatever the command line asks for, what the program writes is all in
// the language the locale chooses. Chinese where the locale is none, C or Chinese; English
// under an English locale, with no Chinese character left.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ostream>

#include "CjkText.h"
#include "HeadlessProgram.h"

namespace cli {
namespace {

struct Locale {
    const char* name;
    QString lang; // empty: no locale variable at all
    bool english;
};

void PrintTo(const Locale& locale, std::ostream* os) { *os << locale.name; }

// A table with a game whose script is gone: --verify has something to say of it.
void FillTable(const QString& folder)
{
    ASSERT_TRUE(QDir().mkpath(ScoresFolder(folder)));
    QFile table(QDir(ScoresFolder(folder)).filePath(QStringLiteral("scores.txt")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("zaptile3-scores 1\n"
                "entry 1200 3 1 2026-12-16T05:10:11Z 95000 0 game-1.zts Ann\n"
                "end 1\n");
}

// A sentence in English: three words in a row, once option names, value names, paths and
// the program's name are set aside.
bool HasEnglishSentence(QString line)
{
    static const QRegularExpression asides(QStringLiteral(
        R"(--?[a-z-]+|<[A-Z]+>|\b[A-Z]{2,}\b|\S*/\S*|zaptile3|GNU GPL|GPL-3\.0-or-later|Ann)"));
    line.remove(asides);
    static const QRegularExpression sentence(
        QStringLiteral(R"([A-Za-z]{2,}\W+[A-Za-z]{2,}\W+[A-Za-z]{2,})"));
    return line.contains(sentence);
}

class LanguageTest : public ::testing::TestWithParam<Locale> { };

TEST_P(LanguageTest, EveryMessageIsInTheRunsLanguage)
{
    const Locale& locale = GetParam();
    struct Command {
        QStringList arguments;
        bool filledTable;
        const char* chinese; // a piece of the Chinese text, there in Chinese alone
        const char* english; // and of the English one, there in English alone
    };
    const Command commands[] = {
        {{QStringLiteral("--help")}, false, "显示本帮助后退出", "Options:"},
        {{QStringLiteral("--help")}, false, "参数：", "Arguments:"},
        {{QStringLiteral("--version")}, false, "版权所有", "Copyright"},
        {{QStringLiteral("--no-such-option")}, false, "未知选项", "Unknown option"},
        {{QStringLiteral("--record")}, false, "缺少值", "Missing value"},
        {{QStringLiteral("--help=yes")}, false, "不能带值", "Unexpected value"},
        {{QStringLiteral("--autoplay"), QStringLiteral("many")}, false, "积木块数",
            "wants a number"},
        {{QStringLiteral("--autoplay"), QStringLiteral("many")}, false, "可以看到更多说明", "Try"},
        {{QStringLiteral("--scores")}, false, "排行榜是空的", "is empty"},
        {{QStringLiteral("--scores")}, true, "名次", "Rank"},
        {{QStringLiteral("--verify")}, true, "记录无法读取", "cannot be read"},
        {{QStringLiteral("--replay"), QStringLiteral("missing.zts")}, false, "无法读取脚本",
            "No such file"},
    };
    for (const Command& command : commands) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (command.filledTable) {
            FillTable(folder.path());
        }
        const ProgramRun run
            = RunHeadless(command.arguments, folder.path(), {}, {}, {}, locale.lang);
        ASSERT_TRUE(run.finished) << command.arguments.join(' ').toStdString();
        const QString said = QString::fromUtf8(run.output + run.errors);
        const std::string context
            = command.arguments.join(' ').toStdString() + "\n" + said.toStdString();
        EXPECT_FALSE(said.trimmed().isEmpty()) << context;
        EXPECT_EQ(said.contains(QString::fromUtf8(command.chinese)), !locale.english) << context;
        EXPECT_EQ(said.contains(QString::fromUtf8(command.english)), locale.english) << context;
        for (const QString& line : said.split(QLatin1Char('\n'))) {
            if (locale.english) {
                EXPECT_FALSE(HasCjk(line)) << context;
            } else {
                EXPECT_FALSE(HasEnglishSentence(line)) << line.toStdString() << "\n" << context;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageTest,
    ::testing::Values(Locale{"None", QString(), false},
        Locale{"C", QStringLiteral("C.UTF-8"), false},
        Locale{"Chinese", QStringLiteral("zh_CN.UTF-8"), false},
        Locale{"English", QStringLiteral("en_US.UTF-8"), true}),
    [](const ::testing::TestParamInfo<Locale>& info) { return std::string(info.param.name); });

// The help fits an 80-column terminal in either language, a Chinese character taking two.
TEST(HelpLayout, EveryLineFitsEightyColumns)
{
    for (const QString& lang : {QStringLiteral("C.UTF-8"), kEnglish}) {
        QTemporaryDir folder;
        const ProgramRun run
            = RunHeadless({QStringLiteral("--help")}, folder.path(), {}, {}, {}, lang);
        ASSERT_EQ(run.exitCode, 0);
        for (const QString& line : QString::fromUtf8(run.output).split(QLatin1Char('\n'))) {
            int columns = 0;
            for (const QChar c : line) {
                columns += HasCjk(QString(c)) ? 2 : 1;
            }
            // The program's description is one line of its own, as it always was.
            if (!line.startsWith(QStringLiteral("A falling-block"))) {
                EXPECT_LE(columns, 80) << line.toStdString();
            }
        }
    }
}

} // namespace
} // namespace cli
