#include "cli/ScoreCommands.h"

#include <QString>

#include <cstdio>
#include <filesystem>

#include "cli/OutputFiles.h"
#include "platform/Translate.h"
#include "replay/EventStream.h"
#include "replay/PrintableText.h"
#include "res/ScoreTexts.h"
#include "scores/ScoreCheck.h"
#include "scores/Store.h"

namespace cli {

namespace {

namespace texts = res::scores;

// A message on standard error, in the player's words.
void Complain(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

// The table, or nothing after saying on standard error why it cannot be read. The reason may
// quote the damaged file: it shows escaped.
std::optional<scores::ScoreTable> ReadTable(const scores::Store& store)
{
    scores::Store::Reading reading = store.Read();
    if (reading.problem) {
        Complain(scores::Format(texts::kTableUnreadable,
            replay::Printable(store.TablePath().string()).c_str(),
            replay::Printable(*reading.problem).c_str()));
        return std::nullopt;
    }
    return std::move(reading.table);
}

// Writes the text to standard output as every command's output is written (flushed, and
// synced where it is a file); false, after saying why on standard error, when it did not all
// get there (a full disk, a closed pipe).
bool Print(const std::string& text)
{
    QString error;
    if (!PrintToStandardOutput(text, error)) {
        Complain(scores::Format(texts::kOutputFailed, error.toUtf8().constData()));
        return false;
    }
    return true;
}

} // namespace

int ListScores()
{
    const scores::Store store(scores::Store::DefaultFolder());
    const std::optional<scores::ScoreTable> table = ReadTable(store);
    if (!table) {
        return 1;
    }
    const std::string folder = replay::Printable(store.Folder().string());
    return Print(scores::ListTable(*table, folder)) ? 0 : 1;
}

int VerifyScores()
{
    const scores::Store store(scores::Store::DefaultFolder());
    const std::optional<scores::ScoreTable> table = ReadTable(store);
    if (!table) {
        return 1;
    }
    // Each script is read as it is played, however long it is; a name that is no script of
    // the store's (the table itself, its lock) is never opened.
    const auto open = [&store](const scores::ScoreEntry& entry,
                          std::string& reason) -> std::unique_ptr<replay::EventStream> {
        const std::optional<std::filesystem::path> path = store.ScriptPath(entry.scriptFile);
        if (!path) {
            reason = platform::Tr(texts::kScriptNotPlainName);
            return nullptr;
        }
        return replay::ScriptStream::OpenFile(*path);
    };
    const std::vector<scores::Verdict> verdicts
        = scores::CheckTable(*table, open, &scores::ReplayGame);
    std::string text;
    bool allPassed = true;
    for (const scores::Verdict& verdict : verdicts) {
        text += scores::DescribeVerdict(verdict) + '\n';
        allPassed = allPassed && verdict.Passed();
    }
    text += scores::Summary(verdicts) + '\n';
    return Print(text) && allPassed ? 0 : 1;
}

} // namespace cli
