/*
 * Implements two console commands on the stored best scores: one prints the table, the other
 * checks its games by replay. Both read the table through one helper that reports failure on
 * standard error, so an empty result only has to become exit status 1.
 */
#include "app/ScoreCommands.h"

#include <QDir>

#include <cstdio>

#include "app/ScoreStore.h"
#include "res/ScoreTexts.h"
#include "scores/ScoreCheck.h"

namespace {

// The table, or nothing after saying on standard error why it cannot be read.
std::optional<scores::ScoreTable> ReadTable(const ScoreStore& store)
{
    ScoreStore::Reading reading = store.Read();
    // A table file that does not exist sets no problem, so it passes as an empty table.
    if (!reading.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n",
            scores::Format(res::scores::kTableUnreadable,
                QDir::toNativeSeparators(store.TablePath()).toUtf8().constData(),
                reading.problem.toUtf8().constData())
                .c_str());
        return std::nullopt;
    }
    return std::move(reading.table);
}

} // namespace

int ListScores()
{
    const ScoreStore store(ScoreStore::DefaultFolder());
    const std::optional<scores::ScoreTable> table = ReadTable(store);
    if (!table) {
        return 1;
    }
    std::fputs(
        scores::ListTable(*table, QDir::toNativeSeparators(store.Folder()).toStdString()).c_str(),
        stdout);
    return 0;
}

int VerifyScores()
{
    const ScoreStore store(ScoreStore::DefaultFolder());
    const std::optional<scores::ScoreTable> table = ReadTable(store);
    if (!table) {
        return 1;
    }
    // Captures the store by reference, so the store must outlive the check.
    const auto read = [&store](const std::string& file, std::string& error) {
        return store.ReadScript(file, error);
    };
    const std::vector<scores::Verdict> verdicts
        = scores::CheckTable(*table, read, &scores::ReplayGame);
    bool allPassed = true;
    for (const scores::Verdict& verdict : verdicts) {
        std::printf("%s\n", scores::DescribeVerdict(verdict).c_str());
        // One failure settles the exit status, but the loop goes on so that every verdict is
        // printed.
        allPassed = allPassed && verdict.Passed();
    }
    std::printf("%s\n", scores::Summary(verdicts).c_str());
    return allPassed ? 0 : 1;
}
