// Several programs ending games into one table at the same moment, round after round: every
// game that ranks among all those entered is in the table, every script a kept entry names is
// there, and no script is left that no entry names.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "StoreFiles.h"
#include "TemporaryFolder.h"
#include "scores/Store.h"

extern char** environ;

namespace {

using namespace scores_test;

constexpr int kPrograms = 3;
constexpr int kRounds = 12;
constexpr int kGamesEach = 4;
constexpr std::chrono::seconds kRunTimeout{60};

// Distinct scores in no order: the round, game and program in the low digits keep them apart.
int ScoreOf(int round, int game, int program)
{
    const int tag = round * 100 + game * 10 + program;
    return (tag * 7919) % 97 * 10'000 + tag;
}

// One run of enter_games, its standard error going to a file.
class Program {
public:
    Program(const std::vector<std::string>& arguments, const fs::path& errors)
    {
        std::vector<char*> argv{const_cast<char*>(ZAPTILE_ENTER_GAMES)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(
            &actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_pid > 0; }

    // Its exit status once it has ended, waiting `timeout` at most; nothing if it has not.
    std::optional<int> Wait(std::chrono::steady_clock::duration timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!m_status && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return m_status;
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

TEST(StoreConcurrency, ProgramsEndingGamesAtOnceLoseNoGameButByRanking)
{
    const testing_support::TemporaryFolder root{"zaptile3-concurrency"};
    const fs::path folder = root.Path() / "scores";
    std::vector<int> entered;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<Program>> programs;
        for (int program = 0; program < kPrograms; ++program) {
            std::vector<std::string> arguments{folder.string(), "p" + std::to_string(program)};
            for (int game = 0; game < kGamesEach; ++game) {
                const int score = ScoreOf(round, game, program);
                arguments.push_back(std::to_string(score));
                entered.push_back(score);
            }
            programs.push_back(std::make_unique<Program>(
                arguments, root.Path() / ("errors-" + std::to_string(program))));
            ASSERT_TRUE(programs.back()->Started());
        }
        for (int program = 0; program < kPrograms; ++program) {
            const std::optional<int> status = programs[program]->Wait(kRunTimeout);
            ASSERT_TRUE(status) << "still running";
            EXPECT_EQ(*status, 0) << Contents(root.Path() / ("errors-" + std::to_string(program)));
        }

        const scores::Store::Reading reading = scores::Store(folder, {}).Read();
        ASSERT_FALSE(reading.problem) << *reading.problem;
        std::vector<int> best = entered;
        std::sort(best.rbegin(), best.rend());
        best.resize(std::min<std::size_t>(best.size(), scores::kTableSize));
        std::vector<int> kept;
        std::set<std::string> named;
        for (const scores::ScoreEntry& entry : reading.table.Entries()) {
            kept.push_back(entry.score);
            named.insert(entry.scriptFile);
        }
        ASSERT_EQ(kept, best);
        EXPECT_EQ(named.size(), kept.size()) << "entries share a script";
        const std::vector<std::string> scripts = FilesIn(folder, "*.zts");
        EXPECT_EQ(std::set<std::string>(scripts.begin(), scripts.end()), named);
        EXPECT_TRUE(FilesIn(folder, ".*").empty()) << "a temporary file was left";
    }
}

} // namespace
