#pragma once

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ScoreStore.h"
#include "scores/GameChronicle.h"

// The best-scores table as the running program keeps it: read from its store when first
// needed, with every finished game that ranks entered and written back at once. A game
// whose files cannot be written stays in the table for the rest of the run, its script in
// memory, and is written with the next game that can be.
class HallOfFame {
public:
    // Tells the player something went wrong with the table's files.
    using Messenger = std::function<void(const QString&)>;

    HallOfFame(ScoreStore store, Messenger tell);

    const ScoreStore& Store() const { return m_store; }

    const scores::ScoreTable& Table();
    std::optional<std::size_t> RankFor(int score, std::int64_t when);

    // The name a new entry offers: that of the table's newest game, else the login name.
    QString DefaultName();

    // Enters a game that ranks (nothing if it does not) and writes the table; the rank.
    std::optional<std::size_t> Enter(const scores::FinishedGame& game, const QString& name,
        std::int64_t when, std::int64_t lengthMs);

    // The events of a stored game's script, or nothing with why in `error`.
    std::optional<std::vector<replay::GameEvent>> Events(
        const scores::ScoreEntry& entry, QString& error) const;

private:
    void Load();
    bool Save(QString& error);

    ScoreStore m_store;
    Messenger m_tell;
    bool m_loaded = false;
    // The table file is unreadable and could not be moved aside: it is never overwritten.
    bool m_keepOff = false;
    scores::ScoreTable m_table;
    std::map<std::string, std::string> m_unwritten; // script file name -> text
};

// The login name of the player, or a name of the game's own when the system has none.
QString LoginName();
