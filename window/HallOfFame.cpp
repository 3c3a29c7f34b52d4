#include "window/HallOfFame.h"

#include <QDir>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

#include "platform/qt/QtText.h"
#include "res/ScoreFileTexts.h"
#include "res/ScoreTexts.h"
#include "scores/ScoreCheck.h"

namespace {

namespace files = res::scores::files;

QByteArray Shown(const QString& path) { return QDir::toNativeSeparators(path).toUtf8(); }

// The account's login name from the password database; empty if it has none.
QString AccountName()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd account{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) != 0
        || found == nullptr || found->pw_name == nullptr) {
        return {};
    }
    return QString::fromLocal8Bit(found->pw_name).trimmed();
}

bool Names(const scores::ScoreTable& table, const std::string& file)
{
    return std::any_of(table.Entries().begin(), table.Entries().end(),
        [&file](const scores::ScoreEntry& entry) { return entry.scriptFile == file; });
}

bool Holds(const scores::ScoreTable& table, const scores::ScoreEntry& entry)
{
    return std::find(table.Entries().begin(), table.Entries().end(), entry)
        != table.Entries().end();
}

// The same game, whatever name its script was given when it was written.
bool SameGame(scores::ScoreEntry a, scores::ScoreEntry b)
{
    a.scriptFile.clear();
    b.scriptFile.clear();
    return a == b;
}

} // namespace

QString LoginName()
{
    if (const QString account = AccountName(); !account.isEmpty()) {
        return account;
    }
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return platform::ToQString(res::scores::kDefaultName);
}

HallOfFame::HallOfFame(ScoreStore store, Messenger tell)
    : m_store(std::move(store)), m_tell(std::move(tell))
{ }

void HallOfFame::Refresh()
{
    const ScoreStore::Reading reading = m_store.Read();
    if (reading.problem.isEmpty()) {
        m_disk = reading.table;
    } else if (reading.damaged) {
        // Moved aside under the lock, where no other window can have written a good table
        // meanwhile.
        QString error;
        Save(error);
    }
    // A table that cannot be reached at all shows as it was last read.
    Show();
}

void HallOfFame::Show()
{
    m_shown = m_disk;
    for (const Unwritten& game : m_unwritten) {
        if (!Holds(m_shown, game.entry)) {
            m_shown.Insert(game.entry);
        }
    }
}

const scores::ScoreTable& HallOfFame::Table()
{
    Refresh();
    return m_shown;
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
    Refresh();
    if (!m_shown.RankFor(game.score, when)) {
        return std::nullopt;
    }
    scores::ScoreEntry entry;
    entry.name = scores::CleanName(name.toStdString());
    if (entry.name.empty()) {
        entry.name = DefaultName().toStdString();
    }
    entry.score = game.score;
    entry.speed = game.speed;
    entry.startSpeed = game.startSpeed;
    entry.when = when;
    entry.lengthMs = lengthMs;
    entry.firstEvent = game.firstEvent;
    // A name nothing in the folder has, nor any game of this run: the file is made under it,
    // or the next free one, when it is written.
    const std::string first = m_store.NewScriptName(when);
    entry.scriptFile = first;
    const auto taken = [this](const std::string& file) {
        return Names(m_shown, file)
            || std::any_of(m_unwritten.begin(), m_unwritten.end(),
                [&file](const Unwritten& game) { return game.entry.scriptFile == file; });
    };
    for (int n = 2; taken(entry.scriptFile); ++n) {
        entry.scriptFile = first.substr(0, first.size() - 4) + "-" + std::to_string(n) + ".zts";
    }
    const std::string title
        = entry.name + ", " + std::to_string(entry.score) + " points, " + scores::FormatTime(when);
    m_unwritten.push_back({entry, scores::FormatScript(game, title)});

    QString error;
    if (!Save(error)) {
        m_tell(QString::fromStdString(scores::Format(res::scores::kSaveFailed,
            Shown(m_store.Folder()).constData(), error.toUtf8().constData())));
    }
    Show();
    if (m_changed) {
        m_changed();
    }
    const auto& entries = m_shown.Entries();
    const auto place = std::find_if(entries.begin(), entries.end(),
        [&entry](const scores::ScoreEntry& e) { return SameGame(e, entry); });
    if (place == entries.end()) {
        // Pushed off meanwhile by better games other windows entered.
        return std::nullopt;
    }
    return static_cast<std::size_t>(place - entries.begin()) + 1;
}

bool HallOfFame::SetAside(const ScoreStore::Reading& reading, QString& error)
{
    const QByteArray path = Shown(m_store.TablePath());
    QString why;
    if (const std::optional<QString> movedTo = m_store.MoveAside(why)) {
        m_tell(QString::fromStdString(scores::Format(res::scores::kTableMovedAside,
            path.constData(), reading.problem.toUtf8().constData(), Shown(*movedTo).constData())));
        return true;
    }
    // Left where it is and never written over; told once.
    error = QString::fromStdString(scores::Format(files::kTableKept, path.constData()));
    if (!m_toldKept) {
        m_toldKept = true;
        m_tell(QString::fromStdString(scores::Format(res::scores::kTableBrokenKept,
            path.constData(), reading.problem.toUtf8().constData(), why.toUtf8().constData())));
    }
    return false;
}

bool HallOfFame::Save(QString& error)
{
    const std::optional<platform::FileLock> held = m_store.Lock(error);
    if (!held) {
        return false;
    }
    ScoreStore::Reading reading = m_store.Read(*held);
    if (!reading.problem.isEmpty()) {
        if (!reading.damaged) {
            error = QString::fromStdString(scores::Format(files::kCannotRead,
                Shown(m_store.TablePath()).constData(), reading.problem.toUtf8().constData()));
            return false;
        }
        if (!SetAside(reading, error)) {
            return false;
        }
        reading.table = {};
    }
    m_disk = reading.table;

    // Which of this run's games the table takes, merged with the games on disk now: those
    // already there (written before a failure that came after) stay as they are, those that
    // no longer rank are let go.
    scores::ScoreTable trial = m_disk;
    for (const Unwritten& game : m_unwritten) {
        if (!Holds(m_disk, game.entry)) {
            trial.Insert(game.entry);
        }
    }
    std::vector<Unwritten*> taken;
    for (Unwritten& game : m_unwritten) {
        if (!Holds(m_disk, game.entry) && Holds(trial, game.entry)) {
            taken.push_back(&game);
        }
    }
    if (taken.empty()) {
        m_unwritten.clear();
        return true;
    }

    // The scripts first, each under a name no other file has: a table on disk never names a
    // script that is not there, nor one another window wrote.
    std::vector<std::string> created;
    const auto removeCreated = [&](const scores::ScoreTable* named) {
        for (const std::string& file : created) {
            if (named == nullptr || !Names(*named, file)) {
                m_store.RemoveScript(file);
            }
        }
    };
    for (Unwritten* game : taken) {
        const std::optional<std::string> file
            = m_store.CreateScript(game->entry.scriptFile, game->script, error);
        if (!file) {
            removeCreated(nullptr);
            return false;
        }
        created.push_back(*file);
        game->entry.scriptFile = *file;
    }
    scores::ScoreTable merged = m_disk;
    std::vector<scores::ScoreEntry> dropped;
    for (const Unwritten* game : taken) {
        if (auto insertion = merged.Insert(game->entry)) {
            std::move(
                insertion->dropped.begin(), insertion->dropped.end(), std::back_inserter(dropped));
        }
    }
    if (!m_store.WriteTable(merged, error)) {
        // The table may have been renamed into place before the failure (a folder that could
        // not be synced): only scripts it does not name go.
        const ScoreStore::Reading now = m_store.Read(*held);
        if (now.problem.isEmpty()) {
            removeCreated(&now.table);
        }
        return false;
    }
    m_disk = std::move(merged);
    m_unwritten.clear();
    // A script goes with the last entry that names it: two entries may name one file.
    for (const scores::ScoreEntry& gone : dropped) {
        if (!Names(m_disk, gone.scriptFile)) {
            m_store.RemoveScript(gone.scriptFile);
        }
    }
    return true;
}

bool HallOfFame::Flush(QString& error)
{
    if (m_unwritten.empty()) {
        return true;
    }
    const int count = static_cast<int>(m_unwritten.size());
    QString why;
    if (Save(why)) {
        Show();
        return true;
    }
    error = QString::fromStdString(scores::Format(
        files::kUnwritten, count, Shown(m_store.Folder()).constData(), why.toUtf8().constData()));
    return false;
}

const HallOfFame::Unwritten* HallOfFame::FindUnwritten(const scores::ScoreEntry& entry) const
{
    const auto found = std::find_if(m_unwritten.begin(), m_unwritten.end(),
        [&entry](const Unwritten& game) { return game.entry == entry; });
    return found == m_unwritten.end() ? nullptr : &*found;
}

HallOfFame::StoredScript HallOfFame::Script(const scores::ScoreEntry& entry) const
{
    if (const Unwritten* game = FindUnwritten(entry)) {
        return {QString(), game->script};
    }
    return {m_store.ScriptPath(entry.scriptFile), std::nullopt};
}
