// A recording that cannot go on (a full disk, a file size limit) stops for good and leaves
// only whole lines: the script still reads, and plays exactly the events that were written.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/SystemErrors.h"
#include "replay/GameScript.h"
#include "replay/ScriptRecorder.h"

namespace {

using replay::GameEvent;
using replay::ScriptRecorder;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A private folder, removed with what is in it.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/zaptile3-recorder-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        m_folder = name;
    }
    void TearDown() override
    {
        for (const std::string& file : m_files) {
            ::unlink(file.c_str());
        }
        ::rmdir(m_folder.c_str());
    }
    std::string File(const std::string& name)
    {
        m_files.push_back(m_folder + "/" + name);
        return m_files.back();
    }

    std::string m_folder;
    std::vector<std::string> m_files;
};

TEST_F(RecorderTest, AFileThatCannotBeCreatedSaysWhy)
{
    // Each says why in the game's words for the system's reason.
    struct Case {
        std::string path;
        int error;
    };
    const std::string plain = File("plain");
    std::ofstream(plain) << "x";
    for (const Case& c : {Case{"/dev/full", ENOSPC}, Case{m_folder + "/missing/game.zts", ENOENT},
             Case{plain + "/game.zts", ENOTDIR}, Case{m_folder, EISDIR}}) {
        const ScriptRecorder recorder(c.path);
        EXPECT_FALSE(recorder.IsOpen()) << c.path;
        EXPECT_EQ(recorder.ErrorCode(), c.error) << c.path;
        EXPECT_EQ(recorder.Error(), platform::DescribeSystemError(c.error)) << c.path;
    }
}

// Each event written is on disk at once, before the next is handled.
TEST_F(RecorderTest, EveryEventIsOnDiskAsSoonAsItIsRecorded)
{
    const std::string path = File("game.zts");
    ScriptRecorder recorder(path);
    ASSERT_TRUE(recorder.IsOpen()) << recorder.Error();
    GameEvent tick;
    tick.kind = GameEvent::Kind::Tick;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(recorder.Record(tick));
        std::istringstream in(Contents(path));
        const replay::ParsedScript script = replay::ParseScript(in);
        ASSERT_FALSE(script.error);
        EXPECT_EQ(script.events.size(), static_cast<std::size_t>(i));
    }
}

// The file size limit stands for a full disk: the kernel refuses the write past it, as it
// does when the disk has no room left.
TEST_F(RecorderTest, AWriteThatFailsStopsTheRecordingAtItsLastWholeLine)
{
    const std::string path = File("game.zts");
    std::vector<GameEvent> events;
    for (std::uint32_t i = 0; i < 100; ++i) {
        GameEvent event;
        event.kind = i % 3 == 0 ? GameEvent::Kind::Tick : GameEvent::Kind::Key;
        if (event.kind == GameEvent::Kind::Key) {
            event.values = {37 + i % 4};
        }
        event.count = 1 + i;
        events.push_back(event);
    }

    std::size_t recorded = 0;
    std::string error;
    {
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 300;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

        ScriptRecorder recorder(path);
        const bool opened = recorder.IsOpen();
        while (recorded < events.size() && recorder.Record(events[recorded])) {
            ++recorded;
        }
        // Once stopped it stays stopped, even for a line that would fit.
        GameEvent shortest;
        shortest.kind = GameEvent::Kind::Start;
        const bool afterwards = recorder.Record(shortest);
        error = recorder.Error();

        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        ASSERT_TRUE(opened);
        EXPECT_FALSE(afterwards);
    }
    ASSERT_LT(recorded, events.size()) << "the limit was never reached";
    EXPECT_GT(recorded, 5u);
    EXPECT_EQ(error, platform::DescribeSystemError(EFBIG));

    const std::string text = Contents(path);
    EXPECT_LE(text.size(), 300u);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "half a line was left: " << text;
    std::istringstream in(text);
    const replay::ParsedScript script = replay::ParseScript(in);
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.events.size(), recorded);
    for (std::size_t i = 0; i < recorded; ++i) {
        GameEvent expected = events[i];
        expected.line = script.events[i].line;
        EXPECT_EQ(script.events[i], expected) << "event " << i;
    }
}

} // namespace
