// Files opened by name: only a regular file is taken, a pipe never blocks, a size limit holds.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TemporaryFolder.h"
#include "platform/RegularFile.h"

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& contents) const
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    const testing_support::TemporaryFolder made{"zaptile3-files"};
    const fs::path& folder = made.Path();
};

TEST_F(RegularFileTest, ReadsARegularFileWhole)
{
    const std::string contents("start\n\0tick 3\n", 14);
    const std::string path = Write("game.zts", contents);
    std::string error;
    const auto text = platform::ReadRegularFile(path, 1024, error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, contents);
    EXPECT_EQ(platform::CheckRegularFile(path), "");
    // The limit is inclusive.
    EXPECT_TRUE(platform::ReadRegularFile(path, contents.size(), error));
}

// What is refused, and why (in the game's first language), for each kind of name: nothing
// blocks, nothing is read.
TEST_F(RegularFileTest, RefusesWhatIsNotAReadableRegularFile)
{
    const std::string fifo = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = Write("big", std::string(100, 'x'));
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {folder.string(), "是文件夹"},
        {fifo, "不是普通文件"},
        {"/dev/null", "不是普通文件"},
        {(folder / "missing").string(), "没有这个文件或文件夹"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::ReadRegularFile(c.path, 1024, error)) << c.path;
        EXPECT_EQ(error, c.why) << c.path;
        EXPECT_EQ(platform::CheckRegularFile(c.path), c.why) << c.path;
        EXPECT_FALSE(platform::LookAtRegularFile(c.path, 1024, error)) << c.path;
        EXPECT_EQ(error, c.why) << c.path;
    }
    std::string error;
    EXPECT_FALSE(platform::ReadRegularFile(big, 99, error));
    EXPECT_EQ(error, "文件大于 99 字节");
    EXPECT_FALSE(platform::LookAtRegularFile(big, 99, error));
    EXPECT_EQ(error, "文件大于 99 字节");
}

// A file looked at and read later is read only if it is still the file that was looked at,
// so that what is kept under a stamp is what the file held.
TEST_F(RegularFileTest, StampTellsAFileChangedBehindItsName)
{
    const std::string path = Write("sound.wav", "first");
    std::string error;
    const auto first = platform::LookAtRegularFile(path, 1024, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->size, 5U);
    EXPECT_EQ(platform::LookAtRegularFile(path, 1024, error), first);
    const auto text = platform::ReadRegularFile(path, 1024, error, first);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, "first");

    // Replaced by another file of the same size and time: still another file.
    const std::string other = Write("other.wav", "again");
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
    fs::rename(other, path);
    const auto second = platform::LookAtRegularFile(path, 1024, error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(second, first);
    EXPECT_FALSE(platform::ReadRegularFile(path, 1024, error, first));
    EXPECT_EQ(error, "打开时文件被换掉了");
    EXPECT_EQ(platform::ReadRegularFile(path, 1024, error, second), "again");
}

} // namespace
