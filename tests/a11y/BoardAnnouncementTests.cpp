// What the board tells a screen reader, on the real view offscreen: its accessible (made by
// the factory the view installs), and what is announced as the game changes. That the events
// reach a screen reader is for tests/a11y/a11y_tree.py, over a real AT-SPI bus.

#include <gtest/gtest.h>

#include <QAccessible>

#include <utility>
#include <vector>

#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using Changes = std::vector<QAccessible::Event>;

class BoardAnnouncementTest : public ::testing::Test {
protected:
    QAccessibleInterface* Board() { return QAccessible::queryAccessibleInterface(&view); }
    QString Name() { return Board()->text(QAccessible::Name); }
    QString Description() { return Board()->text(QAccessible::Description); }
    QString Text()
    {
        QAccessibleTextInterface* text = Board()->textInterface();
        return text ? text->text(0, text->characterCount()) : QString();
    }
    // What a screen reader is told of what `play` does to the view's game.
    template <typename Play> Changes Told(Play play)
    {
        const window::BoardStatus before = view.AccessibleStatus();
        play();
        return window::BoardChanges(before, view.AccessibleStatus());
    }
    // Ticks until a piece lands (a new one is dealt, or the game ends); true if one did
    // within a well's height.
    bool TickUntilLanding()
    {
        const CGameBoard& game = document.m_game;
        const int next = game.m_nNextShape;
        const auto landed = [&] { return game.m_nNextShape != next || game.m_bRunning == 0; };
        for (int tick = 0; tick < 40 && !landed(); ++tick) {
            view.OnTimer(0);
        }
        return landed();
    }

    CZaptile3Doc document;
    CZaptile3View view{document};
};

constexpr auto kName = QAccessible::NameChanged;
constexpr auto kDescription = QAccessible::DescriptionChanged;
constexpr auto kText = QAccessible::TextUpdated;

TEST_F(BoardAnnouncementTest, AFreshBoardIsACanvasThatSaysTheGameHasNotStarted)
{
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Board()->role(), QAccessible::Canvas);
    EXPECT_EQ(Board()->text(QAccessible::Name), QStringLiteral("游戏：未开始"));
    EXPECT_EQ(Board()->text(QAccessible::Description), QStringLiteral("积分: 0，速度: 1"));
    // The preview box is empty until the first piece is dealt, and so is its line.
    EXPECT_EQ(Text(), QStringLiteral("状态: 未开始\n积分: 0\n速度: 1"));
}

// Each command that changes the game's state is told once, as the board's new name and its
// new text; the state before decides what a board that no longer runs is called.
TEST_F(BoardAnnouncementTest, EachChangeOfStateIsToldAsTheNewName)
{
    struct Step {
        void (CZaptile3View::*command)();
        const char* name;
        Changes told;
    };
    const std::vector<Step> steps{
        {&CZaptile3View::OnGameStop, "游戏：未开始", {}}, // nothing to stop yet
        {&CZaptile3View::OnGameStart, "游戏：运行中", {kName, kText}},
        {&CZaptile3View::OnGamePause, "游戏：已暂停", {kName, kText}},
        {&CZaptile3View::OnGamePause, "游戏：运行中", {kName, kText}},
        {&CZaptile3View::OnGameStop, "游戏：已停止", {kName, kText}},
        {&CZaptile3View::OnGamePause, "游戏：已停止", {}}, // no game to pause
        {&CZaptile3View::OnGameStart, "游戏：运行中", {kName, kText}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(Told([&] { (view.*step.command)(); }), step.told);
        EXPECT_EQ(Name(), QString::fromUtf8(step.name));
        EXPECT_TRUE(Text().startsWith(
            QStringLiteral("状态: ") + Name().section(QStringLiteral("："), 1) + '\n'));
    }
}

// Moves, ticks and landings that score nothing are not announced, or a screen reader would
// talk over the whole game; the text still shows the new next piece.
TEST_F(BoardAnnouncementTest, MovesAndLandingsAloneAreNotAnnounced)
{
    view.OnGameStart();
    const QString before = Text();
    const Changes told = Told([this] {
        for (int key : {37, 39, 84, 37}) {
            view.OnKeyDown(static_cast<win::UINT>(key), 1, 0);
        }
        ASSERT_TRUE(TickUntilLanding());
    });
    EXPECT_EQ(told, Changes{});
    EXPECT_NE(Text(), before);
    EXPECT_TRUE(Text().contains(QStringLiteral("\n下一块: ")));
}

// A game that ends by itself says so, unlike one stopped: the picture shows which, the
// name must too.
TEST_F(BoardAnnouncementTest, AGameThatEndsByItselfIsToldAsEnded)
{
    view.OnGameStart();
    // Everything below the top row taken, one column left free so that no row clears: the
    // falling piece lands at once and the next one does not fit.
    for (int row = 2; row <= kFieldRows; ++row) {
        for (int column = 2; column <= kFieldColumns; ++column) {
            document.m_game.m_nWell[row][column] = 1;
        }
    }
    EXPECT_EQ(Told([this] { ASSERT_TRUE(TickUntilLanding()); }), (Changes{kName, kText}));
    EXPECT_EQ(Name(), QStringLiteral("游戏：已结束"));
    EXPECT_TRUE(Text().startsWith(QStringLiteral("状态: 已结束\n")));
}

// A change of score or speed is told as the new description and text; the speed dialog's
// reset is a change of state and of speed at once.
TEST_F(BoardAnnouncementTest, ScoreAndSpeedAreToldAsTheNewDescription)
{
    view.OnGameStart();
    document.m_game.m_nScore = 40; // as a landing that cleared three rows leaves it
    EXPECT_EQ(Told([this] { view.OnTimer(0); }), (Changes{kDescription, kText}));
    EXPECT_EQ(Description(), QStringLiteral("积分: 40，速度: 1"));
    EXPECT_TRUE(Text().contains(QStringLiteral("\n积分: 40\n")));

    const auto newSpeed = [this] {
        view.Handle(engine::GameEvent{engine::GameEvent::Kind::Speed, {12}});
    };
    EXPECT_EQ(Told(newSpeed), (Changes{kName, kDescription, kText}));
    EXPECT_EQ(Name(), QStringLiteral("游戏：已停止"));
    EXPECT_EQ(Description(), QStringLiteral("积分: 0，速度: 12"));
}

} // namespace

// The next piece is named after the piece its shape code is a turn of, for every code.
TEST(BoardStatusText, NamesTheNextPieceOfEveryShapeCode)
{
    const std::vector<std::pair<int, const char*>> pieces{{1, "长条"}, {2, "长条"}, {3, "J 形"},
        {6, "J 形"}, {7, "L 形"}, {10, "L 形"}, {11, "T 形"}, {14, "T 形"}, {15, "方块"},
        {16, "S 形"}, {17, "S 形"}, {18, "Z 形"}, {19, "Z 形"}};
    for (const auto& [shape, name] : pieces) {
        const window::BoardStatus status{window::BoardStatus::State::Running, 0, 1, shape};
        EXPECT_TRUE(status.Text().endsWith(QStringLiteral("\n下一块: ") + QString::fromUtf8(name)))
            << shape << ": " << status.Text().toStdString();
    }
    // A code outside the catalogue names no piece.
    const window::BoardStatus unknown{window::BoardStatus::State::Running, 0, 1, 20};
    EXPECT_FALSE(unknown.Text().contains(QStringLiteral("下一块")));
}
