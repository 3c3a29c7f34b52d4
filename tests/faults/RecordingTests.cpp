// A recording that fills the disk during play: the player is told once, in a box, the game
// goes on, and the exit status says the recording is incomplete. What was recorded is whole
// and replays. A recording into a pipe: one that nobody reads is refused at once, and one
// whose reader leaves stops as a full disk does.

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FaultFixture.h"
#include "SmallDisk.h"

namespace faults {
namespace {

constexpr rlim_t kRoomOnDisk = 400;

class RecordingTest : public FaultTest {
protected:
    // Plays, recording, until the disk (however it fills) takes no more lines: one box, the
    // game goes on, status 3, and a recording of whole lines that replays. `presses` key
    // lines must be more than the disk has room for.
    void RecordUntilTheDiskIsFull(int presses, std::function<void()> childSetup = {})
    {
        const QString path = Recording();
        ASSERT_NO_FATAL_FAILURE(
            Start({QStringLiteral("--record"), path, QStringLiteral("--dump-state")},
                std::move(childSetup)));
        const WindowId game = WaitForWindow(QStringLiteral("无标题 - zaptile3"));
        ASSERT_NO_FATAL_FAILURE(StartGameAndWaitForATick());
        ASSERT_NO_FATAL_FAILURE(PressRepeatedly(QStringLiteral("Right"), presses));

        const WindowId box = WaitForWindow(QStringLiteral("zaptile3"));
        ASSERT_NE(box, 0u);
        ASSERT_EQ(m_game.state(), QProcess::Running);
        ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Return")));
        // More events that cannot be recorded: no second box, no second message.
        ASSERT_NO_FATAL_FAILURE(Focus(game));
        ASSERT_NO_FATAL_FAILURE(PressRepeatedly(QStringLiteral("Left"), 10));
        ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+x")));

        const Ended ended = WaitForEnd();
        ASSERT_TRUE(ended.normal) << "it did not end by itself";
        EXPECT_EQ(ended.status, 3) << ended.errors.toStdString();
        EXPECT_EQ(ended.errors.count(QStringLiteral("已中断")), 1) << ended.errors.toStdString();
        EXPECT_TRUE(ended.errors.contains(QStringLiteral("不完整"))) << ended.errors.toStdString();
        // The game went on after the recording stopped: still running at the end.
        EXPECT_TRUE(ended.output.startsWith(QStringLiteral("{\"running\":1")))
            << ended.output.toStdString();

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.endsWith('\n')) << "half a line was left";
        EXPECT_FALSE(Recorded().empty());
        EXPECT_TRUE(ReplayedState(path).startsWith(QStringLiteral("{\"running\":1")));
    }
};

// A file size limit stands for the full disk: the kernel refuses the writes past it as it
// refuses writes to a disk with no room left.
TEST_F(RecordingTest, ARecordingPastAFileSizeLimitIsToldOnceAndTheGameGoesOn)
{
    // Far more key lines than fit.
    ASSERT_NO_FATAL_FAILURE(RecordUntilTheDiskIsFull(80, [] {
        const rlimit limit{kRoomOnDisk, kRoomOnDisk};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Writes past the limit then fail, as on a full disk, instead of killing.
        std::signal(SIGXFSZ, SIG_IGN);
    }));
    EXPECT_LE(QFileInfo(Recording()).size(), static_cast<qint64>(kRoomOnDisk));
}

// A disk that is full for real: a tmpfs of the test's own with one page left.
TEST_F(RecordingTest, ARecordingOnADiskThatFillsUpIsToldOnceAndTheGameGoesOn)
{
    const QString folder = OutFile(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const testing_support::SmallDisk disk(
        QFile::encodeName(folder).toStdString(), 16 * testing_support::SmallDisk::kPage);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here (root only): " << disk.Error();
    }
    ASSERT_TRUE(disk.Fill(1));
    SetRecording(QDir(folder).filePath(QStringLiteral("game.zts")));
    // A page holds some 580 key lines.
    ASSERT_NO_FATAL_FAILURE(RecordUntilTheDiskIsFull(800));
}

TEST_F(FaultTest, ARecordingThatCannotBeCreatedEndsBeforeTheWindowOpens)
{
    for (const QString& path :
        {QStringLiteral("/dev/full"), OutFile(QStringLiteral("missing/game.zts"))}) {
        ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("--record"), path}));
        const Ended ended = WaitForEnd();
        ASSERT_TRUE(ended.normal) << path.toStdString();
        EXPECT_EQ(ended.status, 1);
        EXPECT_TRUE(ended.errors.contains(QStringLiteral("无法写入 ") + path))
            << ended.errors.toStdString();
        EXPECT_FALSE(
            m_desktop->WaitForWindow(QStringLiteral("无标题 - zaptile3"), QDeadlineTimer(0)));
    }
}

// A pipe's reading end, open without waiting for a writer; closed when it goes.
class PipeReader {
public:
    explicit PipeReader(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    { }
    ~PipeReader() { Close(); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    void Close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

TEST_F(FaultTest, ARecordingIntoAPipeWhoseReaderLeavesStopsAndTheGameGoesOn)
{
    const QString pipe = OutFile(QStringLiteral("game.pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    PipeReader reader(pipe);
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_NO_FATAL_FAILURE(
        Start({QStringLiteral("--record"), pipe, QStringLiteral("--dump-state")}));
    const WindowId game = WaitForWindow(QStringLiteral("无标题 - zaptile3"));
    // The reader goes away without reading: the next line written meets no one.
    reader.Close();
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+s")));

    const WindowId box = WaitForWindow(QStringLiteral("zaptile3"));
    ASSERT_NE(box, 0u);
    ASSERT_EQ(m_game.state(), QProcess::Running) << "a pipe with no reader ended the game";
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Return")));
    // Whichever event met the closed pipe first, a game runs from here on.
    ASSERT_NO_FATAL_FAILURE(Focus(game));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+s")));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+x")));

    const Ended ended = WaitForEnd();
    ASSERT_TRUE(ended.normal) << "it did not end by itself";
    EXPECT_EQ(ended.status, 3) << ended.errors.toStdString();
    EXPECT_EQ(ended.errors.count(QStringLiteral("已中断")), 1) << ended.errors.toStdString();
    EXPECT_TRUE(ended.output.startsWith(QStringLiteral("{\"running\":1")))
        << ended.output.toStdString();
}

TEST_F(FaultTest, ARecordingIntoAPipeThatNobodyReadsEndsAtOnce)
{
    const QString pipe = OutFile(QStringLiteral("game.pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(Start({QStringLiteral("--record"), pipe}));
    const Ended ended = WaitForEnd();
    ASSERT_TRUE(ended.normal) << "it waited for a reader";
    EXPECT_EQ(ended.status, 1);
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("无法写入 ") + pipe))
        << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("没有程序在读它")))
        << ended.errors.toStdString();
}

} // namespace
} // namespace faults
