#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "scores/ScoreTable.h"

// The best-scores table on disk, in the program's data folder: the table file and one
// script file per game. Every file is written whole to a temporary file and renamed into
// place, so a crash never leaves half a table; nothing is overwritten unless it is the
// table itself being rewritten.
class ScoreStore {
public:
    explicit ScoreStore(QString folder) : m_folder(std::move(folder)) { }

    // The data folder of the program (under XDG_DATA_HOME on Linux).
    static QString DefaultFolder();

    const QString& Folder() const { return m_folder; }
    QString TablePath() const;

    struct Reading {
        scores::ScoreTable table;
        bool present = false; // there was a table file
        QString problem;      // why it could not be read; empty when it could
    };
    // Reads the table and changes nothing on disk. No file is an empty table.
    Reading Read() const;

    // Renames an unreadable table to a name that holds the date and time, so that a fresh
    // one can begin without losing it; the new path, or nothing with the reason in `error`.
    std::optional<QString> MoveAside(QString& error) const;

    std::optional<std::string> ReadScript(const std::string& file, std::string& error) const;
    // A script file name for a game that ended at `when` that no file in the folder has.
    std::string NewScriptName(std::int64_t when) const;
    bool WriteScript(const std::string& file, const std::string& text, QString& error) const;
    bool WriteTable(const scores::ScoreTable& table, QString& error) const;
    void RemoveScript(const std::string& file) const;

private:
    bool MakeFolder(QString& error) const;
    QString PathOf(const std::string& file) const;

    QString m_folder;
};
