// The best-scores table in English: its column titles, its marks and its note on an empty
// table are English, and every title fits its column.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "CjkText.h"
#include "platform/Language.h"
#include "platform/qt/Catalogue.h"
#include "scores/ScoreTable.h"
#include "window/ScoreDialogs.h"

namespace {

// Opens the best-scores dialog while an English catalogue is in place and checks the words and
// widths it ends up with. One test fills a table through the entry builder, which varies only
// name, score and hint mark, and derives the script name, so "alice" gives "game-alice.zts"; the
// other passes an empty table. Both gather the list's texts into one flat list of strings and
// search that.
scores::ScoreEntry Entry(const std::string& name, int score, bool hinted)
{
    scores::ScoreEntry e;
    e.name = name;
    e.score = score;
    e.speed = 12;
    e.startSpeed = 1;
    e.when = 1'800'000'000;
    e.scriptFile = "game-" + name + ".zts";
    e.hinted = hinted;
    return e;
}

// Every text the list shows: its titles, its rows and the labels laid on it.
QStringList Shown(const QTreeWidget& list)
{
    QStringList texts;
    const QTreeWidgetItem* header = list.headerItem();
    for (int column = 0; column < list.columnCount(); ++column) {
        texts << header->text(column);
    }
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column) {
            texts << list.topLevelItem(row)->text(column);
        }
    }
    // The note on an empty table is a label, not a row, so the loops above would miss it.
    for (const QLabel* label : list.findChildren<QLabel*>()) {
        // Asks about the label's own state relative to the list, so a hidden label is left out.
        if (label->isVisibleTo(&list)) {
            texts << label->text();
        }
    }
    return texts;
}

TEST(EnglishScoresDialog, ShowsNoChineseAndEveryTitleFitsItsColumn)
{
    // Declared before the dialog, so it is destroyed after it.
    const platform::Catalogue catalogue(platform::Language::English);
    scores::ScoreTable table;
    // One hinted game and one without, so both kinds of row are checked.
    table.Insert(Entry("alice", 1200, true));
    table.Insert(Entry("bob", 800, false));
    window::ScoresDialog dialog(table);
    dialog.show();
    const QTreeWidget& list = *dialog.List();
    ASSERT_EQ(list.columnCount(), 6);
    const QStringList shown = Shown(list);
    for (const QString& text : shown) {
        EXPECT_FALSE(HasCjk(text)) << text.toStdString();
    }
    // Matches a whole text, not a part of one.
    EXPECT_TRUE(shown.contains(QStringLiteral("Rank")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Hint")));

    const QHeaderView& header = *list.header();
    const QFontMetrics metrics(header.font());
    for (int column = 0; column < list.columnCount(); ++column) {
        const QString title = list.headerItem()->text(column);
        // The hint counts the header's margins as well as the text.
        EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
            << title.toStdString();
        // Strictly wider than the bare text: a title 40 pixels wide needs a column of at least 41.
        EXPECT_GT(header.sectionSize(column), metrics.horizontalAdvance(title))
            << title.toStdString();
    }
    // All six columns show without scrolling sideways, as the Chinese ones do.
    EXPECT_LE(header.length(), list.viewport()->width());
}

TEST(EnglishScoresDialog, AnEmptyTableSaysSoInEnglish)
{
    const platform::Catalogue catalogue(platform::Language::English);
    // Braces, because parentheses here would declare a function instead of a dialog.
    window::ScoresDialog dialog{scores::ScoreTable()};
    dialog.show();
    const QStringList shown = Shown(*dialog.List());
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "No game has made the best scores yet. Finish a game and it will show here.")))
        << shown.join(QLatin1Char('|')).toStdString();
    // With no games listed, this still covers the column titles and the note.
    for (const QString& text : shown) {
        EXPECT_FALSE(HasCjk(text)) << text.toStdString();
    }
}

} // namespace
