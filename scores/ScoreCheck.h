#pragma once

// Proving the table: each stored game is played again from its script, and must end by
// itself, in the script's last event, at everything the table says of it: the score, the
// speed reached, the speed it began at and where in its script it began, and whether the hint
// was shown. The table is for people's games: a game the computer played is refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegularFile.h"
#include "replay/EventStream.h"
#include "replay/GameScript.h"
#include "scores/ScoreTable.h"

namespace scores {

// How a replayed game ended.
struct ReplayOutcome {
    int score = 0;
    int speed = 0;
    int startSpeed = 0;         // of the last game begun
    std::size_t firstEvent = 0; // where the last game began
    // The game ended by itself (a new piece no longer fitted) in the script's last event,
    // as the session told: not stopped, not left running, not followed by anything.
    bool over = false;
    // The last game was played with actions (left, right, rotate, drop), which only a
    // computer writes: a person's game is told by the keys pressed.
    bool playedByComputer = false;
    // The hint was on at some time during the last game.
    bool hinted = false;
};

struct Verdict {
    enum class Kind {
        Passed,
        ScriptUnreadable,
        ScriptWrong,
        NotOver,
        PlayedByComputer,
        FirstEventDiffers,
        StartSpeedDiffers,
        ScoreDiffers,
        SpeedDiffers,
        HintDiffers,
    };
    Kind kind = Kind::Passed;
    std::size_t rank = 0;
    ScoreEntry entry;
    ReplayOutcome outcome;
    int line = 0;       // ScriptWrong: the line
    std::string reason; // ScriptUnreadable, ScriptWrong: why, in the player's words

    bool Passed() const { return kind == Kind::Passed; }
};

// An entry's script as a stream of events; nullptr, with why in the player's words in
// `reason`, when it cannot even be tried.
using ScriptOpener = std::function<std::unique_ptr<replay::EventStream>(
    const ScoreEntry& entry, std::string& reason)>;
// Plays a script through the game from a fresh start, as far as it reads.
using GameReplayer = std::function<ReplayOutcome(replay::EventStream&)>;

// Plays the events through the game's own session from a fresh start, with no window,
// painting nothing, playing no sound and keeping none, each event as the stream gives it.
ReplayOutcome ReplayGame(replay::EventStream& events);

std::vector<Verdict> CheckTable(
    const ScoreTable& table, const ScriptOpener& open, const GameReplayer& replay);

// One line a verdict, then a summary line. What came from a file shows with its control
// characters escaped.
std::string DescribeVerdict(const Verdict& verdict);
std::string Summary(const std::vector<Verdict>& verdicts);

// What is wrong with a script, in the player's words (the line aside).
std::string DescribeScriptError(const replay::ParseError& error);

// Why a file (a script, the table) was not read, in the player's words; `limit` is the size
// a file may have.
std::string DescribeReadFailure(const platform::ReadFailure& failure, std::uintmax_t limit);

// The table as --scores prints it: a header and a line an entry; `folder` names where it is.
std::string ListTable(const ScoreTable& table, const std::string& folder);

// printf into a string, after a text of the program's (res/) is looked up in the player's
// language: the format's conversions are the translation's own.
std::string Format(std::string_view format, ...);

} // namespace scores
