// Games played in the window with the real timer and recorded as they go, then played again
// from the recording without a window: the replay must end in the very state the window
// ended in, on the very same board, pixel for pixel. Each step waits until the recording
// shows the program handled it and the timer ticked after it, so ticks and keys interleave.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <utility>

#include "GameFixture.h"
#include "ImageCompare.h"
#include "QtWaitUntil.h"

namespace e2e {
namespace {

constexpr QSize kBoardSize{460, 660};

const QString kTick = QStringLiteral("tick");

// The cells of the well that the state line says are occupied, the falling piece among them.
Cells OccupiedCells(const QJsonObject& state)
{
    Cells cells;
    const QJsonArray rows = state.value(QStringLiteral("well")).toArray();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString text = rows.at(row).toString();
        for (qsizetype column = 0; column < text.size(); ++column) {
            if (text.at(column) == QLatin1Char('1')) {
                cells.emplace(static_cast<int>(row) + 1, static_cast<int>(column) + 1);
            }
        }
    }
    return cells;
}

class RoundTripTest : public GameOnX {
protected:
    // What a run printed at its end and the board it wrote.
    struct Ending {
        QString state;
        QImage board;
    };

    void SetUp() override
    {
        GameOnX::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }

    QString Recording() const { return m_folder.filePath(QStringLiteral("game.zts")); }

    void LaunchRecording()
    {
        Launch({QStringLiteral("--record"), Recording(), QStringLiteral("--dump-state"),
            QStringLiteral("--screenshot"), m_folder.filePath(QStringLiteral("live.png"))});
    }

    // The events recorded so far, a line each, without the comments.
    QStringList Recorded() const
    {
        QFile file(Recording());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (!text.isEmpty() && !text.startsWith(QLatin1Char('#'))) {
                lines << text;
            }
        }
        return lines;
    }

    template <typename Condition> void WaitForRecording(Condition condition, const char* what)
    {
        QStringList lines;
        const bool shown = testing_support::WaitUntil(
            [&] { return condition(lines = Recorded()); }, StepDeadline());
        ASSERT_TRUE(shown) << "the recording never showed " << what << "; it has:\n"
                           << lines.join(QLatin1Char('\n')).toStdString();
    }

    // Presses the keys, then waits until the recording shows the program handled them as
    // `event` and the gravity timer ticked at least once after that.
    void PressThenTick(const QString& keys, const QString& event)
    {
        const qsizetype before = Recorded().size();
        ASSERT_NO_FATAL_FAILURE(Press(keys));
        const std::string what = event.toStdString() + " and a tick after it";
        WaitForRecording(
            [&](const QStringList& lines) {
                const qsizetype at = lines.indexOf(event, before);
                return at >= 0 && lines.indexOf(kTick, at + 1) > at;
            },
            what.c_str());
    }

    // Types into the speed dialog as a player would: the focus starts on OK, two tabs reach
    // the field, whose offered value goes before the new one is typed.
    void SetSpeedInTheDialog(const QString& speed)
    {
        ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+e")));
        const std::optional<WindowId> dialog
            = m_desktop.WaitForWindow(QStringLiteral("zapTILE 3.0 Speed Set"), StepDeadline());
        ASSERT_TRUE(dialog) << m_desktop.Error().toStdString();
        ASSERT_TRUE(m_desktop.Focus(*dialog)) << m_desktop.Error().toStdString();
        for (const QString& key : {QStringLiteral("Tab"), QStringLiteral("Tab"),
                 QStringLiteral("BackSpace"), speed, QStringLiteral("Return")}) {
            ASSERT_NO_FATAL_FAILURE(Press(key));
        }
        const QString event = QStringLiteral("speed ") + speed;
        WaitForRecording([&](const QStringList& lines) { return lines.contains(event); },
            event.toStdString().c_str());
        // With no window manager, nobody hands the focus back when the dialog closes.
        ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();
    }

    // Ends the game with Ctrl+X and answers what it printed and wrote.
    void Quit(Ending& live)
    {
        ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+x")));
        ASSERT_TRUE(m_game.WaitForExit(StepDeadline())) << "still running";
        ASSERT_FALSE(m_game.Crashed());
        ASSERT_EQ(m_game.ExitCode(), 0) << m_game.StandardError().toStdString();
        live = {m_game.StandardOutput(), QImage(m_folder.filePath(QStringLiteral("live.png")))};
    }

    void Replay(Ending& replayed)
    {
        const QString picture = m_folder.filePath(QStringLiteral("replay.png"));
        GameProcess replay(m_server);
        ASSERT_TRUE(replay.Start({QStringLiteral("--replay"), Recording(),
            QStringLiteral("--dump-state"), QStringLiteral("--screenshot"), picture}))
            << replay.Error().toStdString();
        ASSERT_TRUE(replay.WaitForExit(StepDeadline())) << "the replay still runs";
        ASSERT_FALSE(replay.Crashed());
        ASSERT_EQ(replay.ExitCode(), 0) << replay.StandardError().toStdString();
        replayed = {replay.StandardOutput(), QImage(picture)};
    }

    // Ends the recorded game, replays it and compares the two endings; answers the state.
    void EndAndCompareWithTheReplay(QJsonObject& state)
    {
        Ending live;
        ASSERT_NO_FATAL_FAILURE(Quit(live));
        Ending replayed;
        ASSERT_NO_FATAL_FAILURE(Replay(replayed));

        EXPECT_EQ(replayed.state.toStdString(), live.state.toStdString())
            << "recording:\n"
            << Recorded().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(live.state.count(QLatin1Char('\n')), 1) << live.state.toStdString();
        const QJsonDocument json = QJsonDocument::fromJson(live.state.toUtf8());
        ASSERT_TRUE(json.isObject()) << live.state.toStdString();
        state = json.object();

        ASSERT_EQ(live.board.size(), kBoardSize);
        ASSERT_EQ(replayed.board.size(), kBoardSize);
        const std::optional<QPoint> difference
            = testing_support::FirstDifference(live.board, replayed.board);
        EXPECT_FALSE(difference) << "the boards first differ at " << difference->x() << ','
                                 << difference->y();
        // The picture is the board of that state, not merely the same picture twice.
        const BoardPicture board(live.board);
        EXPECT_EQ(board.Origin(), QPoint(0, 0));
        EXPECT_TRUE(board.Settled()) << board.WellText();
        EXPECT_EQ(board.FilledCells(), OccupiedCells(state))
            << board.WellText() << "\nstate: " << live.state.toStdString();
    }

    QTemporaryDir m_folder;
};

TEST_F(RoundTripTest, KeysPauseAndStopAmongTicksReplayToTheSameEnd)
{
    ASSERT_NO_FATAL_FAILURE(LaunchRecording());
    // Left, Right, T and Down are the keys the game starts with; Ctrl+D stops the game and
    // Ctrl+S starts a new one in its place.
    const std::pair<const char*, const char*> steps[] = {
        {"ctrl+s", "start"},
        {"Left", "key 37"},
        {"Right", "key 39"},
        {"t", "key 84"},
        {"Down", "key 40"},
        {"ctrl+p", "pause"},
        {"ctrl+p", "pause"},
        {"Left", "key 37"},
        {"ctrl+d", "stop"},
        {"ctrl+s", "start"},
        {"Left", "key 37"},
        {"t", "key 84"},
        // Five rows a drop: enough of them land the piece on the floor.
        {"Down", "key 40"},
        {"Down", "key 40"},
        {"Down", "key 40"},
        {"Down", "key 40"},
        {"Down", "key 40"},
        {"Down", "key 40"},
    };
    for (const auto& [keys, event] : steps) {
        ASSERT_NO_FATAL_FAILURE(
            PressThenTick(QString::fromLatin1(keys), QString::fromLatin1(event)));
    }

    QJsonObject state;
    ASSERT_NO_FATAL_FAILURE(EndAndCompareWithTheReplay(state));
    // The second game runs, with its first piece landed and the next one falling.
    EXPECT_EQ(state.value(QStringLiteral("running")).toInt(), 1);
    EXPECT_GT(OccupiedCells(state).size(), 4U);
}

TEST_F(RoundTripTest, SpeedSetInTheDialogReplaysToTheSameEnd)
{
    ASSERT_NO_FATAL_FAILURE(LaunchRecording());
    ASSERT_NO_FATAL_FAILURE(SetSpeedInTheDialog(QStringLiteral("5")));
    for (const auto& [keys, event] : {std::pair{"ctrl+s", "start"}, std::pair{"Right", "key 39"},
             std::pair{"t", "key 84"}, std::pair{"Down", "key 40"}}) {
        ASSERT_NO_FATAL_FAILURE(
            PressThenTick(QString::fromLatin1(keys), QString::fromLatin1(event)));
    }

    QJsonObject state;
    ASSERT_NO_FATAL_FAILURE(EndAndCompareWithTheReplay(state));
    EXPECT_EQ(state.value(QStringLiteral("speed")).toInt(), 5);
    EXPECT_EQ(state.value(QStringLiteral("settings"))
                  .toObject()
                  .value(QStringLiteral("start_speed"))
                  .toInt(),
        5);
}

// The computer's game played in the window meanwhile, with its moves sounding, and ended
// with Escape: the recording and the state dump hold the player's game alone, and the
// recording replays to it, sounds included.
TEST_F(RoundTripTest, TheComputersGameMeanwhileReachesNeitherTheRecordingNorTheDump)
{
    ASSERT_NO_FATAL_FAILURE(LaunchRecording());
    ASSERT_NO_FATAL_FAILURE(PressThenTick(QStringLiteral("ctrl+s"), QStringLiteral("start")));
    ASSERT_NO_FATAL_FAILURE(PressThenTick(QStringLiteral("Left"), QStringLiteral("key 37")));

    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("alt+g")));
    ASSERT_TRUE(m_desktop.WaitForVisibleWindows(m_game.ProcessId(), 2, StepDeadline()))
        << "the game menu did not open";
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("a")));
    // Three pieces or more on the computer's board: two of them landed.
    const Seen played = WaitForPicture(
        [](const BoardPicture& p) { return p.FilledCells().size() >= 12; }, QDeadlineTimer(30'000));
    ASSERT_TRUE(played.found) << "the computer landed no pieces:\n" << played.picture.WellText();
    ASSERT_TRUE(m_desktop.Focus(m_window)) << m_desktop.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Escape")));
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] { return m_desktop.WindowName(m_window) == GameProcess::UntitledCaption(); },
        StepDeadline()))
        << m_desktop.WindowName(m_window).toStdString();

    // The player's game, paused behind the computer's, goes on.
    ASSERT_NO_FATAL_FAILURE(PressThenTick(QStringLiteral("ctrl+p"), QStringLiteral("pause")));
    ASSERT_NO_FATAL_FAILURE(PressThenTick(QStringLiteral("Right"), QStringLiteral("key 39")));
    for (const QString& line : Recorded()) {
        for (const char* move : {"left", "right", "rotate", "drop"}) {
            EXPECT_FALSE(line.startsWith(QLatin1String(move))) << line.toStdString();
        }
    }

    QJsonObject state;
    ASSERT_NO_FATAL_FAILURE(EndAndCompareWithTheReplay(state));
    EXPECT_EQ(state.value(QStringLiteral("running")).toInt(), 1);
    EXPECT_EQ(state.value(QStringLiteral("paused")).toInt(), 0);
}

} // namespace
} // namespace e2e
