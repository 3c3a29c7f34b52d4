#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/GameChronicle.h"
#include "scores/Result.h"
#include "scores/ScoreTable.h"
#include "scores/Store.h"

namespace scores {

// The best-scores table as the running program sees it: the table on disk as it is now
// (other programs write to it too), and the games of this run it does not hold yet. Each
// change is read, merged and written back under the store's lock, so that no game any program
// entered is lost except by ranking. A game whose files cannot be written stays in the table
// for the rest of the run, its script in memory, and is written with the next change that
// can be (or by Flush).
class HallOfFame {
public:
    // Tells the player something went wrong with the table's files (UTF-8).
    using Messenger = std::function<void(const std::string&)>;

    HallOfFame(scores::Store store, Messenger tell);

    const scores::Store& Store() const { return m_store; }

    // The table on disk as it is now, with this run's games not written yet.
    const ScoreTable& Table();
    std::optional<std::size_t> RankFor(int score, std::int64_t when);

    // The name a new entry offers: that of the table's newest game, else the login name.
    std::string DefaultName();

    // Enters a game that ranks (nothing if it does not) and writes the table; its rank in
    // the table as it then is.
    std::optional<std::size_t> Enter(
        const FinishedGame& game, std::string_view name, std::int64_t when, std::int64_t lengthMs);

    // Called after Enter has changed the table.
    void SetChangeListener(std::function<void()> changed) { m_changed = std::move(changed); }

    // Tries once more to write the games of this run not written yet: done when none is
    // left.
    Result<void> Flush();

    // Where a stored game's script is: its text, for a game of this run not written yet, or
    // else the path of its file (neither if the entry names no script file the store keeps).
    struct StoredScript {
        std::optional<std::filesystem::path> path;
        std::optional<std::string> text;
    };
    StoredScript Script(const ScoreEntry& entry) const;

private:
    struct Unwritten {
        ScoreEntry entry;
        std::string script;
    };

    // Reads the table; an unreadable one is moved aside, and the player told.
    void Refresh();
    // The read–merge–write of the games not written yet, under the lock.
    Result<void> Save();
    // Moves an unreadable table aside and tells the player; a failure when it stays.
    Result<void> SetAside(const scores::Store::Reading& reading);
    void Show();
    const Unwritten* FindUnwritten(const ScoreEntry& entry) const;

    scores::Store m_store;
    Messenger m_tell;
    std::function<void()> m_changed;
    ScoreTable m_disk; // as last read
    ScoreTable m_shown;
    std::vector<Unwritten> m_unwritten;
    bool m_toldKept = false;
};

// The login name of the player (the account's), or a name of the game's own when the system
// has none.
std::string LoginName();

} // namespace scores
