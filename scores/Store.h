#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileLock.h"
#include "scores/Result.h"
#include "scores/ScoreTable.h"

namespace scores {

// The best-scores table on disk, in the program's data folder: the table file, one script
// file per game, and the lock file that every change to the table is made under. Every file
// is written whole to a temporary file, checked to the end and renamed into place, so that a
// crash or a full disk never leaves half a table; a script is only ever written under a name
// nothing has yet, and nothing is ever written through a symlink.
class Store {
public:
    using Path = std::filesystem::path;

    // A store in the default folder also takes over the table of the folder earlier versions
    // kept it in.
    explicit Store(Path folder);
    // A store that takes over the table in oldFolder (none when empty) before it is first used.
    Store(Path folder, Path oldFolder);

    // The data folder of the game's best scores: $XDG_DATA_HOME/zaptile3 when that is an
    // absolute path, else ~/.local/share/zaptile3.
    static Path DefaultFolder();
    // Where earlier versions kept them, named after the program's settings.
    static Path OldFolder();

    const Path& Folder() const { return m_folder; }
    Path TablePath() const;
    Path LockPath() const;
    // The path of a game's script; nothing when the name is none a script may have.
    std::optional<Path> ScriptPath(std::string_view file) const;

    // A name the table may give a game's script: a plain file name beside the table that is
    // not the table, its lock or a copy moved aside. Only such a file is ever read, written
    // or deleted as a script.
    static bool IsScriptName(std::string_view name);

    struct Reading {
        ScoreTable table;
        bool present = false; // there was a table file
        // Why it could not be read; nothing when it could.
        std::optional<std::string> problem;
        // The file is there but what it holds is no table (damaged, cut short, no regular
        // file, too large): it can be moved aside. Otherwise it could not be reached at all
        // (a folder that cannot be read) and is left alone.
        bool damaged = false;
    };
    // Reads the table, once the move from the old folder is done (under the lock). No table
    // file in a folder that can be looked in is an empty table.
    Reading Read() const;
    // The same, with the lock already held.
    Reading Read(const platform::FileLock& held) const;

    // Makes the folder, waits a few seconds at most for the lock on the table and finishes
    // the move from the old folder. Every change to the table is read, merged and written
    // back while the lock is held.
    Result<platform::FileLock> Lock() const;

    // Renames an unreadable table to a name that holds the local date and time, so that a
    // fresh one can begin without losing it; the new path.
    Result<Path> MoveAside() const;

    // A script file name for a game that ended at `when` that nothing in the folder has.
    std::string NewScriptName(std::int64_t when) const;
    // Writes a new script under `file`, or, if anything has that name by then, the next free
    // name of its series; the name written.
    Result<std::string> CreateScript(const std::string& file, std::string_view text) const;
    Result<void> WriteTable(const ScoreTable& table) const;
    void RemoveScript(const std::string& file) const;

private:
    Reading ReadTableFile() const;
    Result<void> MakeFolder() const;
    Result<void> FinishMove() const;
    Path PathOf(std::string_view file) const { return m_folder / file; }

    Path m_folder;
    Path m_oldFolder;
};

// The name `n` of the series of script names that `first` begins: game-1.zts, game-1-2.zts,
// game-1-3.zts.
std::string InSeries(const std::string& first, int n);

} // namespace scores
