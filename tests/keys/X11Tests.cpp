// The key services on a real X server: a private Xvfb, driven with xdotool and xset, and
// watched through keys_probe, a program of ours that runs on that server and says what it
// sees.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "XServer.h"
#include "platform/VirtualKeys.h"
#include "platform/qt/KeyMap.h"

namespace {

using testing_support::ReadLine;
using testing_support::ToolResult;
using testing_support::XServer;

constexpr int kStepTimeoutMs = 15'000;
// The probe's window is small; the screen need only hold it.
constexpr QSize kScreenSize{640, 480};

QDeadlineTimer StepDeadline() { return QDeadlineTimer(kStepTimeoutMs); }

class OnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XServer::Available({"xdotool"})) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        ASSERT_TRUE(m_server.Start(StepDeadline())) << m_server.Error().toStdString();
    }

    void TearDown() override
    {
        if (m_probe.state() != QProcess::NotRunning) {
            m_probe.kill();
            m_probe.waitForFinished(5000);
        }
    }

    void StartProbe(const QString& mode, int count)
    {
        // On the X keyboard, whichever platform the tests themselves run on.
        QProcessEnvironment environment = m_server.Environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_probe.setProcessEnvironment(environment);
        m_probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_probe.start(QStringLiteral(KEYS_PROBE), {mode, QString::number(count)});
        ASSERT_TRUE(m_probe.waitForStarted(kStepTimeoutMs)) << m_probe.errorString().toStdString();
    }

    std::string NextLine() { return ReadLine(m_probe, StepDeadline()).toStdString(); }

    void Run(const QString& program, const QStringList& arguments)
    {
        const ToolResult tool = m_server.Run(program, arguments, StepDeadline());
        ASSERT_TRUE(tool.Succeeded()) << tool.errors.toStdString();
    }

    XServer m_server{kScreenSize};
    QProcess m_probe;
};

// How a test turns one lock on and off again, and how the probe then shows the state.
struct LockCase {
    const char* name;
    QStringList on;
    QStringList off;
    const char* shownOn;
};

QStringList Command(std::initializer_list<const char*> words)
{
    QStringList command;
    for (const char* word : words) {
        command << QString::fromLatin1(word);
    }
    return command;
}

const std::array<LockCase, 3>& LockCases()
{
    static const std::array cases{
        LockCase{"CapsLock", Command({"xdotool", "key", "Caps_Lock"}),
            Command({"xdotool", "key", "Caps_Lock"}), "caps=1 num=0 scroll=0"},
        LockCase{"NumLock", Command({"xdotool", "key", "Num_Lock"}),
            Command({"xdotool", "key", "Num_Lock"}), "caps=0 num=1 scroll=0"},
        // The usual keyboard map has the Scroll Lock key lock nothing, so its light is
        // switched directly, as a program may do.
        LockCase{"ScrollLock", Command({"xset", "led", "named", "Scroll Lock"}),
            Command({"xset", "-led", "named", "Scroll Lock"}), "caps=0 num=0 scroll=1"},
    };
    return cases;
}

void PrintTo(const LockCase& lock, std::ostream* out) { *out << lock.name; }

class LockOnX11 : public OnX11, public ::testing::WithParamInterface<LockCase> { };

TEST_P(LockOnX11, StateFollowsTheLock)
{
    const LockCase& lock = GetParam();
    if (QStandardPaths::findExecutable(lock.on.first()).isEmpty()) {
        GTEST_SKIP() << lock.on.first().toStdString() << " is not installed";
    }
    StartProbe(QStringLiteral("locks"), 2);
    ASSERT_EQ(NextLine(), "caps=0 num=0 scroll=0") << "a new server starts with all off";

    Run(lock.on.first(), lock.on.mid(1));
    ASSERT_EQ(NextLine(), lock.shownOn);

    Run(lock.off.first(), lock.off.mid(1));
    EXPECT_EQ(NextLine(), "caps=0 num=0 scroll=0");

    ASSERT_TRUE(m_probe.waitForFinished(kStepTimeoutMs));
    EXPECT_EQ(m_probe.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockOnX11, ::testing::ValuesIn(LockCases()),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// One key typed on the X server: xdotool's name for it (a keysym, or a keycode to spare
// xdotool its own ideas about the keypad), the modifier key xdotool holds for it, and the
// code and hot-key flags the probe should see for it.
struct TypedKey {
    const char* xdotool;
    int held;
    int vk;
    int flags;
};

constexpr int kShift = win::HOTKEYF_SHIFT;
constexpr int kExt = win::HOTKEYF_EXT;

constexpr auto kTypedKeys = std::to_array<TypedKey>({
    {"a", 0, 'A', 0},
    {"shift+a", win::VK_SHIFT, 'A', kShift},
    {"exclam", win::VK_SHIFT, '1', kShift},
    {"1", 0, '1', 0},
    {"semicolon", 0, win::VK_OEM_1, 0},
    {"colon", win::VK_SHIFT, win::VK_OEM_1, kShift},
    {"quotedbl", win::VK_SHIFT, win::VK_OEM_7, kShift},
    {"F5", 0, win::VK_F5, 0},
    {"ctrl+Left", win::VK_CONTROL, win::VK_LEFT, win::HOTKEYF_CONTROL | kExt},
    {"Home", 0, win::VK_HOME, kExt},
    {"Prior", 0, win::VK_PRIOR, kExt},
    {"Delete", 0, win::VK_DELETE, kExt},
    {"KP_Add", 0, win::VK_ADD, 0},
    {"87", 0, win::VK_END, 0}, // the keycode of keypad 1, End while Num Lock is off
    {"Num_Lock", 0, win::VK_NUMLOCK, kExt},
    {"87", 0, win::VK_NUMPAD1, 0},
    {"Num_Lock", 0, win::VK_NUMLOCK, kExt},
    {"KP_Divide", 0, win::VK_DIVIDE, kExt},
    {"KP_Enter", 0, win::VK_RETURN, kExt},
    {"Return", 0, win::VK_RETURN, 0},
    {"shift+Tab", win::VK_SHIFT, win::VK_TAB, kShift},
    {"Caps_Lock", 0, win::VK_CAPITAL, 0},
    {"b", 0, 'B', 0},
    {"Caps_Lock", 0, win::VK_CAPITAL, 0},
    {"space", 0, win::VK_SPACE, 0},
    {"BackSpace", 0, win::VK_BACK, 0},
    {"Escape", 0, win::VK_ESCAPE, 0},
});

std::string ProbeLine(int vk, int flags)
{
    return "vk=" + std::to_string(vk) + " hotkey=" + std::to_string(vk | flags << 8);
}

TEST_F(OnX11, KeysTypedOnTheServerGiveTheirCodes)
{
    QStringList keys{QStringLiteral("key")};
    std::vector<std::string> expected;
    for (const TypedKey& typed : kTypedKeys) {
        keys << QString::fromLatin1(typed.xdotool);
        if (typed.held == win::VK_SHIFT) {
            expected.push_back(ProbeLine(win::VK_SHIFT, win::HOTKEYF_SHIFT));
        } else if (typed.held == win::VK_CONTROL) {
            expected.push_back(ProbeLine(win::VK_CONTROL, win::HOTKEYF_CONTROL));
        }
        expected.push_back(ProbeLine(typed.vk, typed.flags));
    }

    StartProbe(QStringLiteral("keys"), static_cast<int>(expected.size()));
    ASSERT_EQ(NextLine(), "ready");
    Run(QStringLiteral("xdotool"), keys);

    std::vector<std::string> seen;
    while (seen.size() < expected.size()) {
        const std::string line = NextLine();
        if (line.empty()) {
            break;
        }
        seen.push_back(line);
    }
    EXPECT_EQ(seen, expected);
}

} // namespace
