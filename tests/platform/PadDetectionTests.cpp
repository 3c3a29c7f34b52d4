// Whether pads are read at all: the player's switch, and a pad found among the system's input
// devices, from a copy of /dev/input and /sys/class/input made by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "platform/PadDetection.h"

namespace {

using platform::gamepad::Switch;

struct SwitchCase {
    const char* value;
    Switch choice;
    bool warned;
};

class SwitchTable : public ::testing::TestWithParam<SwitchCase> { };

TEST_P(SwitchTable, TheVariableTurnsPadsOnOffOrLeavesThemToBeFound)
{
    std::string warning;
    EXPECT_EQ(platform::gamepad::ParseSwitch(GetParam().value, warning), GetParam().choice);
    EXPECT_EQ(!warning.empty(), GetParam().warned) << warning;
    if (GetParam().warned) {
        EXPECT_NE(
            warning.find(std::string("ZAPTILE3_GAMEPAD=") + GetParam().value), std::string::npos)
            << warning;
    }
}

INSTANTIATE_TEST_SUITE_P(PadDetection, SwitchTable,
    ::testing::Values(SwitchCase{"1", Switch::On, false}, SwitchCase{"0", Switch::Off, false},
        SwitchCase{nullptr, Switch::Detect, false}, SwitchCase{"", Switch::Detect, false},
        SwitchCase{"yes", Switch::Detect, true}, SwitchCase{"01", Switch::Detect, true},
        SwitchCase{" 1", Switch::Detect, true}));

struct CapabilityCase {
    const char* capabilities;
    bool pad;
};

class CapabilityTable : public ::testing::TestWithParam<CapabilityCase> { };

TEST_P(CapabilityTable, OnlyAJoysticksOrAGamepadsButtonsMakeAPad)
{
    EXPECT_EQ(platform::gamepad::HasPadButtons(GetParam().capabilities), GetParam().pad);
}

// The kernel writes words of 64 bits here, the highest first; the pad buttons are bits
// 0x120 to 0x13f, in the fifth word from the end.
INSTANTIATE_TEST_SUITE_P(PadDetection, CapabilityTable,
    ::testing::Values(
        // A gamepad: A (0x130), B, X, Y, the shoulders, Select, Start, Mode, the thumbs.
        CapabilityCase{"7fdb000000000000 0 0 0 0\n", true},
        // A joystick's trigger alone (0x120).
        CapabilityCase{"100000000 0 0 0 0", true},
        // A mouse: its buttons are 0x110 up.
        CapabilityCase{"1f0000 0 0 0 0", false},
        // A keyboard: keys below 0x100 only.
        CapabilityCase{"fffffffffffffffe", false},
        // A touchpad: BTN_TOUCH and its tools, 0x140 up.
        CapabilityCase{"6420 30000 0 0 0 0", false}, CapabilityCase{"", false},
        CapabilityCase{"not hex", false}));

class InputDevices : public ::testing::Test {
protected:
    InputDevices()
    {
        std::filesystem::create_directories(Devices());
        std::filesystem::create_directories(Classes());
    }

    std::filesystem::path Devices() const { return m_root.Path() / "dev"; }
    std::filesystem::path Classes() const { return m_root.Path() / "sys"; }

    void AddDevice(const std::string& name, const std::string& keys = {})
    {
        std::ofstream(Devices() / name).put('\0');
        if (!keys.empty()) {
            const auto capabilities = Classes() / name / "device" / "capabilities";
            std::filesystem::create_directories(capabilities);
            std::ofstream(capabilities / "key") << keys << '\n';
        }
    }

    bool AnyPad() const { return platform::gamepad::AnyPad(Devices(), Classes()); }

private:
    testing_support::TemporaryFolder m_root;
};

TEST_F(InputDevices, KeyboardsAndMiceAreNoPads)
{
    AddDevice("mice");
    AddDevice("event0", "fffffffffffffffe");
    AddDevice("event1", "1f0000 0 0 0 0");
    // An event device whose capabilities cannot be read tells nothing.
    AddDevice("event2");
    EXPECT_FALSE(AnyPad());
}

TEST_F(InputDevices, AnEventDeviceWithAPadsButtonsIsAPad)
{
    AddDevice("event0", "fffffffffffffffe");
    AddDevice("event7", "7fdb000000000000 0 0 0 0");
    EXPECT_TRUE(AnyPad());
}

TEST_F(InputDevices, AJoystickDeviceIsAPad)
{
    AddDevice("js0");
    EXPECT_TRUE(AnyPad());
}

TEST_F(InputDevices, NoFolderNoPad)
{
    EXPECT_FALSE(platform::gamepad::AnyPad(Devices() / "missing", Classes()));
}

} // namespace
