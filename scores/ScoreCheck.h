#pragma once

// Proving the table: each stored game is played again from its script, and must end, by
// itself, at the score and speed the table says.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "replay/GameScript.h"
#include "scores/ScoreTable.h"

namespace scores {

// How a replayed game ended.
struct ReplayOutcome {
    int score = 0;
    int speed = 0;
    bool over = false; // stopped, not paused: the last piece no longer fitted
};

struct Verdict {
    enum class Kind { Passed, ScriptUnreadable, ScriptWrong, ScoreDiffers, NotOver };
    Kind kind = Kind::Passed;
    std::size_t rank = 0;
    ScoreEntry entry;
    ReplayOutcome outcome;
    int line = 0;       // ScriptWrong: the line
    std::string reason; // ScriptUnreadable, ScriptWrong: why

    bool Passed() const { return kind == Kind::Passed; }
};

// The text of a script file, or nothing with the reason in `error`.
using ScriptReader
    = std::function<std::optional<std::string>(const std::string& file, std::string& error)>;
// Plays events through the game from a fresh start.
using GameReplayer = std::function<ReplayOutcome(const std::vector<replay::GameEvent>&)>;

// Plays the events through the game's own session from a fresh start, with no window,
// painting nothing and playing no sound.
ReplayOutcome ReplayGame(const std::vector<replay::GameEvent>& events);

std::vector<Verdict> CheckTable(
    const ScoreTable& table, const ScriptReader& read, const GameReplayer& replay);

// One line a verdict, then a summary line.
std::string DescribeVerdict(const Verdict& verdict);
std::string Summary(const std::vector<Verdict>& verdicts);

// The table as --scores prints it: a header and a line an entry; `folder` names where it is.
std::string ListTable(const ScoreTable& table, const std::string& folder);

// printf into a string.
std::string Format(std::string_view format, ...);

} // namespace scores
