#pragma once

// The files of a best-scores folder as the tests make and look at them, and the games they
// enter: whole files read or written in one step, the names in a folder, a game with a
// script of its own.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <fnmatch.h>

#include "replay/GameScript.h"
#include "scores/GameChronicle.h"
#include "scores/ScoreTable.h"

namespace scores_test {

namespace fs = std::filesystem;

constexpr std::int64_t kSomeTime = 1'800'000'000;

// What the file holds; empty if it cannot be read.
inline std::string Contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Makes the file hold exactly this; false if it could not.
inline bool Put(const fs::path& path, const std::string& contents)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
    file.close();
    return file.good();
}

// The names in the folder, hidden ones included, that are no folder and match the shell
// pattern, in order.
inline std::vector<std::string> FilesIn(const fs::path& folder, const char* pattern = "*")
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!fs::is_directory(entry->symlink_status())
            && ::fnmatch(pattern, name.c_str(), 0) == 0) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

inline bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A game of `ticks` ticks and a key press that made `score` points.
inline scores::FinishedGame Game(int score, int ticks = 3)
{
    scores::FinishedGame game;
    game.score = score;
    game.speed = 9;
    game.startSpeed = 8;
    game.firstEvent = 1;
    std::istringstream in("paint\nstart\ntick " + std::to_string(ticks) + "\nkey 40 3\n");
    game.events = replay::ParseScript(in).events;
    return game;
}

inline scores::ScoreEntry Entry(int score, const std::string& script, std::int64_t when = kSomeTime)
{
    scores::ScoreEntry entry;
    entry.name = "e" + std::to_string(score);
    entry.score = score;
    entry.speed = 5;
    entry.startSpeed = 1;
    entry.when = when;
    entry.lengthMs = 1000;
    entry.scriptFile = script;
    return entry;
}

// Sets an environment variable for as long as it lives, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* was = std::getenv(name)) {
            m_was = was;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable()
    {
        if (m_was) {
            ::setenv(m_name.c_str(), m_was->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_was;
};

} // namespace scores_test
