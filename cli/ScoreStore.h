#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileLock.h"
#include "scores/ScoreTable.h"

// The best-scores table on disk, in the program's data folder: the table file, one script
// file per game, and the lock file that every change to the table is made under. Every file
// is written whole to a temporary file, checked to the end and renamed into place, so that a
// crash or a full disk never leaves half a table; a script is only ever written under a name
// nothing has yet, and nothing is ever written through a symlink.
class ScoreStore {
public:
    // A store in the default folder also takes over the table of the folder earlier versions
    // kept it in.
    explicit ScoreStore(QString folder);
    // A store that takes over the table in oldFolder, if any, before it is first used.
    ScoreStore(QString folder, QString oldFolder);

    // The data folder of the game's best scores: $XDG_DATA_HOME/zaptile3, by default
    // ~/.local/share/zaptile3.
    static QString DefaultFolder();
    // Where earlier versions kept them, named after the program's settings.
    static QString OldFolder();

    const QString& Folder() const { return m_folder; }
    QString TablePath() const;
    QString LockPath() const;
    // The path of a game's script, or empty when the name is none a script may have.
    QString ScriptPath(const std::string& file) const;

    // A name the table may give a game's script: a plain file name beside the table that is
    // not the table, its lock or a copy moved aside. Only such a file is ever read, written
    // or deleted as a script.
    static bool IsScriptName(std::string_view name);

    struct Reading {
        scores::ScoreTable table;
        bool present = false; // there was a table file
        QString problem;      // why it could not be read; empty when it could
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
    // the move from the old folder; the lock, or nothing with why in `error`. Every change to
    // the table is read, merged and written back while it is held.
    std::optional<platform::FileLock> Lock(QString& error) const;

    // Renames an unreadable table to a name that holds the date and time, so that a fresh
    // one can begin without losing it; the new path, or nothing with the reason in `error`.
    std::optional<QString> MoveAside(QString& error) const;

    // A script file name for a game that ended at `when` that nothing in the folder has.
    std::string NewScriptName(std::int64_t when) const;
    // Writes a new script under `file`, or, if anything has that name by then, the next free
    // name of its series; the name written, or nothing with why in `error`.
    std::optional<std::string> CreateScript(
        const std::string& file, const std::string& text, QString& error) const;
    bool WriteTable(const scores::ScoreTable& table, QString& error) const;
    void RemoveScript(const std::string& file) const;

private:
    Reading ReadTableFile() const;
    bool MakeFolder(QString& error) const;
    bool FinishMove(QString& error) const;
    QString PathOf(const std::string& file) const;

    QString m_folder;
    QString m_oldFolder;
};
