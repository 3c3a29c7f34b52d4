// Files written whole: the old file stays until the new one is complete, a taken name is
// never written through (a dangling symlink included), and a failure leaves nothing behind.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "TemporaryFolder.h"
#include "platform/FileWriter.h"

namespace {

namespace fs = std::filesystem;

// The tests run the writer inside a temporary folder and judge it from outside: by the error
// number it returns, the bytes Read brings back and the number of entries in the folder. That
// count is what shows a leftover temporary file, whatever its name. Read opens in binary and gives
// an empty string for a file it cannot open, so a missing file fails a comparison with non-empty
// text.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileWriterTest : public ::testing::Test {
protected:
    // Counts the folder's direct entries without following symlinks, so a dangling link counts as
    // one.
    std::size_t FilesIn() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    const testing_support::TemporaryFolder made{"zaptile3-writer"};
    // Refers into `made`, which has to be declared first so that it is built before this binds.
    const fs::path& folder = made.Path();
};

TEST_F(FileWriterTest, ReplacesAFileWholeKeepingItsPermissions)
{
    const fs::path path = folder / "scores.txt";
    ASSERT_EQ(platform::WriteFileWhole(path, "old\n"), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(platform::WriteFileWhole(path, std::string(100'000, 'x')), 0);
    EXPECT_EQ(Read(path), std::string(100'000, 'x'));
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(), 1u) << "a temporary file was left";
}

TEST_F(FileWriterTest, ATakenNameIsKeptWhateverHasIt)
{
    const fs::path outside = folder / "outside";
    const fs::path link = folder / "game.zts";
    fs::create_symlink(outside, link);
    EXPECT_EQ(platform::WriteFileWhole(link, "new\n", platform::ExistingName::Keep), EEXIST);
    EXPECT_FALSE(fs::exists(outside)) << "written through a dangling symlink";
    const fs::path file = folder / "other.zts";
    ASSERT_EQ(platform::WriteFileWhole(file, "first\n", platform::ExistingName::Keep), 0);
    EXPECT_EQ(platform::WriteFileWhole(file, "second\n", platform::ExistingName::Keep), EEXIST);
    EXPECT_EQ(Read(file), "first\n");
    // The two are the dangling link and other.zts; `outside` was never created.
    EXPECT_EQ(FilesIn(), 2u) << "a temporary file was left";

    // Replacing replaces the symlink itself, never what it points at.
    ASSERT_EQ(platform::WriteFileWhole(link, "new\n"), 0);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(FileWriterTest, AFailureSaysWhyAndLeavesNothing)
{
    EXPECT_EQ(platform::WriteFileWhole(folder / "missing" / "file", "x"), ENOENT);
    EXPECT_EQ(platform::WriteToStream("/dev/full", "x"), ENOSPC);
    EXPECT_EQ(platform::WriteToStream("/dev/null", "x"), 0);
    // Counted before MakeFolders adds entries of its own.
    EXPECT_EQ(FilesIn(), 0u);
    EXPECT_EQ(platform::MakeFolders((folder / "a" / "b").string()), 0);
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));
    std::ofstream(folder / "plain") << "x";
    EXPECT_EQ(platform::MakeFolders((folder / "plain" / "b").string()), ENOTDIR);
}

} // namespace
