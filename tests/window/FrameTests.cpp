// The main window's bars and the application's start, on the offscreen platform: menu
// texts and order, accelerators, toolbar, prompts, the View toggles, the caption, and what
// the command line opens.

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QtPrinters.h"
#include "RecordingDC.h"
#include "platform/NullDC.h"
#include "replay/EventStream.h"
#include "replay/GamePlayer.h"
#include "replay/SoundLog.h"
#include "replay/StateDump.h"
#include "res/Resource.h"
#include "window/MainFrm.h"
#include "window/zaptile3.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

// Checks the main window and the program's start on live widgets, by sending input and reading
// back the result. FrameTest puts a document and a stub application under a frame, so a command
// can be followed from menu action, accelerator or button to the game in the document, and one
// that nobody on the way takes ends up in the stub's list. StartTest goes through CZaptile3App
// with a parsed command line instead, and depends on its SetUp having moved the settings to a
// temporary folder first. The CommandLine tests look at the parser's result alone and open no
// window.
class FrameTest : public ::testing::Test {
protected:
    FrameTest() : frame(document, application)
    {
        frame.show();
        // show() only asks the platform for the window, and the tests on geometry, focus and
        // clicks need it on screen. The check is an EXPECT because gtest's ASSERT macros return
        // from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    // Gives the popups of the bar itself, in bar order. Submenus are not entered: each counts as
    // one item of the popup that holds it.
    std::vector<QMenu*> Menus() const
    {
        std::vector<QMenu*> menus;
        for (QAction* action : frame.menuBar()->actions()) {
            menus.push_back(action->menu());
        }
        return menus;
    }
    // Other tests index this list, so its order matters: 0 is Start, 1 is Stop and 2 is Pause,
    // which the toolbar test pins by command id.
    std::vector<QToolButton*> ToolButtons() const
    {
        // The toolbar's own extension button carries no command.
        std::vector<QToolButton*> buttons;
        for (QToolButton* button :
            frame.ToolBar().findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->property("command").isValid()) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }
    // The same game the frame plays, so a test can read its state right after an input.
    const CGameBoard& game() const { return document.m_game; }

    // The application part of the routing is not under test here.
    class NoApplication final : public CCmdTarget {
    public:
        // Taking every id ends the route here, so Exit is only noted down and the test goes on.
        bool OnCmdMsg(win::UINT id) override
        {
            commands.push_back(id);
            return true;
        }
        // The ids in order of arrival. A test compares the whole list, so a command that slipped
        // past the view, document and frame shows up as an extra entry.
        std::vector<win::UINT> commands;
    };

    // Members are built in this order and destroyed in reverse: the frame is given the document
    // and the application, so it has to come after both.
    CZaptile3Doc document;
    NoApplication application;
    CMainFrame frame;
};

TEST_F(FrameTest, MenuBarHasItsFourPopupsWithTheirItemsInOrder)
{
    // One expected menu row. A separator sets only the command to 0, and enabled is written out
    // just where a row starts greyed.
    struct Item {
        const char* text;
        win::UINT command; // 0: separator
        bool enabled = true;
    };
    // The ids stand here as plain numbers, so an item whose id changes fails the test even if its
    // named constant changed along with it.
    const std::vector<std::pair<const char*, std::vector<Item>>> expected{
        {"游戏(&G)",
            {{"开始(&s)\tCtrl+S", 32771}, {"暂停(&p)\tCtrl+P", 32773}, {"停止(&d)\tCtrl+D", 32772},
                {"排行榜(&R)...", 32789}, {"电脑演示(&A)", 32790},
                // A submenu, on only while the computer plays.
                {"演示速度(&V)", 32800, false}, {"提示(&H)\tCtrl+H", 32799}, {"", 0},
                {"退出(&X)\tCtrl+X", 57665}}},
        {"设置(&S)",
            {{"速度(&e)\tCtrl+E", 32774}, {"颜色(&C)\tCtrl+C", 32783}, {"声音(&O)\tCtrl+O", 32788},
                {"操作键(&k)\tCtrl+K", 32782}}},
        {"查看(&V)", {{"工具栏(&T)", 59392}, {"状态栏(&S)", 59393}, {"缩放(&Z)", 32804}}},
        {"帮助(&H)", {{"关于(&A)...", 57664}, {"开发说明(&D)", 32786}, {"使用说明(&U)", 32787}}},
    };
    const auto menus = Menus();
    // The sizes are asserted, here and for each popup, because the loops use one index for both
    // lists and would run past the end of the shorter one.
    ASSERT_EQ(menus.size(), expected.size());
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m]->title(), QString::fromUtf8(expected[m].first));
        const auto actions = menus[m]->actions();
        ASSERT_EQ(static_cast<std::size_t>(actions.size()), expected[m].second.size())
            << expected[m].first;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Item& item = expected[m].second[static_cast<std::size_t>(i)];
            if (item.command == 0) {
                EXPECT_TRUE(actions[i]->isSeparator());
                continue;
            }
            // The menu draws the accelerator after a tab, from the action's shortcut.
            const QKeySequence keys = actions[i]->shortcut();
            // Puts the row back together as the player sees it: the text "开始(&s)" and the shortcut
            // Ctrl+S give "开始(&s)", a tab and "Ctrl+S". An item without a shortcut has to match by
            // its text alone. An accelerator left in the text as well would appear twice and fail.
            EXPECT_EQ(keys.isEmpty() ? actions[i]->text()
                                     : actions[i]->text() + QLatin1Char('\t')
                        + keys.toString(QKeySequence::NativeText),
                QString::fromUtf8(item.text));
            EXPECT_EQ(actions[i]->data().toUInt(), item.command);
            EXPECT_EQ(actions[i]->isEnabled(), item.enabled) << item.text;
        }
    }
    // Only the View items and the hint carry check marks; the bars start shown, the hint off.
    EXPECT_TRUE(frame.Action(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_TRUE(frame.Action(ID_VIEW_STATUS_BAR)->isChecked());
    EXPECT_TRUE(frame.Action(ID_GAME_HINT)->isCheckable());
    EXPECT_FALSE(frame.Action(ID_GAME_HINT)->isChecked());
    EXPECT_FALSE(frame.Action(ID_GAME_START)->isCheckable());
}

TEST_F(FrameTest, AcceleratorsAreControlLetters)
{
    const std::vector<std::pair<win::UINT, const char*>> expected{
        {32783, "Ctrl+C"},
        {32772, "Ctrl+D"},
        {32774, "Ctrl+E"},
        {32799, "Ctrl+H"},
        {32782, "Ctrl+K"},
        {32788, "Ctrl+O"},
        {32773, "Ctrl+P"},
        {32771, "Ctrl+S"},
        {57665, "Ctrl+X"},
    };
    for (const auto& [id, keys] : expected) {
        // Compared as key sequences and not as text, so the way the platform spells a shortcut
        // plays no part.
        EXPECT_EQ(frame.Action(id)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << id;
    }
    EXPECT_TRUE(frame.Action(ID_APP_ABOUT)->shortcut().isEmpty());
}

TEST_F(FrameTest, AcceleratorsDriveTheGameThroughTheView)
{
    // The key is aimed at the frame, not at the view. QTest offers a key to the shortcuts first,
    // so the menu action fires and sends its command along the usual route.
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(game().m_bRunning, 1);
    QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(game().m_bPaused, 1);
    QTest::keyClick(&frame, Qt::Key_D, Qt::ControlModifier);
    // Stop comes while the game is paused and has to clear both flags. With flags of 0 or 1, a sum
    // of 0 means that neither is set.
    EXPECT_EQ(game().m_bRunning + game().m_bPaused, 0);
    // Exit goes past view, document and frame to the application.
    QTest::keyClick(&frame, Qt::Key_X, Qt::ControlModifier);
    // Comparing the whole list also shows that Start, Pause and Stop were taken before they
    // reached the application.
    EXPECT_EQ(application.commands, std::vector<win::UINT>{ID_APP_EXIT});
}

TEST_F(FrameTest, ToolbarHasStartStopPauseWithSeventeenPixelImages)
{
    const auto buttons = ToolButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const std::vector<win::UINT> ids{32771, 32772, 32773};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->property("command").toUInt(), ids[i]);
        EXPECT_EQ(buttons[i]->iconSize(), QSize(17, 17));
        EXPECT_FALSE(buttons[i]->icon().isNull());
        // A button that took the focus on a click would draw the arrow keys away from the view,
        // and the piece would stop answering them.
        EXPECT_EQ(buttons[i]->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_TRUE(frame.ToolBar().isMovable());

    // The clicks go Start, Pause, Stop, which is not the order of the buttons: Pause needs a
    // running game, and Stop is tried on a paused one.
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(game().m_bRunning, 1);
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    EXPECT_EQ(game().m_bPaused, 1);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(game().m_bRunning + game().m_bPaused, 0);
}

TEST_F(FrameTest, StatusBarShowsEachPromptWhileItsItemIsHighlighted)
{
    EXPECT_EQ(frame.MessageText(), QString::fromUtf8("就绪"));
    // Looked up by id, so the order of the rows is free. An empty text means the command has no
    // prompt: the pane has to go blank then, and not keep the prompt of the item before or the
    // idle text.
    const std::vector<std::pair<win::UINT, const char*>> prompts{
        {ID_GAME_START, "开始游戏"},
        {ID_GAME_PAUSE, "暂停游戏"},
        {ID_GAME_STOP, "停止游戏"},
        {ID_APP_EXIT, "退出应用程序；提示保存文档"},
        {ID_SET_SPEED, "设置速度，设置后游戏会重新开始"},
        {ID_SET_COLOR, ""},
        {ID_SET_SOUND, "设置游戏声音"},
        {ID_GAME_SCORES, "查看前十名的成绩，观看每一局是怎样打出来的"},
        {ID_GAME_DEMO, "看电脑玩一局：按 Esc、停止或开始把窗口交还给你"},
        {ID_DEMO_PACE, "电脑演示走多快：慢速、中速或快速，电脑演示时可选"},
        {ID_GAME_HINT, "在井里用空心框标出电脑会把这一块放在哪里；用过提示的一局在排行榜上有标记"},
        {ID_SET_KEYS, "改变操作键"},
        {ID_VIEW_TOOLBAR, "显示或隐藏工具栏"},
        {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏"},
        {ID_VIEW_ZOOM, "放大游戏画面，方块边缘保持清晰"},
        {ID_APP_ABOUT, ""},
        {ID_HELP_DEVNOTES, "程序开发过程和新功能"},
        {ID_HELP_USAGE, "一些操作说明"},
    };
    for (QMenu* menu : Menus()) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            // Emitting the signal stands in for the highlight, so no menu has to be opened.
            emit menu->hovered(action);
            // Qt's own status tip for the item must not undo the prompt.
            action->showStatusText(&frame);
            const win::UINT id = action->data().toUInt();
            const auto found = std::find_if(
                prompts.begin(), prompts.end(), [id](const auto& p) { return p.first == id; });
            // Fatal, because the iterator is dereferenced next. A new menu item therefore needs a
            // row in the table above, even if its prompt is empty.
            ASSERT_NE(found, prompts.end()) << id;
            EXPECT_EQ(frame.MessageText(), QString::fromUtf8(found->second)) << id;
        }
        // Sent once per popup, after its last item: from item to item one prompt replaces the
        // other directly, and the idle text returns only when the popup closes.
        emit menu->aboutToHide();
        EXPECT_EQ(frame.MessageText(), QString::fromUtf8("就绪"));
    }
}

TEST_F(FrameTest, ToolbarButtonsShowTheirPromptOnHoverAndNoTooltip)
{
    const auto buttons = ToolButtons();
    const std::vector<const char*> prompts{"开始游戏", "停止游戏", "暂停游戏"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The events are sent by hand, so the outcome does not depend on where a pointer happens
        // to be.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(buttons[i], &enter);
        EXPECT_EQ(frame.MessageText(), QString::fromUtf8(prompts[i]));
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), buttons[i]->mapToGlobal(QPoint(2, 2)));
        EXPECT_TRUE(QCoreApplication::sendEvent(buttons[i], &tip)) << "the tooltip is swallowed";
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(buttons[i], &leave);
        EXPECT_EQ(frame.MessageText(), QString::fromUtf8("就绪"));
    }
}

TEST_F(FrameTest, ViewItemsToggleTheBarsAndTheirCheckMarks)
{
    struct Toggle {
        win::UINT id;
        QWidget* bar;
    };
    for (const Toggle& t : {Toggle{ID_VIEW_TOOLBAR, &frame.ToolBar()},
             Toggle{ID_VIEW_STATUS_BAR, frame.statusBar()}}) {
        frame.Action(t.id)->trigger();
        // isHidden is true only for a widget that was itself hidden. On the way back isVisible
        // asks for more: the bar and its ancestors must all be showing.
        EXPECT_TRUE(t.bar->isHidden()) << t.id;
        EXPECT_FALSE(frame.Action(t.id)->isChecked()) << t.id;
        frame.Action(t.id)->trigger();
        EXPECT_TRUE(t.bar->isVisible()) << t.id;
        // A toolbar that came back docked on the left would push the board to the right, and x
        // would no longer be 0.
        EXPECT_EQ(frame.View().mapTo(&frame, QPoint(0, 0)).x(), 0);
        EXPECT_TRUE(frame.Action(t.id)->isChecked()) << t.id;
    }
}

TEST_F(FrameTest, CaptionNamesTheUntitledDocumentThenTheProgram)
{
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8("无标题 - zaptile3"));
}

TEST_F(FrameTest, WindowIsSizedAndTheBoardStaysPutWhenItGrows)
{
    // frameGeometry counts the window's decorations, where size() would give the inner area only.
    EXPECT_EQ(frame.frameGeometry().size(), CMainFrame::kOuterSize);
    const QPoint boardOrigin = frame.View().mapTo(&frame, QPoint(0, 0));
    frame.showMaximized();
    // Lets the pending events run, so that the layout has followed the new size before the board's
    // position is measured again.
    QTest::qWait(0);
    EXPECT_EQ(frame.View().mapTo(&frame, QPoint(0, 0)), boardOrigin);
    EXPECT_FALSE(frame.windowIcon().isNull());
}

TEST_F(FrameTest, ViewKeepsTheKeyboardFocus)
{
    frame.activateWindow();
    // QApplication::focusWidget is null while none of the program's windows is active, so the
    // activation has to be waited for.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    EXPECT_EQ(QApplication::focusWidget(), &frame.View());
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    // Read after Start and just before the key, so the check holds whichever column the piece
    // enters in. The key then goes to whatever holds the focus, as a typed one would.
    const int col = game().m_nCol;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(game().m_nCol, col - 1);
}

TEST_F(FrameTest, ACommandEndsTheMenuBarsKeyboardModeWhereverItComesFrom)
{
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // After the three rounds the game is started but paused, with the status bar hidden. That is
    // why Pause is sent once more below, before Left can move the piece.
    for (win::UINT id : {ID_GAME_START, ID_GAME_PAUSE, ID_VIEW_STATUS_BAR}) {
        // A tap of Alt hands the keys to the menu bar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        // Without this the check after the command could pass for nothing, since the focus might
        // never have left the view.
        ASSERT_EQ(QApplication::focusWidget(), frame.menuBar()) << id;
        frame.RouteCommand(id);
        EXPECT_EQ(QApplication::focusWidget(), &frame.View()) << id;
    }
    frame.RouteCommand(ID_GAME_PAUSE); // running again
    const int col = game().m_nCol;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(game().m_nCol, col - 1);
}

TEST_F(FrameTest, TheBarsHaveNoContextMenu)
{
    for (QWidget* bar : std::initializer_list<QWidget*>{frame.menuBar(), &frame.ToolBar()}) {
        const QPoint point(bar->width() - 5, bar->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, bar->mapToGlobal(point));
        // By default QMainWindow answers a right click on its bars with a menu of its toolbars and
        // docks. Had that opened, it would now be the active popup.
        QApplication::sendEvent(bar, &event);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << bar->metaObject()->className();
    }
}

// The application's start: document, frame and view, from what the command line names.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its own settings folder.
        ASSERT_TRUE(config.isValid());
        // On Unix QSettings keeps the user's files under this folder, so it has to be set before
        // the first QSettings is made. The player's own settings then stay out of the test.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        // A QSettings made without arguments finds its file by these two names, so they come
        // before the clear() below.
        QCoreApplication::setOrganizationName(
            QStringLiteral("Local AppWizard-Generated Applications"));
        QCoreApplication::setApplicationName(QStringLiteral("zaptile3"));
        // Tests in one process share the names above, so what an earlier one stored, such as
        // recent files, is dropped here.
        QSettings().clear();
    }
    // Makes an empty file and returns its full path. The file is closed when the local QFile goes,
    // and asking for a name twice gives the same path again.
    QString MakeFile(const QString& name)
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    QTemporaryDir config;
    QTemporaryDir files;
};

TEST_F(StartTest, NoFileStartsANewUntitledDocument)
{
    CZaptile3App app;
    ASSERT_TRUE(app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3")})));
    EXPECT_EQ(app.MainFrame()->windowTitle(), QString::fromUtf8("无标题 - zaptile3"));
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(app.Document()->m_game.m_nNextShape, 4);
    EXPECT_TRUE(app.RecentFiles().Files().isEmpty());
}

// The application hands the program's player to its game.
TEST_F(StartTest, TheGameSoundsOnThePlayerTheApplicationIsGiven)
{
    // Declared before the application, which keeps using it until its own end.
    testing_support::RecordingSoundPlayer player;
    CZaptile3App app(&player);
    ASSERT_TRUE(app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3")})));
    app.MainFrame()->RouteCommand(ID_GAME_START);
    app.MainFrame()->View().OnKeyDown(37, 1, 0); // left
    // The list has exactly one entry, so the move was heard once and Start made no sound of its
    // own.
    EXPECT_EQ(player.sounds, std::vector<std::string>{"OPER.WAV"});
}

// The recording (--record) and the log of the player's sounds (--dump-state) are the player's
// game's alone: what is watched meanwhile, the computer's game or a stored one, is heard on
// the program's player and reaches neither, and the recording replays to the player's game
// with the very sounds the log holds.
TEST_F(StartTest, WhatIsWatchedReachesNeitherTheRecordingNorThePlayersSoundLog)
{
    testing_support::RecordingSoundPlayer heard;
    replay::SoundLog playersSounds(&heard);
    // The first argument serves the player's own game, the second whatever is watched. A watched
    // sound sent to the first would turn up in the log compared at the end.
    CZaptile3App app(&playersSounds, &heard);
    const QString recording = files.filePath(QStringLiteral("game.zts"));
    // The recording is on before Start, so it holds the player's game from its first event.
    ASSERT_TRUE(app.InitInstance(cli::ParseCommandLine(
        {QStringLiteral("zaptile3"), QStringLiteral("--record"), recording})));
    CMainFrame& frame = *app.MainFrame();
    CZaptile3View& view = frame.View();
    frame.RouteCommand(ID_GAME_START);
    view.OnKeyDown(37, 1, 0); // left

    // Used only after Watching() has been asserted, as it goes through the watched view.
    const auto landed = [&frame] {
        // The bottom row of the field, between the walls.
        const auto& bottom = frame.WatchView()->GetDocument()->m_game.m_nWell[kFieldRows];
        // Column 0 is wall, so the scan covers columns 1 to kFieldColumns; the end iterator lies
        // one past the last of them.
        return std::any_of(bottom.begin() + 1, bottom.begin() + 1 + kFieldColumns,
            [](int cell) { return cell != 0; });
    };
    // What to watch, and how to tell that enough of it has been played. The computer's game counts
    // once a piece lies on the bottom row, the stored one once its closing message shows.
    struct Watched {
        const char* what;
        std::function<void()> watch;
        std::function<bool()> playedAWhile;
    };
    const std::vector<Watched> watched{
        {"the computer's game", [&] { app.OnGameDemo(); }, landed},
        {"a stored game",
            [&] {
                std::istringstream script("start\nkey 37 3\nkey 84\n");
                frame.Watch(replay::ParseScript(script).events, 0, QStringLiteral("playing"),
                    QStringLiteral("done"));
            },
            [&frame] { return frame.MessageText() == QStringLiteral("done"); }},
    };
    for (const Watched& w : watched) {
        SCOPED_TRACE(w.what);
        // Counted afresh in each round, so the four sounds waited for come from this watch and not
        // from the player's moves or the round before.
        const std::size_t heardBefore = heard.sounds.size();
        w.watch();
        ASSERT_TRUE(frame.Watching());
        // Waiting for sounds as well gives the final comparison its worth: the watched game did
        // make some that could have strayed into the log.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w.playedAWhile() && heard.sounds.size() >= heardBefore + 4; }, 20'000));
        QTest::keyClick(&frame, Qt::Key_Escape);
        ASSERT_FALSE(frame.Watching());
        // The player's game goes on from where it waited.
        frame.RouteCommand(ID_GAME_PAUSE);
        // One move in each of the two rounds, with the Left before them, makes the three sounds
        // expected at the end.
        view.OnKeyDown(39, 1, 0); // right
    }
    // Ends the recording before the file is read back below; a failure to write it would show in
    // RecordingError.
    app.FinishRecording();
    ASSERT_TRUE(app.RecordingError().isEmpty());

    // The replay has to keep its sounds, because their names are part of the dump compared below.
    // It draws to a NullDC, as only the state matters.
    replay::GamePlayer replayed(replay::GamePlayer::SoundKeeping::Kept);
    platform::NullDC dc;
    const std::unique_ptr<replay::ScriptStream> script
        = replay::ScriptStream::OpenFile(QFile::encodeName(recording).toStdString());
    ASSERT_TRUE(replayed.Play(*script, dc));
    EXPECT_EQ(replay::DumpState(replayed.Game(), replayed.Sounds()->Names()),
        replay::DumpState(app.Document()->m_game, playersSounds.Names()));
    // The player's three moves, each heard once.
    EXPECT_EQ(playersSounds.Names(), std::vector<std::string>(3, "OPER.WAV"));
}

TEST_F(StartTest, AFileNamesTheCaptionAndJoinsTheRecentFiles)
{
    QStringList opened;
    for (const char* name : {"a.zap", "b.zap", "c.zap", "d.zap", "e.zap", "b.zap"}) {
        const QString path = MakeFile(QString::fromLatin1(name));
        // A new application for each file, so the list can pass from one start to the next through
        // the settings alone.
        CZaptile3App app;
        ASSERT_TRUE(app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3"), path})));
        EXPECT_EQ(app.MainFrame()->windowTitle(),
            QString::fromLatin1(name) + QStringLiteral(" - zaptile3"));
        opened << path;
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("Recent File List"));
    // After a to e the list reads e, d, c, b, as it holds four and a has dropped out. Opening b
    // again moves it to the front without a second entry, which gives b, e, d, c: opened[5], [4],
    // [3] and [2].
    EXPECT_EQ(settings.value(QStringLiteral("File1")).toString(), opened[5]);
    EXPECT_EQ(settings.value(QStringLiteral("File2")).toString(), opened[4]);
    EXPECT_EQ(settings.value(QStringLiteral("File3")).toString(), opened[3]);
    EXPECT_EQ(settings.value(QStringLiteral("File4")).toString(), opened[2]);
    EXPECT_FALSE(settings.contains(QStringLiteral("File5")));
}

TEST_F(StartTest, AFileThatCannotBeOpenedEndsTheStart)
{
    // Opening a FIFO for reading normally blocks until someone writes to it, so the start has to
    // turn it down without waiting, or the test would hang here.
    const QString fifo = files.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString unreadable = MakeFile(QStringLiteral("secret"));
    // An empty set of permissions takes reading away from the owner too.
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    for (const QString& path : {files.filePath(QStringLiteral("missing")), files.path(), fifo}) {
        CZaptile3App app;
        EXPECT_FALSE(app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3"), path})))
            << path.toStdString();
        // A start that fails leaves no window behind.
        EXPECT_EQ(app.MainFrame(), nullptr);
    }
    if (::geteuid() != 0) { // root reads anything
        CZaptile3App app;
        EXPECT_FALSE(
            app.InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3"), unreadable})));
    }
}

TEST(CommandLine, Grammar)
{
    using Action = cli::CommandLineInfo::Action;
    struct Case {
        QStringList arguments;
        Action action;
        const char* file;
    };
    // One file name at most is taken, so two are an error. After "--" a word is a file name even
    // with a leading dash, which is how "-odd-name" gets through.
    const std::vector<Case> cases{
        {{}, Action::Run, ""},
        {{QStringLiteral("game.zap")}, Action::Run, "game.zap"},
        {{QStringLiteral("--help")}, Action::ShowHelp, ""},
        {{QStringLiteral("-h")}, Action::ShowHelp, ""},
        {{QStringLiteral("--version")}, Action::ShowVersion, ""},
        {{QStringLiteral("--bogus")}, Action::Error, ""},
        {{QStringLiteral("a"), QStringLiteral("b")}, Action::Error, ""},
        {{QStringLiteral("--"), QStringLiteral("-odd-name")}, Action::Run, "-odd-name"},
    };
    for (const Case& c : cases) {
        // The parser expects the whole argument list, so the program's name goes in front, as in
        // argv.
        const cli::CommandLineInfo info
            = cli::ParseCommandLine(QStringList{QStringLiteral("zaptile3")} + c.arguments);
        EXPECT_EQ(info.action, c.action) << c.arguments.join(' ').toStdString();
        // Checked in the error rows too: after "a" and "b" neither name is left in fileName.
        EXPECT_EQ(info.fileName, QString::fromLatin1(c.file));
    }
    const QString version
        = cli::ParseCommandLine({QStringLiteral("zaptile3"), QStringLiteral("--version")}).message;
    // The newline belongs to the expected text, so the first line has to end right after the
    // number.
    EXPECT_TRUE(version.startsWith(QStringLiteral("zaptile3 3.1\n"))) << version.toStdString();
    EXPECT_TRUE(version.contains(QStringLiteral("GPL-3.0-or-later"))) << version.toStdString();
}

TEST(CommandLine, AutoplayTakesANumberOfPiecesAndTheOutputsOfAReplay)
{
    using Action = cli::CommandLineInfo::Action;
    struct Case {
        QStringList arguments;
        Action action;
        // Compared in the Autoplay rows only; the 0 in the error rows is a filler.
        std::uint64_t pieces;
    };
    const auto args = [](const char* line) {
        // Splits at spaces, so no argument in these rows can contain one.
        return QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    // The count runs from 1 to 1'000'000'000, tried at both ends and one step outside each. The
    // long row of nines does not fit in 64 bits and must be refused, not wrapped round to a valid
    // count. A file name, --replay or --scores beside --autoplay is an error.
    const std::vector<Case> cases{
        {args("--autoplay 1"), Action::Autoplay, 1},
        {args("--autoplay 100000 --record g.zts --screenshot b.png --dump-state"), Action::Autoplay,
            100000},
        {args("--autoplay 1000000000"), Action::Autoplay, 1'000'000'000},
        {args("--autoplay 0"), Action::Error, 0},
        {args("--autoplay -5"), Action::Error, 0},
        {args("--autoplay 1000000001"), Action::Error, 0},
        {args("--autoplay 99999999999999999999999"), Action::Error, 0},
        {args("--autoplay ten"), Action::Error, 0},
        {args("--autoplay"), Action::Error, 0},
        {args("--autoplay 5 game.zap"), Action::Error, 0},
        {args("--autoplay 5 --replay g.zts"), Action::Error, 0},
        {args("--autoplay 5 --scores"), Action::Error, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const cli::CommandLineInfo info
            = cli::ParseCommandLine(QStringList{QStringLiteral("zaptile3")} + c.arguments);
        EXPECT_EQ(info.action, c.action) << info.message.toStdString();
        if (c.action == Action::Autoplay) {
            EXPECT_EQ(info.autoplayPieces, c.pieces);
        } else {
            // A refusal has to come with words for the user.
            EXPECT_FALSE(info.message.isEmpty());
        }
    }
    const cli::CommandLineInfo all = cli::ParseCommandLine(
        QStringList{QStringLiteral("zaptile3")} + args("--autoplay 7 --record g.zts --dump-state"));
    // The rows above show only that these options are accepted; here their values are seen to
    // arrive as well.
    EXPECT_EQ(all.record, QStringLiteral("g.zts"));
    EXPECT_TRUE(all.dumpState);
}

} // namespace
