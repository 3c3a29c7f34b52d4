#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/ScoreStore.h"
#include "scores/GameChronicle.h"

// The best-scores table as the running program sees it: the table on disk as it is now
// (other windows write to it too), and the games of this run it does not hold yet. Each
// change is read, merged and written back under the store's lock, so that no game any window
// entered is lost except by ranking. A game whose files cannot be written stays in the table
// for the rest of the run, its script in memory, and is written with the next change that
// can be (or by Flush).
class HallOfFame {
public:
    // Tells the player something went wrong with the table's files.
    using Messenger = std::function<void(const QString&)>;

    HallOfFame(ScoreStore store, Messenger tell);

    const ScoreStore& Store() const { return m_store; }

    // The table on disk as it is now, with this run's games not written yet.
    const scores::ScoreTable& Table();
    std::optional<std::size_t> RankFor(int score, std::int64_t when);

    // The name a new entry offers: that of the table's newest game, else the login name.
    QString DefaultName();

    // Enters a game that ranks (nothing if it does not) and writes the table; its rank in
    // the table as it then is.
    std::optional<std::size_t> Enter(const scores::FinishedGame& game, const QString& name,
        std::int64_t when, std::int64_t lengthMs);

    // Called after Enter has changed the table.
    void SetChangeListener(std::function<void()> changed) { m_changed = std::move(changed); }

    // Tries once more to write the games of this run not written yet: true when none is
    // left, false with why in `error` otherwise.
    bool Flush(QString& error);

    // Where a stored game's script is: its text, for a game of this run not written yet, or
    // else the path of its file (empty if the entry names no script file the store keeps).
    struct StoredScript {
        QString path;
        std::optional<std::string> text;
    };
    StoredScript Script(const scores::ScoreEntry& entry) const;

private:
    struct Unwritten {
        scores::ScoreEntry entry;
        std::string script;
    };

    // Reads the table; an unreadable one is moved aside, and the player told.
    void Refresh();
    // The read–merge–write of the games not written yet, under the lock.
    bool Save(QString& error);
    // Moves an unreadable table aside and tells the player; false when it stays.
    bool SetAside(const ScoreStore::Reading& reading, QString& error);
    void Show();
    const Unwritten* FindUnwritten(const scores::ScoreEntry& entry) const;

    ScoreStore m_store;
    Messenger m_tell;
    std::function<void()> m_changed;
    scores::ScoreTable m_disk; // as last read
    scores::ScoreTable m_shown;
    std::vector<Unwritten> m_unwritten;
    bool m_toldKept = false;
};

// The login name of the player (the account's), or a name of the game's own when the system
// has none.
QString LoginName();
