// The English catalogue built into the program against its source, translations/, and the
// lookup that every text of the game goes through.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Translate.h"
#include "platform/qt/Catalogue.h"

namespace {

using platform::Catalogue;
using platform::Language;
using platform::Tr;

// Each text of a catalogue file and its translation, as written in the file.
std::vector<std::pair<std::string, std::string>> Entries(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<std::pair<std::string, std::string>> entries;
    QXmlStreamReader xml(&file);
    std::string source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText().toStdString();
        } else if (xml.name() == QLatin1String("translation")) {
            entries.emplace_back(source, xml.readElementText().toStdString());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

const std::vector<std::pair<std::string, std::string>>& EnglishEntries()
{
    static const auto entries = Entries(QStringLiteral(ZAPTILE_TEST_CATALOGUE));
    return entries;
}

TEST(Catalogue, EnglishGivesEveryTextItsTranslationFromTheFile)
{
    ASSERT_FALSE(EnglishEntries().empty());
    const Catalogue catalogue(Language::English);
    ASSERT_TRUE(catalogue.HasOwnTexts());
    for (const auto& [source, translation] : EnglishEntries()) {
        ASSERT_FALSE(translation.empty()) << source;
        EXPECT_EQ(Tr(source), translation) << source;
    }
}

// A translation takes the same values as its text: the printf conversions the program
// formats some texts with, of the same types in the same order (a conversion out of place
// would read a value of another type; widths may differ, as columns do between languages),
// and the same numbered places (%1, %2), in any order.
TEST(Catalogue, TranslationsTakeTheValuesTheirTextsTake)
{
    const QRegularExpression conversion(QStringLiteral(
        R"(%(?:%|[-+ #0]*[0-9]*(?:\.[0-9]+)?((?:hh|h|ll|l|z|j|t|L)?[diouxXsScfeEgGp])))"));
    const QRegularExpression place(QStringLiteral(R"(%[1-9])"));
    const auto values = [&](const std::string& text) {
        QString rest = QString::fromStdString(text);
        QString conversions;
        for (const auto& match : conversion.globalMatch(rest)) {
            conversions += match.captured(1) + QLatin1Char(' ');
        }
        rest.remove(conversion);
        QStringList places;
        for (const auto& match : place.globalMatch(rest)) {
            places << match.captured();
        }
        places.sort();
        return (conversions + QLatin1Char('|') + places.join(QLatin1Char(' '))).toStdString();
    };
    for (const auto& [source, translation] : EnglishEntries()) {
        EXPECT_EQ(values(translation), values(source)) << source << "\n" << translation;
    }
}

// The Chinese run shows every text as written, and so does a run once the English catalogue
// has gone.
TEST(Catalogue, ChineseAndNoCatalogueLeaveTheTextsAsWritten)
{
    {
        const Catalogue english(Language::English);
        ASSERT_NE(Tr(EnglishEntries().front().first), EnglishEntries().front().first);
    }
    const Catalogue chinese(Language::Chinese);
    EXPECT_TRUE(chinese.HasOwnTexts());
    for (const auto& [source, translation] : EnglishEntries()) {
        EXPECT_EQ(Tr(source), source);
    }
    // A text the catalogue does not know, and the empty text, stand as they are.
    const Catalogue english(Language::English);
    EXPECT_EQ(Tr("=============="), "==============");
    EXPECT_EQ(Tr(""), "");
}

// Painting, sounds and the command line may look texts up from more than one thread; each
// gets the one translation, and a view that stays valid.
TEST(Catalogue, LookupsFromManyThreadsAgree)
{
    const Catalogue catalogue(Language::English);
    std::vector<std::vector<std::string_view>> seen(4);
    std::vector<std::thread> threads;
    for (auto& views : seen) {
        threads.emplace_back([&views] {
            for (int round = 0; round < 20; ++round) {
                for (const auto& entry : EnglishEntries()) {
                    views.push_back(Tr(entry.first));
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& views : seen) {
        ASSERT_EQ(views.size(), seen.front().size());
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i].data(), seen.front()[i].data());
            EXPECT_EQ(views[i], EnglishEntries()[i % EnglishEntries().size()].second);
        }
    }
}

} // namespace
