/*
 * Keeps the score table in memory and in step with its store. Table, RankFor, DefaultName and
 * Enter go through Load, which reads the file once. Enter puts a game into the table, holds its
 * script in m_unwritten and calls Save, which writes the pending scripts and then the table.
 * Events looks in m_unwritten before the store, so a game can be replayed whether or not its
 * script reached the disk.
 */
#include "app/HallOfFame.h"

#include <QDir>

#include <sstream>

#include "platform/qt/QtText.h"
#include "res/ScoreTexts.h"
#include "scores/ScoreCheck.h"

// The first variable that is not blank after trimming wins; failing that, the last part of the
// home directory's path, so /home/player1 gives player1.
QString LoginName()
{
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    const QString home = QDir::home().dirName();
    return home.isEmpty() ? platform::ToQString(res::scores::kDefaultName) : home;
}

HallOfFame::HallOfFame(ScoreStore store, Messenger tell)
    : m_store(std::move(store)), m_tell(std::move(tell))
{ }

void HallOfFame::Load()
{
    if (m_loaded) {
        return;
    }
    // Set before reading, so a failed read is not tried again and a call made from within m_tell
    // does not start a second load.
    m_loaded = true;
    ScoreStore::Reading reading = m_store.Read();
    if (reading.problem.isEmpty()) {
        m_table = std::move(reading.table);
        return;
    }
    // Told once: the broken file is moved out of the way and not looked at again.
    const QString path = QDir::toNativeSeparators(m_store.TablePath());
    QString error;
    // On either branch m_table stays empty. Once the broken file is moved aside, Save may write a
    // new one in its place.
    if (const std::optional<QString> movedTo = m_store.MoveAside(error)) {
        m_tell(QString::fromStdString(scores::Format(res::scores::kTableMovedAside,
            path.toUtf8().constData(), reading.problem.toUtf8().constData(),
            QDir::toNativeSeparators(*movedTo).toUtf8().constData())));
    } else {
        // Games can still be entered for this run, but Save refuses from here on.
        m_keepOff = true;
        m_tell(QString::fromStdString(
            scores::Format(res::scores::kTableBrokenKept, path.toUtf8().constData(),
                reading.problem.toUtf8().constData(), error.toUtf8().constData())));
    }
}

const scores::ScoreTable& HallOfFame::Table()
{
    Load();
    return m_table;
}

std::optional<std::size_t> HallOfFame::RankFor(int score, std::int64_t when)
{
    return Table().RankFor(score, when);
}

QString HallOfFame::DefaultName()
{
    if (const std::optional<std::string> newest = Table().NewestName()) {
        return QString::fromStdString(*newest);
    }
    return QString::fromStdString(scores::CleanName(LoginName().toStdString()));
}

std::optional<std::size_t> HallOfFame::Enter(
    const scores::FinishedGame& game, const QString& name, std::int64_t when, std::int64_t lengthMs)
{
    // The code below uses m_table directly, so it must be loaded first.
    Load();
    scores::ScoreEntry entry;
    entry.name = scores::CleanName(name.toStdString());
    // Cleaning can leave nothing of the name given.
    if (entry.name.empty()) {
        entry.name = DefaultName().toStdString();
    }
    entry.score = game.score;
    entry.speed = game.speed;
    entry.startSpeed = game.startSpeed;
    entry.when = when;
    entry.lengthMs = lengthMs;
    entry.firstEvent = game.firstEvent;
    entry.scriptFile = m_store.NewScriptName(when);
    // A name no game of this run has taken either, should its file not have been written.
    for (int n = 2; m_unwritten.count(entry.scriptFile) != 0; ++n) {
        // The last four characters, the extension, are cut off and put back after the number. Each
        // try builds on the one before: a.zts, then a-2.zts, then a-2-3.zts.
        entry.scriptFile = entry.scriptFile.substr(0, entry.scriptFile.size() - 4) + "-"
            + std::to_string(n) + ".zts";
    }
    const std::string title
        = entry.name + ", " + std::to_string(entry.score) + " points, " + scores::FormatTime(when);
    const std::string script = scores::FormatScript(game, title);
    // Copied now because the entry is moved into the table below.
    const std::string file = entry.scriptFile;

    std::optional<scores::ScoreTable::Insertion> insertion = m_table.Insert(std::move(entry));
    // A game that does not rank leaves m_unwritten and the disk untouched.
    if (!insertion) {
        return std::nullopt;
    }
    m_unwritten.emplace(file, script);
    for (const scores::ScoreEntry& dropped : insertion->dropped) {
        // A dropped game whose script was still waiting must not be written by Save.
        m_unwritten.erase(dropped.scriptFile);
    }
    QString error;
    if (!Save(error)) {
        m_tell(QString::fromStdString(scores::Format(res::scores::kSaveFailed,
            QDir::toNativeSeparators(m_store.Folder()).toUtf8().constData(),
            error.toUtf8().constData())));
        // The game stays in the table, so it still has its rank. The dropped games' scripts are
        // kept, since the table on disk may still name them.
        return insertion->rank;
    }
    // Only now that the new table is written can the scripts it no longer names be removed.
    for (const scores::ScoreEntry& dropped : insertion->dropped) {
        m_store.RemoveScript(dropped.scriptFile);
    }
    return insertion->rank;
}

// Stops at the first failure. Scripts already written have left m_unwritten, so the next call
// carries on with the rest and writes the table again.
bool HallOfFame::Save(QString& error)
{
    if (m_keepOff) {
        error = QStringLiteral("%1 cannot be read and is left as it is").arg(m_store.TablePath());
        return false;
    }
    // The scripts first: a table on disk never names a script that is not there.
    for (auto it = m_unwritten.begin(); it != m_unwritten.end();) {
        if (!m_store.WriteScript(it->first, it->second, error)) {
            return false;
        }
        it = m_unwritten.erase(it);
    }
    return m_store.WriteTable(m_table, error);
}

std::optional<std::vector<replay::GameEvent>> HallOfFame::Events(
    const scores::ScoreEntry& entry, QString& error) const
{
    std::string text;
    if (const auto unwritten = m_unwritten.find(entry.scriptFile); unwritten != m_unwritten.end()) {
        text = unwritten->second;
    } else {
        std::string why;
        const std::optional<std::string> read = m_store.ReadScript(entry.scriptFile, why);
        if (!read) {
            error = QString::fromStdString(why);
            return std::nullopt;
        }
        text = *read;
    }
    std::istringstream in(text);
    replay::ParsedScript script = replay::ParseScript(in);
    if (script.error) {
        error = QStringLiteral("line %1: %2")
                    .arg(script.error->line)
                    .arg(QString::fromStdString(script.error->message));
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself; without std::move the events would be
    // copied.
    return std::move(script.events);
}
