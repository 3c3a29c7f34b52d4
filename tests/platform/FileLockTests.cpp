// The lock that guards the best-scores table: held until it goes, a wait for another holder
// bounded, and anything at its name that is not a regular file (a pipe, a folder, a symlink)
// refused at once, never waited on in open().

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <sys/stat.h>

#include "TemporaryFolder.h"
#include "platform/FileLock.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class FileLockTest : public ::testing::Test {
protected:
    const testing_support::TemporaryFolder made{"zaptile3-lock"};
    const fs::path& folder = made.Path();
};

TEST_F(FileLockTest, IsHeldUntilItGoesAndAWaitIsBounded)
{
    const std::string path = (folder / "scores.lock").string();
    int error = 0;
    std::optional<platform::FileLock> held = platform::FileLock::Take(path, milliseconds(0), error);
    ASSERT_TRUE(held) << error;
    EXPECT_FALSE(platform::FileLock::Take(path, milliseconds(20), error));
    EXPECT_EQ(error, ETIMEDOUT);
    held.reset();
    EXPECT_TRUE(platform::FileLock::Take(path, milliseconds(0), error));
    fs::create_symlink(folder / "elsewhere", folder / "linked.lock");
    EXPECT_FALSE(
        platform::FileLock::Take((folder / "linked.lock").string(), milliseconds(0), error));
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

struct NotALockFile {
    const char* name;
    // Puts it at `lock` in `folder`.
    void (*make)(const fs::path& folder, const fs::path& lock);
    int error;
};

void PrintTo(const NotALockFile& thing, std::ostream* os) { *os << thing.name; }

void MakeFifo(const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << at; }

const std::array kNotLockFiles{
    NotALockFile{"AFifo", [](const fs::path&, const fs::path& lock) { MakeFifo(lock); }, ENXIO},
    NotALockFile{"AFolder",
        [](const fs::path&, const fs::path& lock) { fs::create_directory(lock); }, EISDIR},
    NotALockFile{"ASymlinkToAFifo",
        [](const fs::path& folder, const fs::path& lock) {
            MakeFifo(folder / "pipe");
            fs::create_symlink(folder / "pipe", lock);
        },
        ELOOP},
};

class NotALockFileTest : public FileLockTest,
                         public ::testing::WithParamInterface<NotALockFile> { };

// A pipe with no writer would hold open() for ever; each is refused without waiting, and
// without the wait for another holder either: the error is not a timeout.
TEST_P(NotALockFileTest, IsRefusedAtOnce)
{
    const fs::path lock = folder / "scores.lock";
    ASSERT_NO_FATAL_FAILURE(GetParam().make(folder, lock));
    int error = 0;
    EXPECT_FALSE(platform::FileLock::Take(lock.string(), std::chrono::hours(1), error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Locks, NotALockFileTest, ::testing::ValuesIn(kNotLockFiles),
    [](const ::testing::TestParamInfo<NotALockFile>& info) { return info.param.name; });

} // namespace
