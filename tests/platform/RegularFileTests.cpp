// Files opened by name: only a regular file is taken, a pipe never blocks, a size limit holds.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "RegularFile.h"

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zaptile3-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& contents) const
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    fs::path folder;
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

// What is refused, and why, for each kind of name: nothing blocks, nothing is read.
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
        {folder.string(), "is a directory"},
        {fifo, "not a regular file"},
        {(folder / "missing").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::ReadRegularFile(c.path, 1024, error)) << c.path;
        EXPECT_EQ(error, c.why) << c.path;
        EXPECT_EQ(platform::CheckRegularFile(c.path), c.why) << c.path;
    }
    std::string error;
    EXPECT_FALSE(platform::ReadRegularFile(big, 99, error));
    EXPECT_EQ(error, "larger than 99 bytes");
}

} // namespace
