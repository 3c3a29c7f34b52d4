#include "scores/ScoreCheck.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <sstream>

#include "platform/NullDC.h"
#include "replay/GamePlayer.h"
#include "res/ScoreTexts.h"

namespace scores {

namespace texts = res::scores;

std::string Format(std::string_view format, ...)
{
    const std::string pattern(format);
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list copy;
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, pattern.c_str(), copy);
    va_end(copy);
    std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), pattern.c_str(), arguments);
    va_end(arguments);
    text.resize(static_cast<std::size_t>(std::max(size, 0)));
    return text;
}

ReplayOutcome ReplayGame(const std::vector<replay::GameEvent>& events)
{
    replay::GamePlayer player;
    NullDC dc;
    player.Play(events, dc);
    const CGameBoard& game = player.Game();
    return {game.m_nScore, game.m_nSpeed, !game.m_bRunning && !game.m_bPaused};
}

std::vector<Verdict> CheckTable(
    const ScoreTable& table, const ScriptReader& read, const GameReplayer& replay)
{
    std::vector<Verdict> verdicts;
    std::size_t rank = 0;
    for (const ScoreEntry& entry : table.Entries()) {
        Verdict verdict;
        verdict.rank = ++rank;
        verdict.entry = entry;
        std::string error;
        const std::optional<std::string> text = read(entry.scriptFile, error);
        if (!text) {
            verdict.kind = Verdict::Kind::ScriptUnreadable;
            verdict.reason = error;
            verdicts.push_back(std::move(verdict));
            continue;
        }
        std::istringstream in(*text);
        const replay::ParsedScript script = replay::ParseScript(in);
        if (script.error) {
            verdict.kind = Verdict::Kind::ScriptWrong;
            verdict.line = script.error->line;
            verdict.reason = script.error->message;
            verdicts.push_back(std::move(verdict));
            continue;
        }
        verdict.outcome = replay(script.events);
        if (!verdict.outcome.over) {
            verdict.kind = Verdict::Kind::NotOver;
        } else if (verdict.outcome.score != entry.score || verdict.outcome.speed != entry.speed) {
            verdict.kind = Verdict::Kind::ScoreDiffers;
        }
        verdicts.push_back(std::move(verdict));
    }
    return verdicts;
}

std::string DescribeVerdict(const Verdict& v)
{
    const int rank = static_cast<int>(v.rank);
    const char* name = v.entry.name.c_str();
    switch (v.kind) {
    case Verdict::Kind::Passed:
        return Format(texts::kVerifyPassed, rank, name, v.entry.score);
    case Verdict::Kind::ScriptUnreadable:
        return Format(texts::kVerifyScriptMissing, rank, name, v.entry.score, v.reason.c_str());
    case Verdict::Kind::ScriptWrong:
        return Format(
            texts::kVerifyScriptWrong, rank, name, v.entry.score, v.line, v.reason.c_str());
    case Verdict::Kind::ScoreDiffers:
        return Format(texts::kVerifyScoreDiffers, rank, name, v.entry.score, v.outcome.score,
            v.outcome.speed, v.entry.speed);
    case Verdict::Kind::NotOver:
        return Format(texts::kVerifyNotOver, rank, name, v.entry.score);
    }
    return {};
}

std::string Summary(const std::vector<Verdict>& verdicts)
{
    const auto failed = std::count_if(
        verdicts.begin(), verdicts.end(), [](const Verdict& v) { return !v.Passed(); });
    const int total = static_cast<int>(verdicts.size());
    return failed == 0 ? Format(texts::kVerifySummaryPassed, total)
                       : Format(texts::kVerifySummaryFailed, total, static_cast<int>(failed));
}

std::string ListTable(const ScoreTable& table, const std::string& folder)
{
    if (table.Empty()) {
        return Format(texts::kListEmpty, folder.c_str()) + '\n';
    }
    std::string text = Format(texts::kListFolder, folder.c_str()) + '\n';
    text += texts::kListHeader;
    text += '\n';
    int rank = 0;
    for (const ScoreEntry& e : table.Entries()) {
        const std::int64_t seconds = e.lengthMs / 1000;
        // The date without its seconds, as a player reads it: 2026-12-16 05:10 (UTC).
        std::string date = FormatTime(e.when).substr(0, 16);
        date[10] = ' ';
        text += Format(texts::kListLine, ++rank, e.score, e.speed, e.startSpeed, date.c_str(),
                    static_cast<int>(seconds / 60), static_cast<int>(seconds % 60), e.name.c_str())
            + '\n';
    }
    return text;
}

} // namespace scores
