// A game played to its end in the window enters the best-scores table: the player names
// it, --scores lists it, and 观看 plays it again in the main window, at its own pace, to
// the very board a replay of its stored script ends on. The computer's game, played in the
// same window, never enters it.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

#include "GameFixture.h"
#include "ImageCompare.h"
#include "QtWaitUntil.h"

namespace e2e {
namespace {

constexpr QSize kBoardSize{460, 660};
// Everything the board paints lies above the bottom edge of the well's outline; the window
// shows only as much of the 660 rows as fits between its bars.
constexpr QSize kPaintedSize{460, 561};

class ScoreTest : public GameOnX {
protected:
    std::optional<WindowId> WaitForDialog(
        const char* caption, QDeadlineTimer deadline = StepDeadline())
    {
        return m_desktop.WaitForWindow(QString::fromUtf8(caption), deadline);
    }

    void PressEach(const QStringList& keys)
    {
        for (const QString& key : keys) {
            ASSERT_NO_FATAL_FAILURE(Press(key));
        }
    }

    // The board the screen shows, cut out at the board's place.
    static std::optional<QImage> Board(const BoardPicture& picture)
    {
        if (!picture.Origin()) {
            return std::nullopt;
        }
        return picture.Image().copy(QRect(*picture.Origin(), kPaintedSize));
    }

    static bool ShowsBoard(const BoardPicture& picture, const QImage& expected)
    {
        const std::optional<QImage> board = Board(picture);
        return board && !testing_support::FirstDifference(*board, expected);
    }

    // Speed 20 through the speed dialog: focus starts on OK, two tabs reach the field.
    void SetTopSpeed()
    {
        ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+e")));
        const auto speed = WaitForDialog("zapTILE 3.0 Speed Set");
        ASSERT_TRUE(speed) << m_desktop.Error().toStdString();
        ASSERT_TRUE(m_desktop.Focus(*speed));
        ASSERT_NO_FATAL_FAILURE(
            PressEach({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("BackSpace"),
                QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("Return")}));
        ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();
    }

    // Fast drops until a piece no longer fits and the name dialog shows; it, if it did.
    std::optional<WindowId> DropUntilTheNameIsAsked()
    {
        std::optional<WindowId> name;
        testing_support::WaitUntil(
            [&] {
                if (!m_desktop.Press(QStringLiteral("Down"))) {
                    return true;
                }
                name = WaitForDialog("新纪录", QDeadlineTimer(100));
                return name.has_value();
            },
            QDeadlineTimer(60'000));
        return name;
    }

    // What --scores prints of the table.
    QString ListedTable()
    {
        GameProcess list(m_server, m_game.DataHome());
        EXPECT_TRUE(list.Start({QStringLiteral("--scores")})) << list.Error().toStdString();
        EXPECT_TRUE(list.WaitForExit(StepDeadline()));
        EXPECT_EQ(list.ExitCode(), 0) << list.StandardError().toStdString();
        return list.StandardOutput();
    }
};

TEST_F(ScoreTest, AGamePlayedToItsEndIsNamedListedAndWatchedToTheSameBoard)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(SetTopSpeed());

    // Fast drops pile the pieces up until one no longer fits; then the name is asked.
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+s")));
    const std::optional<WindowId> name = DropUntilTheNameIsAsked();
    ASSERT_TRUE(name) << "no name was asked for";
    ASSERT_TRUE(m_desktop.Focus(*name));
    // The field opens with a name chosen; typing replaces it.
    ASSERT_NO_FATAL_FAILURE(PressEach(
        {QStringLiteral("shift+t"), QStringLiteral("e"), QStringLiteral("s"), QStringLiteral("t"),
            QStringLiteral("e"), QStringLiteral("r"), QStringLiteral("Return")}));
    ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();

    // The entry and its script are on disk.
    const QDir scores(m_game.ScoresFolder());
    QStringList scripts;
    testing_support::WaitUntil(
        [&] {
            scripts = scores.entryList({QStringLiteral("*.zts")}, QDir::Files);
            return !scripts.isEmpty();
        },
        StepDeadline());
    ASSERT_EQ(scripts.size(), 1) << scores.path().toStdString();
    const QString listed = ListedTable();
    EXPECT_TRUE(listed.contains(QStringLiteral("Tester"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("\\n +1 +\\d+ +\\d+ +20 "))))
        << listed.toStdString();

    // The board a replay of the stored script ends on.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString expectedPath = folder.filePath(QStringLiteral("replay.png"));
    GameProcess replay(m_server);
    ASSERT_TRUE(replay.Start({QStringLiteral("--replay"), scores.filePath(scripts[0]),
        QStringLiteral("--screenshot"), expectedPath}));
    ASSERT_TRUE(replay.WaitForExit(StepDeadline()));
    ASSERT_EQ(replay.ExitCode(), 0) << replay.StandardError().toStdString();
    const QImage replayed(expectedPath);
    ASSERT_EQ(replayed.size(), kBoardSize);
    const QImage expected
        = replayed.copy(QRect(QPoint(0, 0), kPaintedSize)).convertToFormat(QImage::Format_RGB32);

    // Stop clears the well behind, so that only the watched game can bring that board back.
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+d")));
    const Seen cleared = WaitForPicture(
        [](const BoardPicture& p) { return p.Settled() && p.FilledCells().empty(); });
    ASSERT_TRUE(cleared.found) << cleared.picture.WellText();

    // 排行榜 from the 游戏 menu; Enter watches the best game.
    ASSERT_NO_FATAL_FAILURE(PressEach({QStringLiteral("alt+g"), QStringLiteral("r")}));
    const auto table = WaitForDialog("排行榜");
    ASSERT_TRUE(table) << m_desktop.Error().toStdString();
    ASSERT_TRUE(m_desktop.Focus(*table));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Return")));

    // It plays at its pace: pieces first fall in a well that is not yet the final one.
    const Seen playing = WaitForPicture([&](const BoardPicture& p) {
        return !p.FilledCells().empty() && !ShowsBoard(p, expected);
    });
    ASSERT_TRUE(playing.found) << playing.picture.WellText();
    const Seen ended = WaitForPicture(
        [&](const BoardPicture& p) { return ShowsBoard(p, expected); }, QDeadlineTimer(60'000));
    ASSERT_TRUE(ended.found) << "the watched game never showed the replay's final board:\n"
                             << ended.picture.WellText();

    // Escape goes back to the game behind, as Stop left it.
    ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Escape")));
    const Seen back = WaitForPicture(
        [](const BoardPicture& p) { return p.Settled() && p.FilledCells().empty(); });
    EXPECT_TRUE(back.found) << back.picture.WellText();
}

// The status panel's score line, as the screen shows it.
std::optional<QImage> ScoreLine(const BoardPicture& picture)
{
    if (!picture.Origin()) {
        return std::nullopt;
    }
    return picture.Image().copy(QRect(*picture.Origin() + QPoint(340, 230), QSize(100, 18)));
}

// 电脑演示 from the 游戏 menu: the computer plays a game of its own in the window, pieces
// land and the score rises; Escape hands the window back to the player's board as it was,
// and the table holds nothing of the computer's game.
TEST_F(ScoreTest, TheComputersGamePlaysInTheWindowAndNeverEntersTheTable)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    // The computer's game takes the player's settings: it falls at speed 20.
    ASSERT_NO_FATAL_FAILURE(SetTopSpeed());
    const QString tableBefore = ListedTable();
    const BoardPicture before = Screenshot();
    const std::optional<QImage> scoreBefore = ScoreLine(before);
    ASSERT_TRUE(scoreBefore && before.Settled() && before.FilledCells().empty())
        << before.WellText();

    ASSERT_NO_FATAL_FAILURE(PressEach({QStringLiteral("alt+g"), QStringLiteral("a")}));
    const Seen scored = WaitForPicture(
        [&](const BoardPicture& p) {
            const std::optional<QImage> score = ScoreLine(p);
            return score && *score != *scoreBefore && !p.FilledCells().empty();
        },
        QDeadlineTimer(60'000));
    ASSERT_TRUE(scored.found) << "the computer's game never scored:\n" << scored.picture.WellText();

    ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Escape")));
    const Seen back = WaitForPicture([&](const BoardPicture& p) {
        const std::optional<QImage> score = ScoreLine(p);
        return p.Settled() && p.FilledCells().empty() && score && *score == *scoreBefore;
    });
    EXPECT_TRUE(back.found) << back.picture.WellText();
    EXPECT_EQ(ListedTable(), tableBefore);
    EXPECT_TRUE(
        QDir(m_game.ScoresFolder()).entryList({QStringLiteral("*.zts")}, QDir::Files).isEmpty());
}

TEST_F(ScoreTest, AKeyHeldAsTheGameEndsTypesNothingIntoTheName)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(SetTopSpeed());
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+s")));
    // T held down: the piece turns and turns while it falls, until the well is full.
    ASSERT_TRUE(m_desktop.Hold(QStringLiteral("t"), true)) << m_desktop.Error().toStdString();
    const auto name = WaitForDialog("新纪录", QDeadlineTimer(60'000));
    // Still held a moment after the dialog shows, as a player's finger would be.
    QThread::msleep(600);
    ASSERT_TRUE(m_desktop.Hold(QStringLiteral("t"), false)) << m_desktop.Error().toStdString();
    ASSERT_TRUE(name) << "the game did not end";
    ASSERT_TRUE(m_desktop.Focus(*name));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Return")));

    // The name entered is the one offered, with no turn key typed into it.
    QString listed;
    testing_support::WaitUntil(
        [&] { return (listed = ListedTable()).contains(QStringLiteral("\n   1 ")); },
        StepDeadline());
    ASSERT_TRUE(listed.contains(QStringLiteral("\n   1 "))) << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("tt"))) << listed.toStdString();
}

TEST_F(ScoreTest, AGameTheTableCouldNotTakeIsToldAgainAtTheEndWithAFailingStatus)
{
    // A file where the data folder should be: no folder can be made there, root or not.
    QFile blocker(m_game.ScoresFolder());
    ASSERT_TRUE(QDir().mkpath(m_game.DataHome()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(SetTopSpeed());
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+s")));
    const std::optional<WindowId> name = DropUntilTheNameIsAsked();
    ASSERT_TRUE(name) << "no name was asked for";
    ASSERT_TRUE(m_desktop.Focus(*name));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Return")));
    // The box that says the table could not be saved.
    const auto box = WaitForDialog("zaptile3");
    ASSERT_TRUE(box) << m_desktop.Error().toStdString();
    ASSERT_TRUE(m_desktop.Focus(*box));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Return")));
    ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+x")));

    ASSERT_TRUE(m_game.WaitForExit(StepDeadline()));
    EXPECT_EQ(m_game.ExitCode(), 1);
    const QString errors = m_game.StandardError();
    EXPECT_TRUE(errors.contains(QStringLiteral("没能写入排行榜"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(m_game.ScoresFolder())) << errors.toStdString();
}

} // namespace
} // namespace e2e
