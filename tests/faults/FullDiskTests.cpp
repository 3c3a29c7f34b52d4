// The program's files on a disk that is full, for real: a tmpfs of the test's own, filled up
// (root only; skipped elsewhere). A picture, the state on standard output and the settings
// file each end with a message and status 1, and a file that was there stays whole.

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

#include "FaultFixture.h"
#include "FileContents.h"
#include "SmallDisk.h"

namespace faults {
namespace {

using testing_support::Contents;
using testing_support::Put;

constexpr long kDiskBytes = 256 * 1024;
constexpr int kRunTimeoutMs = 30'000;
// The system's reason for a full disk, as the player reads it.
const QString kDiskFull = QStringLiteral("磁盘已满");

// A headless replay of the demo game, standard output going to a file if one is given.
class FullDiskReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_full = m_home.filePath(QStringLiteral("full"));
        ASSERT_TRUE(QDir().mkpath(m_full));
        m_disk = std::make_unique<testing_support::SmallDisk>(
            QFile::encodeName(m_full).toStdString(), kDiskBytes);
        if (!m_disk->Mounted()) {
            GTEST_SKIP() << "no tmpfs can be mounted here (root only): " << m_disk->Error();
        }
    }

    Ended Replay(const QStringList& more, const QString& standardOutput = {})
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(
            QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        program.setProcessEnvironment(environment);
        if (!standardOutput.isEmpty()) {
            program.setStandardOutputFile(standardOutput, QIODevice::Truncate);
        }
        const QString folder = QFileInfo(QStringLiteral(ZAPTILE3_PROGRAM)).absolutePath();
        program.start(QStringLiteral(ZAPTILE3_PROGRAM),
            QStringList{
                QStringLiteral("--replay"), QDir(folder).filePath(QStringLiteral("demo.zts"))}
                + more);
        Ended ended;
        if (!program.waitForFinished(kRunTimeoutMs)) {
            program.kill();
            program.waitForFinished();
            return ended;
        }
        ended.normal = program.exitStatus() == QProcess::NormalExit;
        ended.status = program.exitCode();
        ended.output = QString::fromUtf8(program.readAllStandardOutput());
        ended.errors = QString::fromUtf8(program.readAllStandardError());
        return ended;
    }

    // What is left on the disk besides the filler.
    QStringList Left() const
    {
        QStringList left = QDir(m_full).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral(".filler"));
        return left;
    }

    QTemporaryDir m_home;
    QString m_full;
    std::unique_ptr<testing_support::SmallDisk> m_disk;
};

TEST_F(FullDiskReplayTest, APictureLeavesTheOldOneWhole)
{
    const QString picture = QDir(m_full).filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(Put(picture, "an old picture"));
    ASSERT_TRUE(m_disk->Fill());
    const Ended ended = Replay({QStringLiteral("--screenshot"), picture});
    ASSERT_TRUE(ended.normal) << "it did not end by itself";
    EXPECT_EQ(ended.status, 1) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(picture)) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(kDiskFull)) << ended.errors.toStdString();
    EXPECT_EQ(Contents(picture), QByteArray("an old picture"));
    EXPECT_EQ(Left(), QStringList{QStringLiteral("shot.png")}) << "a temporary file was left";
}

TEST_F(FullDiskReplayTest, TheStateOnStandardOutputIsAnErrorOnAFullFileAndOnDevFull)
{
    const QString state = QDir(m_full).filePath(QStringLiteral("state.json"));
    ASSERT_TRUE(m_disk->Fill());
    for (const QString& target : {state, QStringLiteral("/dev/full")}) {
        SCOPED_TRACE(target.toStdString());
        const Ended ended = Replay({QStringLiteral("--dump-state")}, target);
        ASSERT_TRUE(ended.normal) << "it did not end by itself";
        EXPECT_EQ(ended.status, 1) << ended.errors.toStdString();
        EXPECT_TRUE(ended.errors.contains(kDiskFull)) << ended.errors.toStdString();
    }
}

// The settings file (the recent-file list) on a full disk: the save fails with a message and
// status 1, and the file that was there stays whole.
TEST_F(FaultTest, SettingsOnAFullDiskStayWholeAndTheFailureIsTold)
{
    const QString config = m_home.filePath(QStringLiteral("config"));
    const testing_support::SmallDisk disk(QFile::encodeName(config).toStdString(), kDiskBytes);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here (root only): " << disk.Error();
    }
    ASSERT_TRUE(ConfigFolder().mkpath(QStringLiteral(".")));
    const QString settings = ConfigFolder().filePath(QStringLiteral("zaptile3.conf"));
    const QByteArray before = "[Recent File List]\nFile1=/home/player/old.zt\n";
    ASSERT_TRUE(Put(settings, before));
    ASSERT_TRUE(disk.Fill());

    const QString document = OutFile(QStringLiteral("doc.zt"));
    ASSERT_TRUE(Put(document, {}));
    ASSERT_NO_FATAL_FAILURE(Start({document}));
    WaitForWindow(QStringLiteral("doc.zt - zaptile3"));
    ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("ctrl+x")));
    const Ended ended = WaitForEnd();
    ASSERT_TRUE(ended.normal) << "it did not end by itself";
    EXPECT_EQ(ended.status, 1) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(QStringLiteral("无法保存最近文件列表")))
        << ended.errors.toStdString();
    EXPECT_EQ(Contents(settings), before);
}

} // namespace
} // namespace faults
