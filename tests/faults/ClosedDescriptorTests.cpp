// The window started with standard output and error closed (`>&- 2>&-`): the connection to
// the display, the recording and every other file the program opens get descriptors of their
// own, so that nothing it would say on standard error lands in one of them.

#include <csignal>

#include <unistd.h>

#include "FaultFixture.h"

namespace faults {
namespace {

TEST_F(FaultTest, TheWindowWithStandardOutputAndErrorClosedPlaysAndRecords)
{
    // The state asked for at the end goes nowhere: a closed output, an error.
    ASSERT_NO_FATAL_FAILURE(
        Start({QStringLiteral("--record"), Recording(), QStringLiteral("--dump-state")}, [] {
            ::close(STDOUT_FILENO);
            ::close(STDERR_FILENO);
        }));
    WaitForWindow(QStringLiteral("无标题 - zaptile3"));
    ASSERT_NO_FATAL_FAILURE(StartGameAndWaitForATick());
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Right")));

    ASSERT_EQ(::kill(static_cast<pid_t>(m_game.processId()), SIGTERM), 0);
    const Ended ended = WaitForEnd();
    ASSERT_TRUE(ended.normal) << "it did not end by itself";
    EXPECT_EQ(ended.status, 128 + SIGTERM);
    // The recording holds the game and nothing else: it replays.
    EXPECT_TRUE(ReplayedState(Recording()).startsWith(QStringLiteral("{\"running\":1")));
}

} // namespace
} // namespace faults
