// The gamepad module as the program loads it, with pads that exist only in SDL: which pads
// are there, what their buttons and left stick do, pads that come and go, the player's own
// SDL mappings, and the module leaving the rest of SDL (the sound module's audio) alone.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "VirtualPad.h"
#include "WaitUntil.h"
#include "platform/GamepadLoader.h"

namespace {

using namespace std::chrono_literals;
using platform::gamepad::Axis;
using platform::gamepad::Button;
using platform::gamepad::Event;
using testing_support::VirtualPad;

constexpr auto kTimeout = 10s;

class GamepadModule : public ::testing::Test {
protected:
    ~GamepadModule() override
    {
        m_pads.reset();
        unsetenv("SDL_GAMECONTROLLERCONFIG");
    }

    void Open()
    {
        std::string error;
        m_pads = platform::gamepad::OpenPads(ZAPTILE_TEST_GAMEPAD_MODULE, error);
        ASSERT_TRUE(m_pads) << error;
    }

    // Polls the module, keeping what it says, until an event `wanted` shows; that event.
    Event WaitFor(const std::function<bool(const Event&)>& wanted)
    {
        Event found;
        const bool seen = testing_support::WaitUntil(
            [&] {
                for (const Event& event : m_pads->Poll()) {
                    told.push_back(event);
                    if (wanted(event)) {
                        found = event;
                        return true;
                    }
                }
                return false;
            },
            kTimeout);
        EXPECT_TRUE(seen) << "the module never told of it";
        return found;
    }

    static std::function<bool(const Event&)> Kind(Event::Kind kind)
    {
        return [kind](const Event& event) { return event.kind == kind; };
    }

    platform::gamepad::PadsHandle m_pads{nullptr, nullptr};
    std::vector<Event> told;
};

TEST_F(GamepadModule, APadConnectedBeforeItLoadsIsToldOnceWithItsName)
{
    VirtualPad pad("Test pad");
    Open();
    const Event connected = WaitFor(Kind(Event::Kind::Connected));
    EXPECT_EQ(connected.name, "Test pad");
    // Nothing more comes of it: the pad is open once however SDL tells of it.
    for (int poll = 0; poll < 5; ++poll) {
        for (const Event& event : m_pads->Poll()) {
            told.push_back(event);
        }
    }
    EXPECT_EQ(told.size(), 1U);
}

struct ButtonCase {
    SDL_GameControllerButton pressed;
    Button button;
};

TEST_F(GamepadModule, TheGamesButtonsComeAsThemselvesAndTheOthersNot)
{
    VirtualPad pad("Test pad");
    Open();
    const int id = WaitFor(Kind(Event::Kind::Connected)).pad;
    const std::vector<ButtonCase> cases{{SDL_CONTROLLER_BUTTON_A, Button::A},
        {SDL_CONTROLLER_BUTTON_BACK, Button::Back}, {SDL_CONTROLLER_BUTTON_START, Button::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Button::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button::DpadRight}};
    for (const ButtonCase& test : cases) {
        // B and X mean nothing to the game: the events that follow them are those of the
        // button under test.
        pad.Press(SDL_CONTROLLER_BUTTON_B);
        pad.Press(test.pressed);
        const Event down = WaitFor(Kind(Event::Kind::ButtonDown));
        EXPECT_EQ(down.button, test.button) << test.pressed;
        EXPECT_EQ(down.pad, id);
        pad.Release(SDL_CONTROLLER_BUTTON_B);
        pad.Press(SDL_CONTROLLER_BUTTON_X);
        pad.Release(test.pressed);
        const Event up = WaitFor(Kind(Event::Kind::ButtonUp));
        EXPECT_EQ(up.button, test.button) << test.pressed;
        pad.Release(SDL_CONTROLLER_BUTTON_X);
    }
}

TEST_F(GamepadModule, TheLeftStickComesWithItsValueAndTheRightOneNot)
{
    VirtualPad pad("Test pad");
    Open();
    WaitFor(Kind(Event::Kind::Connected));
    pad.Lean(SDL_CONTROLLER_AXIS_RIGHTX, -30000);
    pad.Lean(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    const Event x = WaitFor(Kind(Event::Kind::AxisMoved));
    EXPECT_EQ(x.axis, Axis::LeftX);
    EXPECT_EQ(x.value, -20000);
    pad.Lean(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    const Event y = WaitFor(Kind(Event::Kind::AxisMoved));
    EXPECT_EQ(y.axis, Axis::LeftY);
    EXPECT_EQ(y.value, 32767);
}

TEST_F(GamepadModule, PadsComeAndGoEachOnItsOwn)
{
    Open();
    auto first = std::make_unique<VirtualPad>("First pad");
    const Event one = WaitFor(Kind(Event::Kind::Connected));
    EXPECT_EQ(one.name, "First pad");
    VirtualPad second("Second pad");
    const Event two = WaitFor(Kind(Event::Kind::Connected));
    EXPECT_EQ(two.name, "Second pad");
    EXPECT_NE(one.pad, two.pad);

    first.reset();
    EXPECT_EQ(WaitFor(Kind(Event::Kind::Disconnected)).pad, one.pad);
    second.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(WaitFor(Kind(Event::Kind::ButtonDown)).pad, two.pad);
}

TEST_F(GamepadModule, ThePlayersOwnMappingIsHonoured)
{
    // SDL reads the mappings as its joysticks start: the pad's GUID is found out first, with
    // SDL's joysticks stopped again afterwards.
    std::string guid = VirtualPad("Test pad").Guid();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0U);
    // Mappings name a pad by its GUID without the checksum of its name (bytes 2 and 3).
    guid.replace(4, 4, "0000");
    // The player's pad has its A on the fourth button, and a name of the player's choosing.
    const std::string mapping = guid + ",Mapped pad,a:b3,start:b6,platform:Linux,";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    VirtualPad pad("Test pad");
    Open();
    EXPECT_EQ(WaitFor(Kind(Event::Kind::Connected)).name, "Mapped pad");
    pad.Press(0);
    pad.Press(3);
    const Event down = WaitFor(Kind(Event::Kind::ButtonDown));
    EXPECT_EQ(down.button, Button::A);
}

TEST_F(GamepadModule, ClosingLeavesTheRestOfSdlRunning)
{
    // As the sound module does in the same process.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        VirtualPad pad("Test pad");
        Open();
        WaitFor(Kind(Event::Kind::Connected));
        m_pads.reset();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0U);
        EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0U) << "the test's own pad lost its SDL";
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0U);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct UnusableCase {
    std::string name;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    std::string said;

    friend void PrintTo(const UnusableCase& test, std::ostream* out) { *out << test.name; }
};

class UnusableModule : public ::testing::TestWithParam<UnusableCase> { };

TEST_P(UnusableModule, IsRefusedWithItsReason)
{
    testing_support::TemporaryFolder folder;
    const std::filesystem::path module = GetParam().make(folder.Path());
    std::string error;
    EXPECT_FALSE(platform::gamepad::OpenPads(module, error));
    EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(GamepadModule, UnusableModule,
    ::testing::Values(
        UnusableCase{"Missing", [](const auto& folder) { return folder / "zaptile3-gamepad.so"; },
            "zaptile3-gamepad.so"},
        UnusableCase{"NotALibrary",
            [](const auto& folder) {
                std::ofstream(folder / "zaptile3-gamepad.so") << "not a library\n";
                return folder / "zaptile3-gamepad.so";
            },
            "zaptile3-gamepad.so"},
        UnusableCase{"AnotherModule",
            [](const auto&) { return std::filesystem::path(ZAPTILE_TEST_SOUND_MODULE); },
            "不是本程序的手柄模块"}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

} // namespace
