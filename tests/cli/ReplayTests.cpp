// The bundled demo game played without a window: every replay of it ends in the same state
// on the same board, and the program started with no display plays it by itself and leaves
// that board where the player can find it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "HeadlessProgram.h"
#include "ImageCompare.h"

namespace cli {
namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString InFolder(const QString& name) const { return m_folder.filePath(name); }

    // Replays the demo script with both outputs; fails the test unless it ends well.
    ProgramRun ReplayDemo(const QString& picture)
    {
        ProgramRun run
            = RunHeadless({QStringLiteral("--replay"), DemoScript(), QStringLiteral("--dump-state"),
                              QStringLiteral("--screenshot"), picture},
                m_folder.path());
        EXPECT_TRUE(run.finished && run.exitCode == 0)
            << "exit code " << run.exitCode << ": " << run.errors.toStdString();
        return run;
    }

    QTemporaryDir m_folder;
};

TEST_F(DemoTest, EveryReplayEndsInTheSameStateOnTheSameBoard)
{
    const ProgramRun first = ReplayDemo(InFolder(QStringLiteral("first.png")));
    const ProgramRun second = ReplayDemo(InFolder(QStringLiteral("second.png")));
    ASSERT_FALSE(HasFailure());

    EXPECT_EQ(first.output.toStdString(), second.output.toStdString());
    const QByteArray firstPicture = Contents(InFolder(QStringLiteral("first.png")));
    ASSERT_FALSE(firstPicture.isEmpty());
    EXPECT_TRUE(firstPicture == Contents(InFolder(QStringLiteral("second.png"))))
        << "the two PNG files differ";
    EXPECT_EQ(QImage::fromData(firstPicture, "PNG").size(), QSize(460, 660));

    // A game that got somewhere: past the first speed-up.
    ASSERT_TRUE(first.output.endsWith('\n') && first.output.count('\n') == 1)
        << "not one line: " << first.output.toStdString();
    const QJsonDocument json = QJsonDocument::fromJson(first.output);
    ASSERT_TRUE(json.isObject()) << first.output.toStdString();
    EXPECT_GT(json.object().value(QStringLiteral("score")).toInt(), 500);
    EXPECT_GE(json.object().value(QStringLiteral("speed")).toInt(), 2);
}

TEST_F(DemoTest, WithNoDisplayTheProgramPlaysTheDemoAndWritesItsBoard)
{
    const ProgramRun demo = RunHeadless({}, m_folder.path());
    ASSERT_TRUE(demo.finished) << demo.errors.toStdString();
    ASSERT_EQ(demo.exitCode, 0) << demo.errors.toStdString();
    const QString output = QString::fromUtf8(demo.output);
    // The score the demo's own last line says it ends at.
    const QRegularExpressionMatch stated = QRegularExpression(
        QStringLiteral("^# score (\\d+), speed (\\d+)$"), QRegularExpression::MultilineOption)
                                               .match(QString::fromUtf8(Contents(DemoScript())));
    ASSERT_TRUE(stated.hasMatch());
    EXPECT_TRUE(output.contains(
        QStringLiteral("Final score: %1 (speed %2)").arg(stated.captured(1), stated.captured(2))))
        << output.toStdString();

    const QRegularExpressionMatch board = QRegularExpression(
        QStringLiteral("^Final board: (.+)$"), QRegularExpression::MultilineOption)
                                              .match(output);
    ASSERT_TRUE(board.hasMatch()) << output.toStdString();
    const QFileInfo written(board.captured(1));
    EXPECT_TRUE(written.isAbsolute()) << written.filePath().toStdString();
    // Written where the player started it.
    EXPECT_EQ(written.canonicalPath(), QFileInfo(m_folder.path()).canonicalFilePath());
    const QImage demoBoard(written.filePath(), "PNG");
    ASSERT_FALSE(demoBoard.isNull()) << "no PNG picture at " << written.filePath().toStdString();

    const QString replayPicture = InFolder(QStringLiteral("replay.png"));
    ReplayDemo(replayPicture);
    ASSERT_FALSE(HasFailure());
    const std::optional<QPoint> difference
        = testing_support::FirstDifference(demoBoard, QImage(replayPicture));
    EXPECT_FALSE(difference) << "the boards first differ at " << difference->x() << ','
                             << difference->y();
}

} // namespace
} // namespace cli
