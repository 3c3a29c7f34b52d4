// A game in the window ended from outside: by a signal (the session ends, Ctrl+C in the
// terminal) or by its display going away. Either way the program ends by itself, says why,
// and leaves a whole recording that replays; a signal also leaves what was asked for at the
// end and nothing in the temporary folder.

#include <QFileInfo>
#include <QImage>

#include <array>
#include <csignal>

#include "FaultFixture.h"

namespace faults {
namespace {

const QString kCaption = QStringLiteral("无标题 - zaptile3");

struct SignalCase {
    const char* name;
    int signal;
};

class SignalTest : public FaultTest, public ::testing::WithParamInterface<SignalCase> { };

TEST_P(SignalTest, EndsTheGameCleanlyWithEverythingWritten)
{
    const QString board = OutFile(QStringLiteral("board.png"));
    ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("--record"), Recording(),
        QStringLiteral("--dump-state"), QStringLiteral("--screenshot"), board}));
    WaitForWindow(kCaption);
    ASSERT_NO_FATAL_FAILURE(StartGameAndWaitForATick());
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Right")));

    ASSERT_EQ(::kill(static_cast<pid_t>(m_game.processId()), GetParam().signal), 0);
    const Ended ended = WaitForEnd();
    ASSERT_TRUE(ended.normal) << "it did not end by itself";
    EXPECT_EQ(ended.status, 128 + GetParam().signal) << ended.errors.toStdString();

    // The state it ended in is the one its recording replays to: nothing was lost.
    const QString live = ended.output.trimmed();
    EXPECT_TRUE(live.startsWith(QStringLiteral("{\"running\":1"))) << live.toStdString();
    EXPECT_EQ(ReplayedState(Recording()).toStdString(), live.toStdString());
    EXPECT_EQ(QImage(board).size(), QSize(460, 660));
    EXPECT_EQ(m_out.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList{QStringLiteral("board.png"), QStringLiteral("game.zts")}));
    EXPECT_TRUE(TempFolder().isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << TempFolder().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
    ::testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT},
        SignalCase{"HangUp", SIGHUP}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST_F(FaultTest, TheDisplayGoingAwayEndsTheGameWithAWholeRecording)
{
    ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("--record"), Recording()}));
    WaitForWindow(kCaption);
    ASSERT_NO_FATAL_FAILURE(StartGameAndWaitForATick());
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Left")));
    WaitForRecording(
        [](const std::vector<replay::GameEvent>& events) {
            return events.back().kind == replay::GameEvent::Kind::Key
                || events.back().kind == replay::GameEvent::Kind::Tick;
        },
        "the key press");
    const std::size_t before = Recorded().size();

    TakeTheDisplayAway();
    const Ended ended = WaitForEnd();
    ASSERT_TRUE(ended.normal) << "it did not end by itself";
    EXPECT_NE(ended.status, 0);
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("与显示器的连接断了")))
        << ended.errors.toStdString();

    QFile file(Recording());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith('\n'));
    EXPECT_GE(Recorded().size(), before);
    EXPECT_TRUE(ReplayedState(Recording()).startsWith(QStringLiteral("{\"running\":1")));
}

} // namespace
} // namespace faults
