// Several programs ending games into one table at the same moment, round after round: every
// game that ranks among all those entered is in the table, every script a kept entry names is
// there, and no script is left that no entry names.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "cli/ScoreStore.h"

namespace {

constexpr int kPrograms = 3;
constexpr int kRounds = 12;
constexpr int kGamesEach = 4;
constexpr int kRunTimeoutMs = 60'000;

// Distinct scores in no order: the round, game and program in the low digits keep them apart.
int ScoreOf(int round, int game, int program)
{
    const int tag = round * 100 + game * 10 + program;
    return (tag * 7919) % 97 * 10'000 + tag;
}

TEST(StoreConcurrency, ProgramsEndingGamesAtOnceLoseNoGameButByRanking)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("scores"));
    std::vector<int> entered;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int program = 0; program < kPrograms; ++program) {
            QStringList arguments{folder, QStringLiteral("p%1").arg(program)};
            for (int game = 0; game < kGamesEach; ++game) {
                const int score = ScoreOf(round, game, program);
                arguments << QString::number(score);
                entered.push_back(score);
            }
            programs.push_back(std::make_unique<QProcess>());
            programs.back()->start(QStringLiteral(ZAPTILE_ENTER_GAMES), arguments);
        }
        for (const auto& program : programs) {
            ASSERT_TRUE(program->waitForFinished(kRunTimeoutMs));
            EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
        }

        const ScoreStore::Reading reading = ScoreStore(folder, {}).Read();
        ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
        std::vector<int> best = entered;
        std::sort(best.rbegin(), best.rend());
        best.resize(std::min<std::size_t>(best.size(), scores::kTableSize));
        std::vector<int> kept;
        std::set<QString> named;
        for (const scores::ScoreEntry& entry : reading.table.Entries()) {
            kept.push_back(entry.score);
            named.insert(QString::fromStdString(entry.scriptFile));
        }
        ASSERT_EQ(kept, best);
        EXPECT_EQ(named.size(), kept.size()) << "entries share a script";
        const QStringList scripts
            = QDir(folder).entryList({QStringLiteral("*.zts")}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(std::set<QString>(scripts.begin(), scripts.end()), named);
        EXPECT_TRUE(
            QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty())
            << "a temporary file was left";
    }
}

} // namespace
