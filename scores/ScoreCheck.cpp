/*
 * Checks a score table by playing its games again, and puts the results, the table itself and the
 * errors of its files into words for the player. CheckTable drives the check: for each entry it
 * gets the script's events from the caller's opener, passes them to the caller's replayer, and
 * only then looks at the stream's error or, without one, compares outcome and entry. ReplayGame
 * fits as that replayer; it listens to the game session while the events run and keeps what the
 * comparison needs. The verdicts then go to DescribeVerdict and Summary, which build their text
 * with Format.
 */
#include "scores/ScoreCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "engine/GameBoard.h"
#include "platform/NullDC.h"
#include "platform/SystemErrors.h"
#include "platform/Translate.h"
#include "replay/GamePlayer.h"
#include "replay/PrintableText.h"
#include "res/ScoreTexts.h"
#include "scores/GameChronicle.h"

namespace scores {

namespace texts = res::scores;

// Prints twice: the first vsnprintf has no buffer and only returns the length, the second fills a
// string with one byte more for the closing zero, which the last resize cuts off. A negative size,
// meaning the pattern could not be printed, ends as an empty text. The arguments must match the
// pattern's conversions in type, since nothing converts them on the way through the ellipsis;
// strings go in as const char*.
std::string Format(std::string_view format, ...)
{
    // vsnprintf needs a closing zero, which a string_view does not promise, hence the copy.
    const std::string pattern(platform::Tr(format));
    std::va_list arguments;
    va_start(arguments, format);
    // A va_list is used up by one pass, so the measuring pass gets its own copy.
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

ReplayOutcome ReplayGame(replay::EventStream& events)
{
    replay::GamePlayer player;
    platform::NullDC dc;
    GameBeginning beginning;
    std::size_t current = 0;
    std::size_t played = 0;
    std::optional<std::size_t> endedIn;
    // The latest action is enough to keep: if any action falls in the last game, the latest one
    // does.
    std::optional<std::size_t> lastAction;
    player.Session().AddOutcomeListener(
        [&](const engine::Outcome& outcome) { beginning.Notice(outcome); });
    // Notes the event being played when the game ends. This counts on the callback below having
    // set `current` before that event takes effect.
    player.Session().SetGameOverListener([&](const CGameBoard&) { endedIn = current; });
    player.Play(events, dc, [&](const replay::GameEvent& event, std::size_t index) {
        if (engine::ActionOf(event.kind)) {
            lastAction = index;
        }
        beginning.Follow(event);
        beginning.At(index);
        current = index;
        played = index + 1;
    });
    const CGameBoard& game = player.Game();
    // With 42 events played, the last has index 41, so an end noted at 41 counts as over, while
    // one at 40 was followed by something and does not. A stream without events leaves endedIn
    // unset and is not over. Actions before the last game's first event belong to earlier games
    // and are passed over.
    return {game.m_nScore, game.m_nSpeed, beginning.StartSpeed(), beginning.FirstEvent(),
        endedIn && *endedIn + 1 == played, lastAction && *lastAction >= beginning.FirstEvent(),
        beginning.Hinted()};
}

namespace {

// The first thing the table says of a game that its replay does not bear out.
Verdict::Kind Compare(const ScoreEntry& entry, const ReplayOutcome& outcome)
{
    using Kind = Verdict::Kind;
    // Told before any figure is compared: the score and speed of an unfinished game are just where
    // its script stopped.
    if (!outcome.over) {
        return Kind::NotOver;
    }
    if (outcome.playedByComputer) {
        return Kind::PlayedByComputer;
    }
    // If the last game began at another event, the figures below may belong to a different game
    // than the entry's, so this difference is told ahead of them.
    if (outcome.firstEvent != entry.firstEvent) {
        return Kind::FirstEventDiffers;
    }
    if (outcome.startSpeed != entry.startSpeed) {
        return Kind::StartSpeedDiffers;
    }
    if (outcome.score != entry.score) {
        return Kind::ScoreDiffers;
    }
    if (outcome.speed != entry.speed) {
        return Kind::SpeedDiffers;
    }
    return outcome.hinted != entry.hinted ? Kind::HintDiffers : Kind::Passed;
}

// Compares the listed name with its own translation: if Tr gives it back unchanged, that name is
// shown, otherwise the script's word. A word not in the list comes back as it is, still a view of
// the caller's text.
std::string_view ArgumentName(std::string_view what)
{
    for (const texts::ArgumentName& name : texts::kArgumentNames) {
        // Translated at all, it is read in the script's own words.
        if (name.script == what) {
            return platform::Tr(name.name) == name.name ? name.name : name.script;
        }
    }
    return what;
}

// Gives sizes of different unsigned types the one type a format can count on, as variadic
// arguments are not converted to fit.
unsigned long long Wide(std::uintmax_t value) { return static_cast<unsigned long long>(value); }

} // namespace

// Makes one verdict for each entry, in table order with ranks from 1. A script that fails does not
// stop the pass, so the others are still checked.
std::vector<Verdict> CheckTable(
    const ScoreTable& table, const ScriptOpener& open, const GameReplayer& replay)
{
    std::vector<Verdict> verdicts;
    std::size_t rank = 0;
    for (const ScoreEntry& entry : table.Entries()) {
        Verdict verdict;
        verdict.rank = ++rank;
        verdict.entry = entry;
        // The opener writes its reason straight into the verdict, where it stays if no stream
        // comes back.
        const std::unique_ptr<replay::EventStream> events = open(entry, verdict.reason);
        if (events) {
            verdict.outcome = replay(*events);
        }
        // An error can turn up while the events are being drawn, so it is looked for after the
        // replay. The outcome is then that of a script played in part, and is not compared with
        // the entry.
        if (!events) {
            verdict.kind = Verdict::Kind::ScriptUnreadable;
        } else if (const std::optional<replay::ParseError>& error = events->Error()) {
            // A file that fails while being read is reported like one that could not be opened;
            // the other errors are about what the script says.
            verdict.kind = error->kind == replay::ParseError::Kind::Unreadable
                ? Verdict::Kind::ScriptUnreadable
                : Verdict::Kind::ScriptWrong;
            verdict.line = error->line;
            verdict.reason = DescribeScriptError(*error);
        } else {
            verdict.kind = Compare(entry, verdict.outcome);
        }
        verdicts.push_back(std::move(verdict));
    }
    return verdicts;
}

std::string DescribeVerdict(const Verdict& v)
{
    const int rank = static_cast<int>(v.rank);
    // Needs a variable of its own: `name` points into it until the function returns.
    const std::string shown = replay::Printable(v.entry.name);
    const char* name = shown.c_str();
    const int score = v.entry.score;
    const ReplayOutcome& o = v.outcome;
    switch (v.kind) {
    case Verdict::Kind::Passed:
        return Format(texts::kVerifyPassed, rank, name, score);
    case Verdict::Kind::ScriptUnreadable:
        return Format(texts::kVerifyScriptMissing, rank, name, score, v.reason.c_str());
    case Verdict::Kind::ScriptWrong:
        return Format(texts::kVerifyScriptWrong, rank, name, score, v.line, v.reason.c_str());
    case Verdict::Kind::NotOver:
        return Format(texts::kVerifyNotOver, rank, name, score);
    case Verdict::Kind::PlayedByComputer:
        return Format(texts::kVerifyPlayedByComputer, rank, name, score);
    case Verdict::Kind::FirstEventDiffers:
        // Events are counted from 0 here and from 1 for the player, so index 0 is shown as event
        // 1. The replay's figure comes first, the table's second.
        return Format(texts::kVerifyFirstEventDiffers, rank, name, score, Wide(o.firstEvent + 1),
            Wide(v.entry.firstEvent + 1));
    case Verdict::Kind::StartSpeedDiffers:
        return Format(
            texts::kVerifyStartSpeedDiffers, rank, name, score, o.startSpeed, v.entry.startSpeed);
    case Verdict::Kind::ScoreDiffers:
        return Format(texts::kVerifyScoreDiffers, rank, name, score, o.score);
    case Verdict::Kind::SpeedDiffers:
        return Format(texts::kVerifySpeedDiffers, rank, name, score, o.speed, v.entry.speed);
    case Verdict::Kind::HintDiffers:
        // The two marks are known to differ, so the replay's alone tells which way: hinted there
        // means that the table lacks the mark.
        return Format(
            o.hinted ? texts::kVerifyHintUnmarked : texts::kVerifyHintMarked, rank, name, score);
    }
    // Each kind returns above. Without a default case a compiler can warn when a new kind is not
    // handled.
    return {};
}

std::string DescribeScriptError(const replay::ParseError& error)
{
    using Kind = replay::ParseError::Kind;
    const std::string event(engine::Describe(error.event).name);
    const std::string word = replay::Printable(error.word);
    switch (error.kind) {
    case Kind::UnknownEvent:
        return Format(texts::kScriptUnknownEvent, word.c_str());
    case Kind::ArgumentCount: {
        const engine::EventDescription& description = engine::Describe(error.event);
        const int required = static_cast<int>(description.arity);
        // A counted event may take one number more than its arity: with arity 2 it allows 2 or 3
        // and gets the last message below, while an uncounted one allows exactly 2.
        const int allowed = required + (description.counted ? 1 : 0);
        const int given = static_cast<int>(error.given);
        if (allowed == 0) {
            return Format(texts::kScriptNoNumbers, event.c_str(), given);
        }
        if (required == allowed) {
            return required == 1 ? Format(texts::kScriptOneNumber, event.c_str(), given)
                                 : Format(texts::kScriptNumbers, event.c_str(), required, given);
        }
        return Format(texts::kScriptNumbersOr, event.c_str(), required, allowed, given);
    }
    case Kind::NotASwitch:
        return Format(texts::kScriptNotASwitch, event.c_str());
    case Kind::NotANumber: {
        const engine::EventArgument& argument = replay::ArgumentOf(error.event, error.argument);
        // The temporary string supplies the closing zero that a view lacks, and lives until Format
        // has returned.
        return Format(texts::kScriptNotANumber, event.c_str(),
            std::string(ArgumentName(argument.what)).c_str(), word.c_str(),
            static_cast<unsigned>(argument.low), static_cast<unsigned>(argument.high));
    }
    case Kind::LineTooLong:
        return Format(texts::kScriptLineTooLong, Wide(error.limit));
    case Kind::TooManyPlays:
        return Format(texts::kScriptTooManyPlays, Wide(error.limit));
    case Kind::Unreadable:
        return scores::DescribeReadFailure(error.failure, error.limit);
    }
    return {};
}

std::string DescribeReadFailure(const platform::ReadFailure& failure, std::uintmax_t limit)
{
    using Kind = platform::ReadFailure::Kind;
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::System:
        return platform::DescribeSystemError(failure.code);
    case Kind::Directory:
        return platform::DescribeSystemError(EISDIR);
    case Kind::NotRegular:
        return std::string(platform::Tr(texts::kFileNotRegular));
    case Kind::TooLarge:
        return Format(texts::kFileTooLarge, Wide(limit));
    case Kind::Changed:
        return std::string(platform::Tr(texts::kFileChanged));
    }
    return {};
}

std::string Summary(const std::vector<Verdict>& verdicts)
{
    // An empty list has no failures and gets the passed summary, with a total of 0.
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
    text += platform::Tr(texts::kListHeader);
    text += '\n';
    int rank = 0;
    for (const ScoreEntry& e : table.Entries()) {
        // Whole seconds, the rest dropped: 125,900 ms become 125 s, shown as 2 minutes and 5
        // seconds.
        const std::int64_t seconds = e.lengthMs / 1000;
        // The date without its seconds, as a player reads it: 2026-12-16 05:10 (UTC).
        std::string date = FormatTime(e.when).substr(0, 16);
        // Index 10 is the T between date and time, right after the ten characters of the date.
        date[10] = ' ';
        text += Format(texts::kListLine, ++rank, e.score, e.speed, e.startSpeed, date.c_str(),
                    static_cast<int>(seconds / 60), static_cast<int>(seconds % 60),
                    std::string(e.hinted ? platform::Tr(texts::kHintMark) : texts::kNoHintMark)
                        .c_str(),
                    replay::Printable(e.name).c_str())
            + '\n';
    }
    return text;
}

} // namespace scores
