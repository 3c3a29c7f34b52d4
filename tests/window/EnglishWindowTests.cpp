// The main window in English, with the English catalogue installed as main installs it for
// an en_* locale: every menu item, prompt, status text, caption, board text and screen
// reader text is English and fits the room the window gives it; and without the catalogue
// the window is Chinese, as it always was.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CjkText.h"
#include "engine/BoardLayout.h"
#include "engine/GameBoard.h"
#include "engine/ShapeCatalogue.h"
#include "platform/Translate.h"
#include "platform/qt/Catalogue.h"
#include "platform/qt/QtText.h"
#include "platform/qt/SurfaceDC.h"
#include "res/BoardTexts.h"
#include "res/MainFrameResources.h"
#include "res/Maker.h"
#include "res/StringTable.h"
#include "res/Texts.h"
#include "window/BoardAccessible.h"
#include "window/MainFrm.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using platform::ToQString;

class NoApplication final : public CCmdTarget {
public:
    bool OnCmdMsg(win::UINT /*id*/) override { return true; }
};

// Every menu of the menu bar and every submenu, depth first.
void CollectMenus(QMenu* menu, std::vector<QMenu*>& menus)
{
    menus.push_back(menu);
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            CollectMenus(action->menu(), menus);
        }
    }
}

// The letter after the single '&' of a menu text, or none.
std::optional<QChar> Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return std::nullopt;
}

// The main window, made as the program makes it: the catalogue (or none) first.
class Window {
public:
    explicit Window(std::optional<platform::Language> language)
    {
        if (language) {
            catalogue.emplace(*language);
        }
        frame.emplace(document, application);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&*frame));
    }
    ~Window() { frame.reset(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::vector<QMenu*> Menus() const
    {
        std::vector<QMenu*> menus;
        for (QAction* action : frame->menuBar()->actions()) {
            CollectMenus(action->menu(), menus);
        }
        return menus;
    }
    // The status bar's message pane: the one pane without a frame.
    const QLabel& MessagePane() const
    {
        for (const QLabel* label : frame->statusBar()->findChildren<QLabel*>()) {
            if (label->frameShape() == QFrame::NoFrame) {
                return *label;
            }
        }
        throw std::logic_error("no message pane");
    }
    // How far a text is wider than the message pane's room for it (0 or less: it fits).
    int Overflow(const QString& text) const
    {
        const QLabel& pane = MessagePane();
        return QFontMetrics(pane.font()).horizontalAdvance(text) - pane.contentsRect().width();
    }

    std::optional<platform::Catalogue> catalogue;
    CZaptile3Doc document;
    NoApplication application;
    std::optional<CMainFrame> frame;
};

class EnglishWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.catalogue->HasOwnTexts()); }

    Window window{platform::Language::English};
    CMainFrame& frame = *window.frame;
};

TEST_F(EnglishWindow, EveryMenuAndItemIsEnglishWithAMnemonicOfItsOwn)
{
    std::set<QChar> titles;
    for (QAction* title : frame.menuBar()->actions()) {
        EXPECT_FALSE(HasCjk(title->text())) << title->text().toStdString();
        const auto mnemonic = Mnemonic(title->text());
        ASSERT_TRUE(mnemonic) << title->text().toStdString();
        EXPECT_TRUE(titles.insert(*mnemonic).second) << title->text().toStdString();
    }
    int items = 0;
    for (QMenu* menu : window.Menus()) {
        std::set<QChar> letters;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            ++items;
            const QString text = action->text();
            SCOPED_TRACE(text.toStdString());
            EXPECT_FALSE(HasCjk(text));
            // The accelerator is drawn from the shortcut: in the text it would show twice.
            EXPECT_FALSE(text.contains(QLatin1Char('\t')));
            const auto mnemonic = Mnemonic(text);
            ASSERT_TRUE(mnemonic);
            EXPECT_TRUE(letters.insert(*mnemonic).second) << "the letter is taken";
        }
    }
    EXPECT_EQ(items, 25);

    // A few as a player reads them, accelerators as written.
    EXPECT_EQ(frame.menuBar()->actions().front()->text(), QStringLiteral("&Game"));
    EXPECT_EQ(frame.Action(ID_GAME_START)->text(), QStringLiteral("&Start"));
    EXPECT_EQ(frame.Action(ID_GAME_START)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(frame.Action(ID_GAME_STOP)->text(), QStringLiteral("S&top"));
    EXPECT_EQ(frame.Action(ID_SET_SPEED)->text(), QStringLiteral("Sp&eed..."));
    EXPECT_EQ(frame.Action(ID_VIEW_ZOOM_FIT)->text(), QStringLiteral("&Fit to Screen"));
    EXPECT_EQ(frame.Action(ID_APP_ABOUT)->text(), QStringLiteral("&About zaptile3..."));
}

TEST_F(EnglishWindow, ToolbarButtonsAreNamedInEnglish)
{
    std::vector<QString> names;
    for (QToolButton* button : frame.ToolBar().findChildren<QToolButton*>()) {
        if (button->property("command").isValid()) {
            names.push_back(button->accessibleName());
        }
    }
    EXPECT_EQ(names,
        (std::vector<QString>{
            QStringLiteral("Start"), QStringLiteral("Stop"), QStringLiteral("Pause")}));
}

// Each command's prompt, shown while its item is highlighted or the pointer rests on its
// button, is English and fits the message pane, at 100 % and at 200 %. A command that has
// no prompt in Chinese has none in English either.
TEST_F(EnglishWindow, EveryPromptIsEnglishAndFitsTheStatusBar)
{
    for (const win::UINT zoom : {ID_VIEW_ZOOM_100, ID_VIEW_ZOOM_200}) {
        SCOPED_TRACE(zoom);
        const int width = frame.width();
        frame.Action(zoom)->trigger();
        if (zoom == ID_VIEW_ZOOM_200) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return frame.width() > width; }, 5'000));
            QTest::qWait(0);
        }
        const QString idle = frame.MessageText();
        EXPECT_EQ(idle, QStringLiteral("Ready"));
        int prompts = 0;
        for (QAction* title : frame.menuBar()->actions()) {
            std::vector<QMenu*> menus;
            CollectMenus(title->menu(), menus);
            for (QMenu* menu : menus) {
                for (QAction* action : menu->actions()) {
                    if (action->isSeparator()) {
                        continue;
                    }
                    emit menu->hovered(action);
                    const win::UINT id = action->data().toUInt();
                    const QString prompt = frame.MessageText();
                    SCOPED_TRACE(prompt.toStdString());
                    EXPECT_FALSE(HasCjk(prompt)) << id;
                    EXPECT_EQ(prompt.isEmpty(), res::WrittenString(id).empty()) << id;
                    EXPECT_LE(window.Overflow(prompt), 0) << id;
                    prompts += prompt.isEmpty() ? 0 : 1;
                }
            }
            emit title->menu()->aboutToHide();
            EXPECT_EQ(frame.MessageText(), idle);
        }
        EXPECT_EQ(prompts, 23);
        for (QToolButton* button : frame.ToolBar().findChildren<QToolButton*>()) {
            if (!button->property("command").isValid()) {
                continue;
            }
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(button, &enter);
            EXPECT_FALSE(HasCjk(frame.MessageText()));
            EXPECT_FALSE(frame.MessageText().isEmpty());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
        }
    }
}

// What the status bar says in place of a prompt: the computer's game as it plays and once
// it is over (with the largest score a game reaches), a gamepad coming and going.
TEST_F(EnglishWindow, TheStatusBarsNotesAreEnglishAndFit)
{
    const QString largest = QStringLiteral("9999999");
    const std::vector<QString> notes{
        ToQString(platform::Tr(res::text::kComputerPlaying)),
        ToQString(platform::Tr(res::text::kComputerDone)).arg(largest),
        ToQString(platform::Tr("手柄已连接：%1")).arg(QStringLiteral("Xbox 360 Controller")),
        ToQString(platform::Tr("手柄已断开")),
    };
    for (const QString& note : notes) {
        SCOPED_TRACE(note.toStdString());
        EXPECT_FALSE(HasCjk(note));
        EXPECT_LE(window.Overflow(note), 0);
    }

    const auto idle = [](const CGameBoard&) { return std::optional<engine::GameEvent>(); };
    frame.WatchComputer(idle);
    EXPECT_EQ(frame.MessageText(), notes[0]);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Computer Demo - zaptile3"));
    CZaptile3View* watched = frame.WatchView();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return watched->GetDocument()->m_game.m_bRunning != 0; }, 10'000));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name),
        QStringLiteral("Computer's game: Running"));
    frame.RouteCommand(ID_GAME_STOP);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Untitled - zaptile3"));
    EXPECT_EQ(frame.MessageText(), QStringLiteral("Ready"));
}

// Every text of the string table and every other text of the window in English: message
// boxes, dialog captions, the framework's field messages and the lock panes too.
TEST_F(EnglishWindow, EveryTextOfTheTablesIsEnglish)
{
    std::vector<std::string_view> texts;
    for (const res::StringEntry& entry : res::kStringTable) {
        texts.push_back(entry.text);
    }
    for (const std::string_view text :
        {res::kUntitled, res::text::kColorDialogTitle, res::text::kOpenCaption,
            res::text::kWaveFilter, res::text::kNotAnInteger, res::text::kIntegerRange,
            res::text::kRecordingStopped, res::text::kComputerGame, res::kMakerName,
            res::text::kFrameworkTexts.notAnInteger, res::text::kFrameworkTexts.integerRange}) {
        texts.push_back(text);
    }
    for (const std::string_view text : texts) {
        const QString shown = ToQString(platform::Tr(text));
        EXPECT_FALSE(HasCjk(shown)) << shown.toStdString();
    }
    // A prompt and its tooltip are translated as one string, then parted.
    EXPECT_EQ(res::Prompt(ID_APP_EXIT), "Quit the program; prompts to save documents");
    EXPECT_EQ(res::Tooltip(ID_APP_EXIT), "Exit");
    // Placeholders survive translation, so the messages still name their file.
    EXPECT_TRUE(ToQString(res::LoadString(IDS_HELP_NOT_FOUND)).contains(QStringLiteral("%1")));
    EXPECT_TRUE(ToQString(platform::Tr(res::text::kIntegerRange)).contains(QStringLiteral("%2")));
    EXPECT_TRUE(ToQString(platform::Tr(res::text::kRecordingStopped)).contains("%2"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Untitled - zaptile3"));
}

TEST_F(EnglishWindow, TheBoardsScreenReaderTextsAreEnglish)
{
    using State = window::BoardStatus::State;
    for (const State state :
        {State::NotStarted, State::Running, State::Paused, State::Stopped, State::Ended}) {
        for (int shape = engine::kFirstShape; shape <= engine::kLastShape; ++shape) {
            const window::BoardStatus status{state, 120, 8, shape};
            for (const QString& text :
                {status.Name(false), status.Name(true), status.Description(), status.Text()}) {
                EXPECT_FALSE(HasCjk(text)) << text.toStdString();
            }
        }
    }
    const window::BoardStatus running{State::Running, 120, 8, engine::kFirstShape};
    EXPECT_EQ(running.Name(), QStringLiteral("Game: Running"));
    EXPECT_EQ(running.Description(), QStringLiteral("Score: 120, Speed: 8"));
    EXPECT_EQ(running.Text(), QStringLiteral("State: Running\nScore: 120\nSpeed: 8\nNext: Bar"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&frame.View())->text(QAccessible::Name),
        QStringLiteral("Game: Not started"));
}

// The board's texts, each with the room the board gives it: the state word between its
// label and the panel's right edge, the figures within the panel, the title lines within
// the board.
struct BoardText {
    const char* what;
    int x;
    int y;
    std::string_view text;
    std::string_view suffix; // the widest figure that follows a label
    int right;               // where its room ends
};

std::vector<BoardText> BoardTexts()
{
    namespace layout = engine::layout;
    namespace words = res::board;
    const int panel = layout::kStatusPanel.right;
    const int board = layout::kBackground.right;
    return {
        {"title", layout::kTitle.x, layout::kTitle.y, words::kTitle, {}, board},
        {"maker", layout::kMaker.x, layout::kMaker.y, res::kMakerName, {}, board},
        {"state label", layout::kStateLabel.x, layout::kStateLabel.y, words::kStateLabel, {},
            layout::kStateWordX - 2},
        {"running", layout::kStateWordX, layout::kStateWordY, words::kRunning, {}, panel},
        {"paused", layout::kStateWordX, layout::kStateWordY, words::kPaused, {}, panel},
        {"stopped", layout::kStateWordX, layout::kStateWordY, words::kStopped, {}, panel},
        {"score", layout::kScoreX, layout::kScoreY, words::kScoreLabel, "9999999", panel},
        {"speed", layout::kSpeedX, layout::kSpeedY, words::kSpeedLabel, "10", panel},
    };
}

QString Written(const BoardText& text, bool translated)
{
    return ToQString(translated ? platform::Tr(text.text) : text.text) + ToQString(text.suffix);
}

// Where a text shows on the board: its line, and wherever its ink reaches beyond.
QRect Room(const BoardText& text, const QString& shown)
{
    const QFontMetrics metrics(platform::DefaultFont());
    const QRect line(text.x, text.y, metrics.horizontalAdvance(shown), metrics.height());
    return line.united(metrics.boundingRect(shown).translated(text.x, text.y + metrics.ascent()));
}

TEST_F(EnglishWindow, TheBoardsTextsAreEnglishAndFitTheirRoom)
{
    for (const BoardText& text : BoardTexts()) {
        const QString shown = Written(text, true);
        EXPECT_FALSE(HasCjk(shown)) << text.what;
        EXPECT_LE(Room(text, shown).right() + 1, text.right)
            << text.what << ": " << shown.toStdString();
    }
}

// The English board differs from the Chinese one only where its texts are.
TEST(EnglishBoard, DiffersFromTheChineseOnlyWhereTheTextsAre)
{
    const auto paint = [](bool english) {
        std::optional<platform::Catalogue> catalogue;
        if (english) {
            catalogue.emplace(platform::Language::English);
        }
        CZaptile3Doc document;
        CZaptile3View view(document);
        view.resize(460, 660);
        view.OnGameStart();
        return view.Surface().convertToFormat(QImage::Format_RGB32);
    };
    const QImage chinese = paint(false);
    const QImage english = paint(true);
    ASSERT_EQ(chinese.size(), english.size());

    QRegion texts;
    {
        platform::Catalogue catalogue(platform::Language::English);
        for (const BoardText& text : BoardTexts()) {
            texts += Room(text, Written(text, false));
            texts += Room(text, Written(text, true));
        }
    }
    int differing = 0;
    for (int y = 0; y < chinese.height(); ++y) {
        for (int x = 0; x < chinese.width(); ++x) {
            if (chinese.pixel(x, y) != english.pixel(x, y)) {
                ++differing;
                EXPECT_TRUE(texts.contains(QPoint(x, y))) << x << "," << y;
            }
        }
    }
    EXPECT_GT(differing, 0) << "the board shows its texts in English";
}

// Without the catalogue, the window speaks Chinese as it always did.
TEST(ChineseWindow, WithoutTheCatalogueTheWindowIsChinese)
{
    Window window(std::nullopt);
    CMainFrame& frame = *window.frame;
    EXPECT_EQ(frame.menuBar()->actions().front()->text(), QStringLiteral("游戏(&G)"));
    EXPECT_EQ(frame.Action(ID_GAME_STOP)->text(), QStringLiteral("停止(&d)"));
    EXPECT_EQ(frame.MessageText(), QStringLiteral("就绪"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("无标题 - zaptile3"));
    emit window.Menus().front()->hovered(frame.Action(ID_GAME_DEMO));
    EXPECT_EQ(
        frame.MessageText(), QStringLiteral("看电脑玩一局：按 Esc、停止或开始把窗口交还给你"));
    const window::BoardStatus running{window::BoardStatus::State::Running, 120, 8, 15};
    EXPECT_EQ(running.Name(true), QStringLiteral("电脑演示：运行中"));
    EXPECT_EQ(running.Description(), QStringLiteral("积分: 120，速度: 8"));
    EXPECT_EQ(running.Text(), QStringLiteral("状态: 运行中\n积分: 120\n速度: 8\n下一块: 方块"));
}

} // namespace
