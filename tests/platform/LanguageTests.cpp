// Which language a run reads, from the locale variables as gettext reads them: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty is the locale; under C or POSIX the
// game reads Chinese whatever LANGUAGE says; otherwise LANGUAGE's first language with a
// catalogue wins, and a list with none of ours reads Chinese, as gettext falls back to the
// texts as written.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "platform/Language.h"

namespace platform {
namespace {

struct LocaleCase {
    const char* name;
    std::map<std::string, std::string> variables;
    Language expected;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class ChooseLanguageTest : public ::testing::TestWithParam<LocaleCase> { };

TEST_P(ChooseLanguageTest, FollowsTheLocaleAsGettextDoes)
{
    const LocaleCase& c = GetParam();
    const Language chosen = ChooseLanguage([&c](const char* name) -> const char* {
        const auto found = c.variables.find(name);
        return found == c.variables.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(chosen, c.expected);
}

constexpr Language kChinese = Language::Chinese;
constexpr Language kEnglish = Language::English;

INSTANTIATE_TEST_SUITE_P(Locales, ChooseLanguageTest,
    ::testing::Values(LocaleCase{"None", {}, kChinese}, LocaleCase{"C", {{"LANG", "C"}}, kChinese},
        LocaleCase{"Posix", {{"LANG", "POSIX"}}, kChinese},
        LocaleCase{"CUtf8", {{"LANG", "C.UTF-8"}}, kChinese},
        LocaleCase{"ChineseChina", {{"LANG", "zh_CN.UTF-8"}}, kChinese},
        LocaleCase{"ChineseTaiwan", {{"LANG", "zh_TW"}}, kChinese},
        LocaleCase{"EnglishUs", {{"LANG", "en_US.UTF-8"}}, kEnglish},
        LocaleCase{"EnglishGb", {{"LANG", "en_GB"}}, kEnglish},
        LocaleCase{"EnglishWithModifier", {{"LANG", "en_IE.UTF-8@euro"}}, kEnglish},
        LocaleCase{"GermanHasNoCatalogue", {{"LANG", "de_DE.UTF-8"}}, kChinese},
        LocaleCase{"LanguageListFirstOfOurs", {{"LANGUAGE", "en:zh"}, {"LANG", "de_DE"}}, kEnglish},
        LocaleCase{
            "LanguageListSkipsOthers", {{"LANGUAGE", "fr:de:en"}, {"LANG", "zh_CN"}}, kEnglish},
        LocaleCase{"LanguageListWithNoneOfOurs", {{"LANGUAGE", "fr"}, {"LANG", "en_US"}}, kChinese},
        LocaleCase{"LanguageIgnoredUnderC", {{"LANGUAGE", "en"}, {"LANG", "C"}}, kChinese},
        LocaleCase{
            "LanguageIgnoredUnderCUtf8", {{"LANGUAGE", "en"}, {"LC_ALL", "C.UTF-8"}}, kChinese},
        LocaleCase{"LanguageIgnoredWithNoLocale", {{"LANGUAGE", "en"}}, kChinese},
        LocaleCase{
            "LcAllBeatsLang", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, kEnglish},
        LocaleCase{"LcAllCBeatsLang", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, kChinese},
        LocaleCase{
            "LcAllBeatsLcMessages", {{"LC_ALL", "zh_CN"}, {"LC_MESSAGES", "en_US"}}, kChinese},
        LocaleCase{"LcMessagesBeatsLang", {{"LC_MESSAGES", "en_US"}, {"LANG", "zh_CN"}}, kEnglish},
        LocaleCase{"EmptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, kEnglish},
        LocaleCase{"EmptyLangIsNone", {{"LANG", ""}}, kChinese},
        LocaleCase{"EmptyLanguageIsUnset", {{"LANGUAGE", ""}, {"LANG", "en_GB"}}, kEnglish},
        LocaleCase{"EmptyEntriesInTheList", {{"LANGUAGE", "::en"}, {"LANG", "de_DE"}}, kEnglish}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST(LanguageName, NamesTheCatalogue)
{
    EXPECT_EQ(LanguageName(Language::English), "en");
    EXPECT_EQ(LanguageName(Language::Chinese), "zh_CN");
}

} // namespace
} // namespace platform
