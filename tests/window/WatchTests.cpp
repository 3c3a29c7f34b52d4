// The table dialog and the watching of a stored game, or of the computer's game, in the main
// window, offscreen: the rows the dialog lists, the game played on a view of its own while
// the game behind it waits, paused, taking no command, and Stop handing the window back.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "RecordingDC.h"
#include "replay/EventStream.h"
#include "replay/StateDump.h"
#include "res/Resource.h"
#include "window/GameWatcher.h"
#include "window/MainFrm.h"
#include "window/ScoreDialogs.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

std::vector<replay::GameEvent> Events(const std::string& script)
{
    std::istringstream in(script);
    replay::ParsedScript parsed = replay::ParseScript(in);
    EXPECT_FALSE(parsed.error);
    return parsed.events;
}

scores::ScoreEntry Entry(const std::string& name, int score, int speed)
{
    scores::ScoreEntry e;
    e.name = name;
    e.score = score;
    e.speed = speed;
    e.startSpeed = 1;
    e.when = 1'800'000'000 + score;
    e.scriptFile = name + ".zts";
    return e;
}

TEST(ScoresDialog, ListsRankNameScoreSpeedDateAndHintMarkAndWatchesTheChosenRow)
{
    scores::ScoreTable table;
    table.Insert(Entry("bob", 120, 3));
    scores::ScoreEntry helped = Entry("张三", 340, 9);
    helped.hinted = true;
    table.Insert(helped);
    window::ScoresDialog dialog(table);
    dialog.show();
    QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    ASSERT_EQ(list->columnCount(), 6);
    EXPECT_EQ(list->headerItem()->text(5), QStringLiteral("提示"));
    // A game played with the hint is marked; one played alone is not.
    EXPECT_EQ(list->topLevelItem(0)->text(5), QStringLiteral("提示"));
    EXPECT_EQ(list->topLevelItem(1)->text(5), QString());
    const QStringList first{
        QStringLiteral("1"), QStringLiteral("张三"), QStringLiteral("340"), QStringLiteral("9")};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(list->topLevelItem(0)->text(column), first[column]);
    }
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("bob"));
    EXPECT_EQ(list->topLevelItem(0)->text(4),
        QDateTime::fromSecsSinceEpoch(1'800'000'340).toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Chosen(), 1u);

    window::ScoresDialog empty(scores::ScoreTable{});
    empty.show();
    EXPECT_FALSE(empty.Control(IDOK)->isEnabled());
}

class WatchTest : public ::testing::Test {
protected:
    WatchTest() : frame(document, application)
    {
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    class NoApplication final : public CCmdTarget {
    public:
        bool OnCmdMsg(win::UINT) override { return true; }
    };

    // The program's player: the player's game sounds on it, and so does what is watched.
    testing_support::RecordingSoundPlayer player;
    CZaptile3Doc document{&player};
    NoApplication application;
    CMainFrame frame;
};

TEST_F(WatchTest, AStoredGamePlaysOnItsOwnViewWhileTheGameBehindWaits)
{
    frame.RouteCommand(ID_GAME_START);
    frame.View().OnGamePause();
    const std::string behind = replay::DumpState(document.m_game, {});

    // A first game played at once, then one at speed 20 whose ticks come 10 ms apart.
    const auto events
        = Events("start\ntick 60\nstop\nspeed 20\nstart\ntick 40\nkey 40 2\ntick 40\n");
    auto* watcher = frame.findChild<window::GameWatcher*>();
    ASSERT_NE(watcher, nullptr);
    // Taken when the events before the game have been played, before the game itself.
    std::optional<std::pair<int, int>> beforeTheGame;
    QObject::connect(watcher, &window::GameWatcher::caughtUp, [&] {
        const CGameBoard& game = watcher->View()->GetDocument()->m_game;
        beforeTheGame = {game.m_settings.m_nStartSpeed, game.m_bRunning};
    });
    frame.Watch(events, 4, QStringLiteral("playing"), QStringLiteral("done"));
    ASSERT_TRUE(frame.Watching());
    CZaptile3View* watched = frame.WatchView();
    ASSERT_NE(watched, nullptr);
    EXPECT_TRUE(watched->isVisible());
    EXPECT_FALSE(frame.View().isVisible());
    EXPECT_EQ(frame.MessageText(), QStringLiteral("playing"));
    for (win::UINT id : {ID_GAME_START, ID_GAME_PAUSE, ID_SET_SPEED}) {
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
        frame.RouteCommand(id);
    }
    // The player's keys move nothing here.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(watched, &down);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.MessageText() == QStringLiteral("done"); }, 30'000));
    // The events before the game were played first; the game itself had not yet begun.
    EXPECT_EQ(beforeTheGame, std::make_pair(20, 0));
    CZaptile3Doc replayed;
    {
        CZaptile3View view(replayed);
        view.resize(460, 660);
        for (const auto& event : events) {
            view.Handle(event);
        }
    }
    EXPECT_EQ(replay::DumpState(watched->GetDocument()->m_game, {}),
        replay::DumpState(replayed.m_game, {}));
    EXPECT_EQ(replay::DumpState(document.m_game, {}), behind);

    frame.RouteCommand(ID_GAME_STOP);
    EXPECT_FALSE(frame.Watching());
    EXPECT_TRUE(frame.View().isVisible());
    EXPECT_EQ(frame.MessageText(), QStringLiteral("就绪"));
    EXPECT_TRUE(frame.Action(ID_GAME_START)->isEnabled());
    // The game behind is as it was, paused, and resumes.
    EXPECT_EQ(replay::DumpState(document.m_game, {}), behind);
    frame.RouteCommand(ID_GAME_START);
    EXPECT_TRUE(document.m_game.m_bRunning);
}

// A stored game of tens of millions of key presses, whether they come before the game or in
// it: the watching plays them a slice at a time, so Escape, sent while it plays, ends it.
TEST_F(WatchTest, EscapeEndsTheWatchingOfAHugeGameWhileItPlays)
{
    std::string script = "start\n";
    for (int i = 0; i < 30; ++i) {
        script += "key 84 1000000\n";
    }
    auto* watcher = frame.findChild<window::GameWatcher*>();
    ASSERT_NE(watcher, nullptr);
    for (const std::size_t firstEvent : {std::size_t{0}, std::size_t{31}}) {
        SCOPED_TRACE(firstEvent);
        frame.Watch(Events(script), firstEvent, QStringLiteral("playing"), QStringLiteral("done"));
        ASSERT_TRUE(frame.Watching());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return frame.WatchView()->GetDocument()->m_game.m_bRunning != 0; }, 10'000));
        std::optional<bool> finishedBeforeEscape;
        QTimer::singleShot(0, &frame, [&] {
            finishedBeforeEscape = watcher->Finished();
            QTest::keyClick(&frame, Qt::Key_Escape);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finishedBeforeEscape.has_value(); }, 10'000));
        EXPECT_FALSE(*finishedBeforeEscape);
        EXPECT_FALSE(frame.Watching());
        EXPECT_EQ(watcher->View(), nullptr);
        EXPECT_TRUE(frame.View().isVisible());
    }
}

// The computer's game: a fresh game with the player's settings on a view of its own, moved by
// the computer a move at a time and by the view's own gravity timer, never by the keyboard;
// Start hands the window back and starts the player's game, Escape and Stop hand it back.
TEST_F(WatchTest, TheComputersGamePlaysOnItsOwnViewUntilStartEscapeOrStop)
{
    // Speed 20: the computer's game falls at the platform's shortest interval.
    frame.RouteCommand(ID_GAME_START);
    frame.View().OnGamePause();
    document.m_game.m_settings.m_nStartSpeed = 20;
    const std::string behind = replay::DumpState(document.m_game, {});
    // A computer that sends every piece to the left wall and keeps count of what it saw.
    int asked = 0;
    const auto toTheLeft = [&asked](const CGameBoard& game) -> std::optional<engine::GameEvent> {
        ++asked;
        return game.m_nCol > 1 ? std::optional(engine::ActionEvent(engine::Action::Left))
                               : std::nullopt;
    };
    const auto score = [&] { return frame.WatchView()->GetDocument()->m_game.m_nScore; };

    for (const win::UINT handBack : {ID_GAME_STOP, win::UINT{0}, ID_GAME_START}) {
        SCOPED_TRACE(handBack);
        frame.WatchComputer(toTheLeft);
        ASSERT_TRUE(frame.Watching());
        CZaptile3View* watched = frame.WatchView();
        ASSERT_NE(watched, nullptr);
        EXPECT_TRUE(watched->isVisible());
        EXPECT_EQ(frame.MessageText(), QStringLiteral("电脑演示中，按 Esc、停止或开始结束"));
        EXPECT_TRUE(frame.Action(ID_GAME_START)->isEnabled());
        EXPECT_FALSE(frame.Action(ID_GAME_PAUSE)->isEnabled());
        EXPECT_FALSE(frame.Action(ID_SET_SPEED)->isEnabled());
        // Pieces land on the left, by the computer's moves and the view's own timer.
        const CGameBoard& game = watched->GetDocument()->m_game;
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.m_nWell[kFieldRows][1] == 1; }, 20'000));
        EXPECT_EQ(game.m_settings.m_nStartSpeed, 20);
        // The player's keys move nothing there.
        const int column = game.m_nCol;
        const int row = game.m_nRow;
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &right);
        EXPECT_TRUE(game.m_nCol <= column || game.m_nRow != row);
        if (handBack == 0) {
            QTest::keyClick(&frame, Qt::Key_Escape);
        } else {
            frame.RouteCommand(handBack);
        }
        EXPECT_FALSE(frame.Watching());
        EXPECT_TRUE(frame.View().isVisible());
        if (handBack != ID_GAME_START) {
            EXPECT_EQ(replay::DumpState(document.m_game, {}), behind);
            EXPECT_EQ(frame.MessageText(), QStringLiteral("就绪"));
        }
    }
    // Start handed the window back and resumed the player's game.
    EXPECT_TRUE(document.m_game.m_bRunning);
    EXPECT_GT(asked, 0);

    // Left to the end, the computer's game says its score and waits for the player.
    frame.View().OnGamePause();
    frame.WatchComputer(toTheLeft);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.MessageText().contains("结束了"); }, 60'000));
    EXPECT_EQ(frame.MessageText(),
        QStringLiteral("电脑演示的一局结束了，%1 分；按 Esc、停止或开始返回").arg(score()));
    EXPECT_FALSE(frame.WatchView()->GetDocument()->m_game.m_bRunning);
    frame.RouteCommand(ID_GAME_STOP);
    EXPECT_FALSE(frame.Watching());
}

// While the computer plays, the caption and the board's name for screen readers say whose
// game the window shows; a stored game, or the player's game, brings the player's back.
TEST_F(WatchTest, TheCaptionAndTheBoardsNameSayTheComputerPlays)
{
    const auto name = [](QWidget* view) {
        return QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name);
    };
    const auto idle = [](const CGameBoard&) { return std::optional<engine::GameEvent>(); };
    const QString caption = frame.windowTitle();
    ASSERT_EQ(caption, QStringLiteral("无标题 - zaptile3"));
    for (const win::UINT handBack : {ID_GAME_STOP, win::UINT{0}, ID_GAME_START}) {
        SCOPED_TRACE(handBack);
        frame.WatchComputer(idle);
        EXPECT_EQ(frame.windowTitle(), QStringLiteral("电脑演示 - zaptile3"));
        CZaptile3View* watched = frame.WatchView();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return watched->GetDocument()->m_game.m_bRunning != 0; }, 10'000));
        EXPECT_EQ(name(watched), QStringLiteral("电脑演示：运行中"));
        if (handBack == 0) {
            QTest::keyClick(&frame, Qt::Key_Escape);
        } else {
            frame.RouteCommand(handBack);
        }
        ASSERT_FALSE(frame.Watching());
        EXPECT_EQ(frame.windowTitle(), caption);
        EXPECT_TRUE(name(&frame.View()).startsWith(QStringLiteral("游戏：")));
    }
    frame.RouteCommand(ID_GAME_PAUSE);
    frame.WatchComputer(idle);
    frame.Watch(Events("start\n"), 0, QStringLiteral("playing"), QStringLiteral("done"));
    EXPECT_EQ(frame.windowTitle(), caption);
    frame.RouteCommand(ID_GAME_STOP);
}

// A block colour confirmed while the computer plays shows on the computer's board at once, as
// it does on the player's, and the player's game keeps it too.
TEST_F(WatchTest, AColourConfirmedWhileTheComputerPlaysShowsOnItsBoardAtOnce)
{
    constexpr win::COLORREF kChosen = 0x563412; // blue 0x56, green 0x34, red 0x12
    const QRgb shown = qRgb(0x12, 0x34, 0x56);
    frame.View().SetColorChooser([&](win::COLORREF, QWidget*) { return kChosen; });
    frame.WatchComputer([](const CGameBoard&) { return std::optional<engine::GameEvent>(); });
    CZaptile3View* watched = frame.WatchView();
    const CGameBoard& game = watched->GetDocument()->m_game;
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.m_bRunning != 0; }, 10'000));
    const auto paintedInTheColour = [&] {
        const QImage image = watched->Surface().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & RGB_MASK) == (shown & RGB_MASK)) {
                    return true;
                }
            }
        }
        return false;
    };
    ASSERT_FALSE(paintedInTheColour());

    frame.RouteCommand(ID_SET_COLOR);
    // No turn of the event loop: the board was painted again as the colour came.
    EXPECT_EQ(game.m_settings.m_crBlock, kChosen);
    EXPECT_TRUE(paintedInTheColour());
    EXPECT_EQ(document.m_game.m_settings.m_crBlock, kChosen);
    frame.RouteCommand(ID_GAME_STOP);
}

// The pace of the computer's game is chosen in the 游戏 menu while it plays, and only then;
// it holds for the games the computer plays after it, and leaves the player's speed and the
// game that waits behind as they were.
TEST_F(WatchTest, ThePaceIsChosenInTheGameMenuWhileTheComputerPlays)
{
    QMenu* paces = frame.Action(ID_DEMO_PACE_FAST)->associatedObjects().isEmpty()
        ? nullptr
        : qobject_cast<QMenu*>(frame.Action(ID_DEMO_PACE_FAST)->associatedObjects().constFirst());
    ASSERT_NE(paces, nullptr);
    const auto checked = [&] {
        std::vector<win::UINT> ids;
        for (const win::UINT id : {ID_DEMO_PACE_SLOW, ID_DEMO_PACE_NORMAL, ID_DEMO_PACE_FAST}) {
            if (frame.Action(id)->isChecked()) {
                ids.push_back(id);
            }
        }
        return ids;
    };
    EXPECT_FALSE(paces->menuAction()->isEnabled());
    EXPECT_EQ(checked(), std::vector<win::UINT>{ID_DEMO_PACE_NORMAL});
    EXPECT_EQ(frame.Demo().Pace(), window::DemoPace::Normal);

    frame.RouteCommand(ID_GAME_START);
    document.m_game.m_settings.m_nStartSpeed = 3;
    frame.WatchComputer();
    const std::string behind = replay::DumpState(document.m_game, {});
    EXPECT_TRUE(paces->menuAction()->isEnabled());
    struct Choice {
        win::UINT id;
        window::DemoPace pace;
    };
    for (const Choice& c : {Choice{ID_DEMO_PACE_SLOW, window::DemoPace::Slow},
             Choice{ID_DEMO_PACE_FAST, window::DemoPace::Fast}}) {
        frame.Action(c.id)->trigger();
        EXPECT_EQ(frame.Demo().Pace(), c.pace);
        EXPECT_EQ(checked(), std::vector<win::UINT>{c.id});
        EXPECT_TRUE(frame.Watching());
    }
    frame.RouteCommand(ID_GAME_STOP);
    EXPECT_FALSE(paces->menuAction()->isEnabled());
    EXPECT_EQ(replay::DumpState(document.m_game, {}), behind);
    EXPECT_EQ(document.m_game.m_settings.m_nStartSpeed, 3);

    // The next game of the computer's keeps the pace; a stored game has none.
    frame.WatchComputer();
    EXPECT_TRUE(paces->menuAction()->isEnabled());
    EXPECT_EQ(frame.Demo().Pace(), window::DemoPace::Fast);
    EXPECT_EQ(checked(), std::vector<win::UINT>{ID_DEMO_PACE_FAST});
    frame.Watch(Events("start\n"), 0, QStringLiteral("playing"), QStringLiteral("done"));
    EXPECT_FALSE(paces->menuAction()->isEnabled());
    frame.RouteCommand(ID_GAME_STOP);
}

// One Escape ends the computer's game wherever the keys were left: with the menu bar after a
// tap of Alt, or after a menu was opened and closed with Escape (the menu bar then keeps the
// keys, and would take Escape for itself), or back from a dialog.
TEST_F(WatchTest, OneEscapeEndsTheComputersGameAfterAMenuOrADialog)
{
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const auto closeTheMenu = [] {
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5'000));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    struct Case {
        const char* name;
        std::function<void()> leaveTheKeys;
    };
    const std::vector<Case> cases{
        {"AltTap", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt); }},
        {"GameMenuOpenedWithAltG",
            [&] {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
                closeTheMenu();
            }},
        {"MenuTitleClicked",
            [&] {
                QMenuBar* bar = frame.menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {},
                    bar->actionGeometry(bar->actions().constFirst()).center());
                closeTheMenu();
            }},
        {"PaceChosenWithAltGThenVThenF",
            [&] {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
                ASSERT_TRUE(QTest::qWaitFor(
                    [] { return QApplication::activePopupWidget() != nullptr; }, 5'000));
                QWidget* gameMenu = QApplication::activePopupWidget();
                QTest::keyClick(gameMenu, Qt::Key_V);
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        QWidget* open = QApplication::activePopupWidget();
                        return open != nullptr && open != gameMenu;
                    },
                    5'000));
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_F);
                ASSERT_TRUE(QTest::qWaitFor(
                    [] { return QApplication::activePopupWidget() == nullptr; }, 5'000));
                EXPECT_EQ(frame.Demo().Pace(), window::DemoPace::Fast);
            }},
        {"KeysDialogClosed",
            [&] {
                QTimer::singleShot(0, [] {
                    if (QWidget* dialog = QApplication::activeModalWidget()) {
                        QTest::keyClick(dialog, Qt::Key_Escape);
                    }
                });
                frame.RouteCommand(ID_SET_KEYS);
                // The window is the active one again, as a desktop makes it.
                frame.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.WatchComputer([](const CGameBoard&) { return std::optional<engine::GameEvent>(); });
        c.leaveTheKeys();
        ASSERT_TRUE(frame.Watching());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(frame.Watching());
        // The keys are the player's game's again, the menu bar's mode over.
        EXPECT_EQ(QApplication::focusWidget(), &frame.View());
        frame.StopWatching();
    }
}

// A stored game and the computer's game sound on the program's player, as the player's own
// game does.
TEST_F(WatchTest, WhatIsWatchedSoundsOnTheProgramsPlayer)
{
    const std::vector<std::string> threeMoves(3, "OPER.WAV");
    frame.Watch(Events("start\nkey 37 3\n"), 0, QStringLiteral("playing"), QStringLiteral("done"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.MessageText() == QStringLiteral("done"); }, 10'000));
    EXPECT_EQ(player.sounds, threeMoves);
    frame.RouteCommand(ID_GAME_STOP);

    player.sounds.clear();
    frame.WatchComputer([](const CGameBoard& game) -> std::optional<engine::GameEvent> {
        return game.m_nCol > 1 ? std::optional(engine::ActionEvent(engine::Action::Left))
                               : std::nullopt;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.sounds.empty(); }, 10'000));
    EXPECT_EQ(player.sounds.front(), "OPER.WAV");
    frame.RouteCommand(ID_GAME_STOP);
    EXPECT_FALSE(frame.Watching());
}

// A script that turns out wrong, or cannot be read, ends the watching with a message in
// Chinese that names the line, with what came from the file escaped.
TEST(GameWatcherTest, AWrongOrUnreadableScriptEndsTheWatchingWithAMessage)
{
    QWidget host;
    host.resize(460, 660);
    struct Case {
        std::unique_ptr<replay::EventStream> source;
        QString says;
    };
    Case cases[] = {
        {replay::ScriptStream::FromText("start\ntick 3\njump\x1b[2J\ntick\n"),
            QStringLiteral("这局的记录第 3 行有误（没有“jump\\x1b[2J”这种事件），观看到此为止。")},
        {replay::ScriptStream::OpenFile("/nonexistent/game.zts"),
            QStringLiteral("无法读取这局的记录（没有这个文件或文件夹），观看到此为止。")},
    };
    for (Case& c : cases) {
        window::GameWatcher watcher;
        QSignalSpy failed(&watcher, &window::GameWatcher::failed);
        QSignalSpy finished(&watcher, &window::GameWatcher::finished);
        // All of it before the game: played at once, not at the game's pace.
        watcher.Play(std::move(c.source), 100, &host);
        ASSERT_TRUE(failed.wait(10'000));
        EXPECT_EQ(failed.at(0).at(0).toString(), c.says);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_TRUE(watcher.Finished());
        // The view shows the game as far as it went, until the window takes it away.
        EXPECT_TRUE(watcher.Watching());
        watcher.Stop();
        EXPECT_FALSE(watcher.Watching());
    }
}

} // namespace
