#include "scores/HallOfFame.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <pwd.h>
#include <unistd.h>

#include "platform/Translate.h"
#include "res/ScoreFileTexts.h"
#include "res/ScoreTexts.h"
#include "scores/ScoreCheck.h"

namespace scores {

namespace {

namespace files = res::scores::files;

std::string Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

// The account's login name from the password database; empty if it has none.
std::string AccountName()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd account{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) != 0
        || found == nullptr || found->pw_name == nullptr) {
        return {};
    }
    return Trimmed(found->pw_name);
}

bool Names(const ScoreTable& table, const std::string& file)
{
    return std::any_of(table.Entries().begin(), table.Entries().end(),
        [&file](const ScoreEntry& entry) { return entry.scriptFile == file; });
}

bool Holds(const ScoreTable& table, const ScoreEntry& entry)
{
    return std::find(table.Entries().begin(), table.Entries().end(), entry)
        != table.Entries().end();
}

// The same game, whatever name its script was given when it was written.
bool SameGame(ScoreEntry a, ScoreEntry b)
{
    a.scriptFile.clear();
    b.scriptFile.clear();
    return a == b;
}

} // namespace

std::string LoginName()
{
    if (std::string account = AccountName(); !account.empty()) {
        return account;
    }
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const char* value = std::getenv(variable);
        if (std::string name = Trimmed(value != nullptr ? value : ""); !name.empty()) {
            return name;
        }
    }
    return std::string(platform::Tr(res::scores::kDefaultName));
}

HallOfFame::HallOfFame(scores::Store store, Messenger tell)
    : m_store(std::move(store)), m_tell(std::move(tell))
{ }

void HallOfFame::Refresh()
{
    const scores::Store::Reading reading = m_store.Read();
    if (!reading.problem) {
        m_disk = reading.table;
    } else if (reading.damaged) {
        // Moved aside under the lock, where no other program can have written a good table
        // meanwhile.
        (void)Save();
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

const ScoreTable& HallOfFame::Table()
{
    Refresh();
    return m_shown;
}

std::optional<std::size_t> HallOfFame::RankFor(int score, std::int64_t when)
{
    return Table().RankFor(score, when);
}

std::string HallOfFame::DefaultName()
{
    if (std::optional<std::string> newest = Table().NewestName()) {
        return std::move(*newest);
    }
    return CleanName(LoginName());
}

std::optional<std::size_t> HallOfFame::Enter(
    const FinishedGame& game, std::string_view name, std::int64_t when, std::int64_t lengthMs)
{
    Refresh();
    if (!m_shown.RankFor(game.score, when)) {
        return std::nullopt;
    }
    ScoreEntry entry;
    entry.name = CleanName(name);
    if (entry.name.empty()) {
        entry.name = DefaultName();
    }
    entry.score = game.score;
    entry.speed = game.speed;
    entry.startSpeed = game.startSpeed;
    entry.when = when;
    entry.lengthMs = lengthMs;
    entry.firstEvent = game.firstEvent;
    entry.hinted = game.hinted;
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
        entry.scriptFile = InSeries(first, n);
    }
    const std::string title
        = entry.name + ", " + std::to_string(entry.score) + " points, " + FormatTime(when);
    m_unwritten.push_back({entry, FormatScript(game, title)});

    if (const Result<void> saved = Save(); !saved) {
        m_tell(Format(res::scores::kSaveFailed, m_store.Folder().c_str(), saved.Why().c_str()));
    }
    Show();
    if (m_changed) {
        m_changed();
    }
    const auto& entries = m_shown.Entries();
    const auto place = std::find_if(entries.begin(), entries.end(),
        [&entry](const ScoreEntry& e) { return SameGame(e, entry); });
    if (place == entries.end()) {
        // Pushed off meanwhile by better games other programs entered.
        return std::nullopt;
    }
    return static_cast<std::size_t>(place - entries.begin()) + 1;
}

Result<void> HallOfFame::SetAside(const scores::Store::Reading& reading)
{
    const std::string path = m_store.TablePath().string();
    const Result<std::filesystem::path> movedTo = m_store.MoveAside();
    if (movedTo) {
        m_tell(Format(res::scores::kTableMovedAside, path.c_str(), reading.problem->c_str(),
            movedTo->c_str()));
        return {};
    }
    // Left where it is and never written over; told once.
    if (!m_toldKept) {
        m_toldKept = true;
        m_tell(Format(res::scores::kTableBrokenKept, path.c_str(), reading.problem->c_str(),
            movedTo.Why().c_str()));
    }
    return Failure{Format(files::kTableKept, path.c_str())};
}

Result<void> HallOfFame::Save()
{
    const Result<platform::FileLock> held = m_store.Lock();
    if (!held) {
        return Failure{held.Why()};
    }
    scores::Store::Reading reading = m_store.Read(*held);
    if (reading.problem) {
        if (!reading.damaged) {
            return Failure{
                Format(files::kCannotRead, m_store.TablePath().c_str(), reading.problem->c_str())};
        }
        if (Result<void> setAside = SetAside(reading); !setAside) {
            return setAside;
        }
        reading.table = {};
    }
    m_disk = reading.table;

    // Which of this run's games the table takes, merged with the games on disk now: those
    // already there (written before a failure that came after) stay as they are, those that
    // no longer rank are let go.
    ScoreTable trial = m_disk;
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
        return {};
    }

    // The scripts first, each under a name no other file has: a table on disk never names a
    // script that is not there, nor one another program wrote.
    std::vector<std::string> created;
    const auto removeCreated = [&](const ScoreTable* named) {
        for (const std::string& file : created) {
            if (named == nullptr || !Names(*named, file)) {
                m_store.RemoveScript(file);
            }
        }
    };
    for (Unwritten* game : taken) {
        const Result<std::string> file = m_store.CreateScript(game->entry.scriptFile, game->script);
        if (!file) {
            removeCreated(nullptr);
            return Failure{file.Why()};
        }
        created.push_back(*file);
        game->entry.scriptFile = *file;
    }
    ScoreTable merged = m_disk;
    std::vector<ScoreEntry> dropped;
    for (const Unwritten* game : taken) {
        if (auto insertion = merged.Insert(game->entry)) {
            std::move(
                insertion->dropped.begin(), insertion->dropped.end(), std::back_inserter(dropped));
        }
    }
    if (Result<void> written = m_store.WriteTable(merged); !written) {
        // The table may have been renamed into place before the failure (a folder that could
        // not be synced): only scripts it does not name go.
        const scores::Store::Reading now = m_store.Read(*held);
        if (!now.problem) {
            removeCreated(&now.table);
        }
        return written;
    }
    m_disk = std::move(merged);
    m_unwritten.clear();
    // A script goes with the last entry that names it: two entries may name one file.
    for (const ScoreEntry& gone : dropped) {
        if (!Names(m_disk, gone.scriptFile)) {
            m_store.RemoveScript(gone.scriptFile);
        }
    }
    return {};
}

Result<void> HallOfFame::Flush()
{
    if (m_unwritten.empty()) {
        return {};
    }
    const int count = static_cast<int>(m_unwritten.size());
    if (const Result<void> saved = Save(); !saved) {
        return Failure{
            Format(files::kUnwritten, count, m_store.Folder().c_str(), saved.Why().c_str())};
    }
    Show();
    return {};
}

const HallOfFame::Unwritten* HallOfFame::FindUnwritten(const ScoreEntry& entry) const
{
    const auto found = std::find_if(m_unwritten.begin(), m_unwritten.end(),
        [&entry](const Unwritten& game) { return game.entry == entry; });
    return found == m_unwritten.end() ? nullptr : &*found;
}

HallOfFame::StoredScript HallOfFame::Script(const ScoreEntry& entry) const
{
    if (const Unwritten* game = FindUnwritten(entry)) {
        return {std::nullopt, game->script};
    }
    return {m_store.ScriptPath(entry.scriptFile), std::nullopt};
}

} // namespace scores
