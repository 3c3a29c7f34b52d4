// Gamepads playing the window's game, with pads that exist only in SDL and the gamepad module
// of the build: each press is the press of the key bound to its action or the frame's
// command, recorded as such; held directions repeat and stop; pads come and go; and only the
// board listens to them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "QtPrinters.h"
#include "QtWaitUntil.h"
#include "VirtualPad.h"
#include "cli/CommandLine.h"
#include "window/MainFrm.h"
#include "window/PadKeys.h"
#include "window/zaptile3.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using testing_support::VirtualPad;
using Kind = engine::GameEvent::Kind;

constexpr int kTimeoutMs = 10000;

// The keys the tests bind, so that the recording shows the pad went through the bindings.
constexpr int kDown = 'K';
constexpr int kLeft = 'J';
constexpr int kRight = 'L';
constexpr int kRotate = 'I';

const QString kConnected = QStringLiteral("手柄已连接：");
const QString kDisconnected = QStringLiteral("手柄已断开");

bool WaitUntil(const std::function<bool()>& done)
{
    return testing_support::WaitUntil(done, QDeadlineTimer(kTimeoutMs));
}

std::string Key(int code) { return "key " + std::to_string(code); }

// The program, its pads read through the build's module whatever the system has, its game
// recorded.
class PadPlay : public ::testing::Test {
protected:
    PadPlay() { qputenv("ZAPTILE3_GAMEPAD", "1"); }
    ~PadPlay() override
    {
        if (m_app && m_app->MainFrame()) {
            m_app->MainFrame()->close();
        }
        m_app.reset();
        qunsetenv("ZAPTILE3_GAMEPAD");
    }

    void Start()
    {
        ASSERT_TRUE(m_folder.isValid());
        m_app = std::make_unique<CZaptile3App>();
        m_app->UseGamepadModule(QStringLiteral(ZAPTILE_TEST_GAMEPAD_MODULE));
        ASSERT_TRUE(m_app->InitInstance(cli::ParseCommandLine({QStringLiteral("zaptile3"),
            QStringLiteral("--record"), m_folder.filePath(QStringLiteral("game.zts"))})));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        Frame().View().Handle(engine::GameEvent{Kind::Keys,
            {static_cast<std::uint32_t>(kDown), static_cast<std::uint32_t>(kLeft),
                static_cast<std::uint32_t>(kRight), static_cast<std::uint32_t>(kRotate)}});
    }

    CMainFrame& Frame() const { return *m_app->MainFrame(); }
    const CGameBoard& Game() const { return m_app->Document()->m_game; }

    // The events recorded so far, as their lines, without the paints.
    std::vector<std::string> Recorded() const
    {
        QFile file(m_folder.filePath(QStringLiteral("game.zts")));
        std::vector<std::string> lines;
        if (!file.open(QIODevice::ReadOnly)) {
            return lines;
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty() && !line.startsWith('#') && line != "paint") {
                lines.push_back(line.toStdString());
            }
        }
        return lines;
    }
    // How many lines `line` is recorded as, from the `from`th line on.
    std::size_t CountRecorded(const std::string& line, std::size_t from = 0) const
    {
        const std::vector<std::string> lines = Recorded();
        return static_cast<std::size_t>(
            std::count(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                lines.end(), line));
    }
    // Waits until gravity has moved the game on twice after the recording's `from`th line: a
    // repeat not stopped would have shown by then.
    void WaitForGravity(std::size_t from)
    {
        ASSERT_TRUE(WaitUntil([&] { return CountRecorded("tick", from) >= 2; }));
    }

    // Each change is waited for until the program has read it.
    static void Hold(VirtualPad& pad, int button)
    {
        pad.Press(button);
        ASSERT_TRUE(WaitUntil([&] { return pad.Reads(button); }));
    }
    static void Let(VirtualPad& pad, int button)
    {
        pad.Release(button);
        ASSERT_TRUE(WaitUntil([&] { return !pad.Reads(button); }));
    }
    static void Click(VirtualPad& pad, int button)
    {
        Hold(pad, button);
        Let(pad, button);
    }
    static void Lean(VirtualPad& pad, SDL_GameControllerAxis axis, Sint16 value)
    {
        pad.Lean(axis, value);
        ASSERT_TRUE(WaitUntil([&] { return pad.Reads(axis, value); }));
    }

    QTemporaryDir m_folder;
    std::unique_ptr<CZaptile3App> m_app;
};

TEST_F(PadPlay, StartAHeldLeftAndRotatePlayAsTheirKeysAndReleaseStops)
{
    VirtualPad pad("Test pad");
    Start();
    EXPECT_TRUE(WaitUntil([&] { return Frame().MessageText() == kConnected + "Test pad"; }))
        << Frame().MessageText().toStdString();

    Click(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_bRunning != 0; }));
    const int column = Game().m_nCol;
    Hold(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_nCol <= column - 4; }));
    Let(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Click(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(WaitUntil([&] { return CountRecorded(Key(kRotate)) == 1; }));
    const std::size_t rotated = Recorded().size();
    const int stoppedAt = Game().m_nCol;
    WaitForGravity(rotated);
    EXPECT_EQ(Game().m_nCol, stoppedAt);

    // The recording: the start, one left key a column, the rotation, and no left after it.
    const std::vector<std::string> lines = Recorded();
    const auto start = std::find(lines.begin(), lines.end(), "start");
    ASSERT_NE(start, lines.end());
    const auto rotation = std::find(start, lines.end(), Key(kRotate));
    ASSERT_NE(rotation, lines.end());
    EXPECT_EQ(std::count(start, rotation, Key(kLeft)), column - stoppedAt);
    EXPECT_EQ(std::count(rotation, lines.end(), Key(kLeft)), 0);

    // Start pauses the running game and resumes it; Back stops it.
    Click(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_bPaused != 0; }));
    Click(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_bRunning != 0; }));
    Click(pad, SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_bRunning == 0 && Game().m_bPaused == 0; }));
    EXPECT_EQ(CountRecorded("pause", rotated), 1U);
    EXPECT_EQ(CountRecorded("start", rotated), 1U);
    EXPECT_EQ(CountRecorded("stop", rotated), 1U);
}

TEST_F(PadPlay, APadThatGoesAwayPausesTheGameAndAnotherPlaysOn)
{
    auto first = std::make_unique<VirtualPad>("First pad");
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Frame().MessageText() == kConnected + "First pad"; }));
    VirtualPad second("Second pad");
    ASSERT_TRUE(WaitUntil([&] { return Frame().MessageText() == kConnected + "Second pad"; }));

    Click(*first, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_bRunning != 0; }));
    first.reset();
    ASSERT_TRUE(WaitUntil([&] { return Frame().MessageText() == kDisconnected; }));
    EXPECT_NE(Game().m_bPaused, 0);

    Click(second, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_bRunning != 0; }));
    // Its stick, leant far enough to the right.
    const int column = Game().m_nCol;
    Lean(second, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_nCol >= column + 2; }));
    Lean(second, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_GE(CountRecorded(Key(kRight)), 2U);
}

TEST_F(PadPlay, AnOpenMenuKeepsThePadFromTheGameAndAHeldDirectionStaysStillAfter)
{
    VirtualPad pad("Test pad");
    Start();
    Click(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_bRunning != 0; }));
    const int column = Game().m_nCol;
    Hold(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_TRUE(WaitUntil([&] { return Game().m_nCol < column; }));

    QMenu* menu = Frame().menuBar()->actions().front()->menu();
    menu->popup(Frame().mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    const int held = Game().m_nCol;
    // Neither a press nor the held direction reaches the game while the menu is open.
    Click(pad, SDL_CONTROLLER_BUTTON_A);
    Click(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    WaitForGravity(Recorded().size());
    menu->close();
    ASSERT_TRUE(WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    WaitForGravity(Recorded().size());
    EXPECT_EQ(Game().m_nCol, held);
    EXPECT_EQ(CountRecorded(Key(kRotate)), 0U);
    EXPECT_EQ(CountRecorded(Key(kRight)), 0U);

    // Pressed again, it moves again.
    Let(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Hold(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(WaitUntil([&] { return Game().m_nCol < held; }));
    Let(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
}

TEST_F(PadPlay, AnotherWindowInFrontKeepsThePadFromTheGame)
{
    VirtualPad pad("Test pad");
    Start();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Once the release is read, the press was handled too.
    Click(pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Game().m_bRunning, 0);

    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Click(pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_NE(Game().m_bRunning, 0);
}

// Whether the pads are read: the player's switch and the system's input devices, copied into
// a folder of the test's own.
struct FindCase {
    std::string name;
    const char* variable; // nullptr: unset
    bool joystick;        // a joystick device among the inputs
    bool reading;

    friend void PrintTo(const FindCase& test, std::ostream* out) { *out << test.name; }
};

class PadFinding : public ::testing::TestWithParam<FindCase> {
protected:
    PadFinding() : frame(document, application) { }
    ~PadFinding() override { qunsetenv("ZAPTILE3_GAMEPAD"); }

    void SetVariable(const char* value)
    {
        if (value == nullptr) {
            qunsetenv("ZAPTILE3_GAMEPAD");
        } else {
            qputenv("ZAPTILE3_GAMEPAD", value);
        }
    }
    void AddJoystick() const
    {
        QFile(inputs.filePath(QStringLiteral("dev/js0"))).open(QIODevice::WriteOnly);
    }
    void Listen()
    {
        ASSERT_TRUE(QDir(inputs.path()).mkpath(QStringLiteral("dev")));
        frame.ListenToPads({QStringLiteral(ZAPTILE_TEST_GAMEPAD_MODULE),
            inputs.filePath(QStringLiteral("dev")), inputs.filePath(QStringLiteral("sys"))});
    }

    class NoApplication final : public CCmdTarget {
    public:
        bool OnCmdMsg(win::UINT) override { return true; }
    };

    QTemporaryDir inputs;
    CZaptile3Doc document;
    NoApplication application;
    CMainFrame frame;
};

TEST_P(PadFinding, ThePadsAreReadWhenTheSwitchOrTheDevicesSaySo)
{
    SetVariable(GetParam().variable);
    ASSERT_TRUE(QDir(inputs.path()).mkpath(QStringLiteral("dev")));
    if (GetParam().joystick) {
        AddJoystick();
    }
    Listen();
    ASSERT_NE(frame.Pads(), nullptr);
    EXPECT_EQ(frame.Pads()->Reading(), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(PadKeys, PadFinding,
    ::testing::Values(FindCase{"NoPadFound", nullptr, false, false},
        FindCase{"APadFound", nullptr, true, true},
        FindCase{"OffWhateverIsFound", "0", true, false},
        FindCase{"OnWhateverIsFound", "1", false, true},
        FindCase{"AMistakenValueLeavesItToTheDevices", "on", true, true},
        FindCase{"AMistakenValueFindsNothingWhereNothingIs", "on", false, false}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

TEST_F(PadFinding, APadPluggedInLaterIsFound)
{
    SetVariable(nullptr);
    Listen();
    ASSERT_FALSE(frame.Pads()->Reading());
    AddJoystick();
    EXPECT_TRUE(WaitUntil([&] { return frame.Pads()->Reading(); }));
}

} // namespace
