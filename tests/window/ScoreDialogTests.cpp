// The best scores as a player meets them in the window, offscreen: the name dialog takes only
// the keys pressed in it, the open table shows a game that ends underneath it, and a game
// that ends before it placed a piece is not asked about at all.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ProgramWithScores.h"
#include "platform/qt/DataExchange.h"
#include "res/DialogTemplates.h"
#include "res/Resource.h"
#include "window/MainFrm.h"
#include "window/ScoreDialogs.h"
#include "window/zaptile3.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

void Send(QWidget* target, QEvent::Type type, Qt::Key key, bool repeat, quint64 when)
{
    const QString text = key == Qt::Key_Down ? QString() : QKeySequence(key).toString().toLower();
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    event.setTimestamp(when);
    QApplication::sendEvent(target, &event);
}

TEST(NameDialog, AKeyHeldSinceTheGameTypesNothingAKeyPressedInItDoes)
{
    window::WatchKeyReleases();
    QWidget game; // the main window, which had the keys until the dialog opened
    window::NameDialog dialog(CString("alice"));
    dialog.show();
    auto* field = qobject_cast<QLineEdit*>(dialog.Control(IDC_SCORE_NAME));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->clear();

    // T (turn) and Down (drop) held as the last piece landed: their repeats arrive, as the
    // toolkit marks them, and as a release and a press at one moment that it could not pair,
    // the release still reaching the game.
    quint64 now = 1000;
    for (int i = 0; i < 5; ++i, now += 40) {
        Send(field, QEvent::KeyPress, Qt::Key_T, true, now);
        Send(field, QEvent::KeyPress, Qt::Key_Down, true, now);
    }
    Send(&game, QEvent::KeyRelease, Qt::Key_T, false, now);
    Send(field, QEvent::KeyPress, Qt::Key_T, false, now);
    now += 40;
    Send(field, QEvent::KeyRelease, Qt::Key_T, false, now);
    Send(field, QEvent::KeyPress, Qt::Key_T, false, now);
    EXPECT_EQ(field->text(), QString());
    Send(field, QEvent::KeyRelease, Qt::Key_T, false, now + 40);

    // Pressed afresh, and held, the same key types as usual.
    now += 300;
    Send(field, QEvent::KeyPress, Qt::Key_T, false, now);
    Send(field, QEvent::KeyPress, Qt::Key_T, true, now + 600);
    Send(field, QEvent::KeyRelease, Qt::Key_T, false, now + 640);
    Send(field, QEvent::KeyPress, Qt::Key_O, false, now + 900);
    EXPECT_EQ(field->text(), QStringLiteral("tto"));
}

scores::ScoreEntry Entry(const std::string& name, int score, std::int64_t when)
{
    scores::ScoreEntry e;
    e.name = name;
    e.score = score;
    e.speed = 1;
    e.startSpeed = 1;
    e.when = when;
    e.scriptFile = "game-" + name + ".zts";
    return e;
}

TEST(ScoresDialog, ShowsTheTableAsItIsNowAndKeepsTheChosenGame)
{
    scores::ScoreTable table;
    table.Insert(Entry("bob", 120, 1000));
    table.Insert(Entry("carol", 80, 2000));
    window::ScoresDialog dialog(table);
    dialog.show();
    QTreeWidget* list = dialog.List();
    list->setCurrentItem(list->topLevelItem(1)); // carol, second

    // A better game enters above both.
    table.Insert(Entry("dave", 500, 3000));
    dialog.ShowTable(table);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("dave"));
    EXPECT_EQ(list->currentItem()->text(1), QStringLiteral("carol"));
    EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("3"));

    // 观看 plays the game chosen, at its rank now.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(dialog.Chosen(), 2u);
    EXPECT_EQ(dialog.Table().Entries()[2].name, "carol");
}

// What the list says besides its rows: the texts of the labels shown on it.
QStringList NotesOn(const window::ScoresDialog& dialog)
{
    QStringList notes;
    for (const QLabel* label : dialog.List()->findChildren<QLabel*>()) {
        if (label->isVisibleTo(&dialog)) {
            notes << label->text();
        }
    }
    return notes;
}

// An empty table says so in the list and has nothing to watch; once a game enters it, the
// list shows only the game, ready to be watched, and the note comes back if it empties.
TEST(ScoresDialog, AnEmptyTableSaysSoAndOffersNothingToWatch)
{
    const QStringList empty{QStringLiteral("还没有哪一局进入排行榜。玩完一局，它就会出现在这里。")};
    scores::ScoreTable none;
    scores::ScoreTable one;
    one.Insert(Entry("bob", 120, 1000));
    window::ScoresDialog dialog(none);
    dialog.show();
    QWidget* watch = dialog.Control(IDOK);
    EXPECT_EQ(NotesOn(dialog), empty);
    EXPECT_FALSE(watch->isEnabled());
    QTest::keyClick(dialog.List(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Chosen(), std::nullopt);

    dialog.ShowTable(one);
    EXPECT_EQ(NotesOn(dialog), QStringList());
    EXPECT_TRUE(watch->isEnabled());
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 1);

    dialog.ShowTable(none);
    EXPECT_EQ(NotesOn(dialog), empty);
    EXPECT_FALSE(watch->isEnabled());
}

// The running program: the table is open while the game behind it ends by itself.
TEST(ScoresDialog, AGameThatEndsWhileTheTableIsOpenShowsInIt)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    testing_support::ProgramWithScores program(data.path());
    ASSERT_TRUE(program.Start());

    // Once the table shows, the game ends under it (the name dialog is answered at once);
    // then the table is read and closed.
    bool played = false;
    int listed = -1;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* table = dynamic_cast<window::ScoresDialog*>(QApplication::activeModalWidget());
        if (table == nullptr) {
            return;
        }
        if (!played) {
            played = true;
            ASSERT_TRUE(program.PlayToTheEnd());
        } else if (listed < 0 && table->List()->topLevelItemCount() > 0) {
            listed = table->List()->topLevelItemCount();
            table->reject();
        }
    });
    driver.start(10);
    QTimer::singleShot(0, [&program] { program.App().OnCmdMsg(ID_GAME_SCORES); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed >= 0; }, 20'000));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(program.told, QStringList());
}

// After a game that ended by itself, Start plays on its full well, and that game ends at
// once, at its first piece: it is no game to keep, however often Start is pressed.
TEST(BestScoresInTheWindow, AGameThatEndsAtItsFirstPieceIsNotEntered)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    testing_support::ProgramWithScores program(data.path());
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.PlayToTheEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.asked == 1; }, 10'000));
    ASSERT_EQ(program.App().BestScores().Table().Entries().size(), 1u);

    using Kind = engine::GameEvent::Kind;
    for (int restart = 0; restart < 3; ++restart) {
        program.Handle({Kind::Start});
        for (int i = 0; i < 100 && program.Game().m_bRunning; ++i) {
            program.Handle({Kind::Tick});
        }
        ASSERT_FALSE(program.Game().m_bRunning);
        // Whatever the end of that game set going has run by the time this does.
        bool settled = false;
        QTimer::singleShot(0, [&] { settled = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, 10'000));
        EXPECT_EQ(dynamic_cast<window::NameDialog*>(QApplication::activeModalWidget()), nullptr);
    }
    EXPECT_EQ(program.asked, 1);
    EXPECT_EQ(program.App().BestScores().Table().Entries().size(), 1u);
    EXPECT_EQ(program.told, QStringList());
}

// Names and lines read from the table's files reach the boxes: never taken for markup, so a
// damaged or hostile table cannot draw pictures or links into them.
TEST(Messages, TextFromFilesIsShownAsItIs)
{
    const QString hostile = QStringLiteral("line 7: <img src=\"/etc/x.png\"> <b>bold</b>");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            format = box->textFormat();
            box->accept();
        }
    });
    platform::ShowMessageBox(nullptr, hostile, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(shown, hostile);
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
