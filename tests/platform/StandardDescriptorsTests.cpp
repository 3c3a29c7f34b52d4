// Standard descriptors closed when the program starts are filled before it opens anything:
// each with /dev/null, opened so that every use of it still fails as on a closed one, and
// an open one is left as it is. Each case runs in a child process of its own, whose
// descriptors it may close.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/StandardDescriptors.h"

namespace {

struct ClosedCase {
    const char* name;
    std::vector<int> closed;
};

void PrintTo(const ClosedCase& closed, std::ostream* os) { *os << closed.name; }

const std::array kCases{
    ClosedCase{"Input", {0}},
    ClosedCase{"Output", {1}},
    ClosedCase{"Error", {2}},
    ClosedCase{"OutputAndError", {1, 2}},
    ClosedCase{"All", {0, 1, 2}},
};

// Why the child failed, as its exit status: 0 when all held.
enum Failure {
    kHeld = 0,
    kNotFilled = 10,
    kNotDevNull,
    kUsable,
    kOpenOneChanged,
    kNextNotPastTwo,
};

bool IsDevNull(int fd)
{
    struct stat info { };
    struct stat null { };
    return ::fstat(fd, &info) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(info.st_mode)
        && info.st_rdev == null.st_rdev;
}

bool Closed(const std::vector<int>& closed, int fd)
{
    for (const int c : closed) {
        if (c == fd) {
            return true;
        }
    }
    return false;
}

// In the child: closes, fills, and checks every descriptor.
int Check(const std::vector<int>& closed)
{
    // Every descriptor that stays open is one of the test's own pipes, told apart by inode.
    int pipes[2];
    if (::pipe(pipes) != 0) {
        return kNotFilled;
    }
    std::array<ino_t, 3> before{};
    for (int fd = 0; fd <= 2; ++fd) {
        if (!Closed(closed, fd)) {
            ::dup2(fd == 0 ? pipes[0] : pipes[1], fd);
            struct stat info { };
            ::fstat(fd, &info);
            before[static_cast<std::size_t>(fd)] = info.st_ino;
        }
    }
    ::close(pipes[0]);
    ::close(pipes[1]);
    for (const int fd : closed) {
        ::close(fd);
    }

    if (!platform::FillClosedStandardDescriptors()) {
        return kNotFilled;
    }
    for (int fd = 0; fd <= 2; ++fd) {
        if (!Closed(closed, fd)) {
            struct stat info { };
            if (::fstat(fd, &info) != 0 || info.st_ino != before[static_cast<std::size_t>(fd)]) {
                return kOpenOneChanged;
            }
            continue;
        }
        if (::fcntl(fd, F_GETFD) == -1) {
            return kNotFilled;
        }
        if (!IsDevNull(fd)) {
            return kNotDevNull;
        }
        char byte = 'x';
        const ssize_t used = fd == 0 ? ::read(fd, &byte, 1) : ::write(fd, &byte, 1);
        if (used != -1 || errno != EBADF) {
            return kUsable;
        }
    }
    const int next = ::open("/dev/null", O_RDONLY);
    return next > 2 ? kHeld : kNextNotPastTwo;
}

class ClosedDescriptorTest : public ::testing::TestWithParam<ClosedCase> { };

TEST_P(ClosedDescriptorTest, IsFilledWithDevNullThatStillFailsEveryUse)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(Check(GetParam().closed));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kHeld) << "see enum Failure";
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedDescriptorTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return info.param.name; });

} // namespace
