// The lock keys' state where there is no keyboard to ask, and the watcher that tells the
// status bar when it changes.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>

#include <memory>

#include "platform/qt/LockKeys.h"

namespace {

using platform::LockKeyWatcher;
using platform::LockState;

// Checks that lock state reads as all off on the offscreen platform, then drives a watcher through
// a reader function over a state the test can set. Tests change that state, trigger or await a
// poll, and compare the recorded signals and the watcher's own copy with it.
TEST(CurrentLockState, IsAllOffWithoutADisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(platform::CurrentLockState(), LockState{});

    LockKeyWatcher watcher;
    EXPECT_EQ(watcher.state(), LockState{});
}

// A keyboard whose locks the test sets, counting how often it is asked.
class WatcherTest : public ::testing::Test {
protected:
    LockState m_keyboard{.caps = false, .num = true, .scroll = false};
    int m_reads = 0;
    // Members initialise in declaration order: the reader already runs during construction, so the
    // state and the counter must stand above the watcher, and the spy below it.
    std::unique_ptr<LockKeyWatcher> m_watcher = std::make_unique<LockKeyWatcher>(
        [this] {
            ++m_reads;
            return m_keyboard;
        },
        nullptr);
    QSignalSpy m_changes{m_watcher.get(), &LockKeyWatcher::changed};

    // Needs at least one recorded change, so callers check the count first.
    LockState LastChange() const { return m_changes.last().at(0).value<LockState>(); }
};

TEST_F(WatcherTest, KnowsTheStateFromTheStart)
{
    EXPECT_EQ(m_reads, 1);
    EXPECT_EQ(m_watcher->state(), m_keyboard);
}

TEST_F(WatcherTest, TellsOnlyOfChanges)
{
    m_watcher->poll();
    EXPECT_EQ(m_changes.count(), 0) << "nothing changed";

    m_keyboard.caps = true;
    m_watcher->poll();
    ASSERT_EQ(m_changes.count(), 1);
    EXPECT_EQ(LastChange(), (LockState{.caps = true, .num = true, .scroll = false}));
    EXPECT_EQ(m_watcher->state(), m_keyboard);

    m_watcher->poll();
    EXPECT_EQ(m_changes.count(), 1) << "the same state again";

    m_keyboard = LockState{.caps = false, .num = false, .scroll = true};
    m_watcher->poll();
    ASSERT_EQ(m_changes.count(), 2);
    EXPECT_EQ(LastChange(), m_keyboard);
}

TEST_F(WatcherTest, NoticesAChangeNobodyReported)
{
    m_keyboard.scroll = true;
    // Nobody calls poll() here: wait() runs the event loop, in which the watcher has to look by
    // itself.
    ASSERT_TRUE(m_changes.wait(10'000)) << "no poll within ten seconds";
    EXPECT_EQ(LastChange(), m_keyboard);
    EXPECT_EQ(m_changes.count(), 1);
}

} // namespace
