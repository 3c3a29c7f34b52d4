#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "scores/HallOfFame.h"

namespace window {

// The best scores as the window keeps them: scores::HallOfFame with names and messages as Qt
// text. What goes wrong with the table's files is told through `tell`.
class HallOfFame {
public:
    using Messenger = std::function<void(const QString&)>;

    HallOfFame(scores::Store store, Messenger tell);

    // The table's folder, as the window watches it.
    QString Folder() const;

    const scores::ScoreTable& Table() { return m_hall.Table(); }
    std::optional<std::size_t> RankFor(int score, std::int64_t when)
    {
        return m_hall.RankFor(score, when);
    }
    QString DefaultName() { return QString::fromStdString(m_hall.DefaultName()); }
    std::optional<std::size_t> Enter(const scores::FinishedGame& game, const QString& name,
        std::int64_t when, std::int64_t lengthMs)
    {
        return m_hall.Enter(game, name.toStdString(), when, lengthMs);
    }
    void SetChangeListener(std::function<void()> changed)
    {
        m_hall.SetChangeListener(std::move(changed));
    }
    // Tries once more to write the games of this run not written yet: true when none is
    // left, false with why in `error` otherwise.
    bool Flush(QString& error);

    using StoredScript = scores::HallOfFame::StoredScript;
    StoredScript Script(const scores::ScoreEntry& entry) const { return m_hall.Script(entry); }

private:
    scores::HallOfFame m_hall;
};

} // namespace window
