// A pad's buttons and left stick as the controls the game listens to: what is held, and
// when a control changes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/PadControls.h"

namespace {

using platform::gamepad::Axis;
using platform::gamepad::Button;
using platform::gamepad::Control;
using platform::gamepad::ControlChange;
using platform::gamepad::Event;
using platform::gamepad::PadControls;

// Scripted pad events go through one PadControls, and the changes it gives back are gathered in
// order and compared with a written list. Down, Up, StickX and StickY build the events, all from
// pad 0, and On and Off build the expected changes. An Event has the same fields whatever its
// kind, so the helpers fill those that do not matter: a button event carries LeftX at 0, a stick
// event carries Button::A.
Event Down(Button button) { return {Event::Kind::ButtonDown, 0, button, Axis::LeftX, 0, {}}; }
Event Up(Button button) { return {Event::Kind::ButtonUp, 0, button, Axis::LeftX, 0, {}}; }
Event StickX(int value) { return {Event::Kind::AxisMoved, 0, Button::A, Axis::LeftX, value, {}}; }
Event StickY(int value) { return {Event::Kind::AxisMoved, 0, Button::A, Axis::LeftY, value, {}}; }

ControlChange On(Control control) { return {control, true}; }
ControlChange Off(Control control) { return {control, false}; }

struct ControlsCase {
    std::string name;
    std::vector<Event> events;
    // The whole expected output in order; an event that should change nothing adds no entry here.
    std::vector<ControlChange> changes;

    friend void PrintTo(const ControlsCase& test, std::ostream* out) { *out << test.name; }
};

class ControlsTable : public ::testing::TestWithParam<ControlsCase> { };

TEST_P(ControlsTable, ChangesAreThoseOfTheControls)
{
    // Fresh for each case, so nothing is held at the start, and kept across its events because
    // what is held depends on the earlier ones.
    PadControls controls;
    std::vector<ControlChange> changes;
    for (const Event& event : GetParam().events) {
        // One event may give no change, one or several: a stick swung from -30000 to 30000 gives
        // Left off, then Right on.
        for (const ControlChange& change : controls.Take(event)) {
            changes.push_back(change);
        }
    }
    EXPECT_EQ(changes, GetParam().changes);
}

// The stick cases pin two thresholds. From rest, 16383 either way holds nothing while -16384 holds
// Left. Once held, a side stays until the value falls below 12000: 20000 turns Right on, 12000 and
// 16500 change nothing, 11999 turns it off. The gap keeps a stick resting near half way from
// flickering. Where two inputs share a control, it goes on with the first and off with the last,
// so releasing DpadUp while A is down gives no change.
INSTANTIATE_TEST_SUITE_P(PadControls, ControlsTable,
    ::testing::Values(
        ControlsCase{"ButtonsAreTheirControls",
            {Down(Button::A), Up(Button::A), Down(Button::Start), Down(Button::Back),
                Down(Button::DpadDown), Down(Button::DpadRight), Up(Button::DpadRight)},
            {On(Control::Rotate), Off(Control::Rotate), On(Control::Start), On(Control::Back),
                On(Control::Down), On(Control::Right), Off(Control::Right)}},
        ControlsCase{"UpRotatesAsADoes",
            {Down(Button::DpadUp), Down(Button::A), Up(Button::DpadUp), Up(Button::A)},
            {On(Control::Rotate), Off(Control::Rotate)}},
        ControlsCase{"TheStickInsideItsDeadZoneHoldsNothing",
            {StickX(-16383), StickX(16383), StickY(16000), StickY(-16000)}, {}},
        ControlsCase{"TheStickPastHalfWayHoldsItsSide",
            {StickX(-16384), StickX(-32768), StickX(0), StickX(32767), StickX(100)},
            {On(Control::Left), Off(Control::Left), On(Control::Right), Off(Control::Right)}},
        ControlsCase{"TheStickKeepsItsSideUntilWellBack",
            {StickX(20000), StickX(12000), StickX(16500), StickX(11999)},
            {On(Control::Right), Off(Control::Right)}},
        ControlsCase{"TheStickSwungAcrossLetsGoBeforeItHoldsTheOtherSide",
            {StickX(-30000), StickX(30000)},
            {On(Control::Left), Off(Control::Left), On(Control::Right)}},
        ControlsCase{"TheStickDownFallsAndUpRotates", {StickY(30000), StickY(-30000), StickY(0)},
            {On(Control::Down), Off(Control::Down), On(Control::Rotate), Off(Control::Rotate)}},
        ControlsCase{"DpadAndStickHoldOneControlUntilBothLetGo",
            {Down(Button::DpadLeft), StickX(-30000), Up(Button::DpadLeft), StickX(0)},
            {On(Control::Left), Off(Control::Left)}},
        ControlsCase{"ComingAndGoingChangesNothing",
            {{Event::Kind::Connected, 0, Button::A, Axis::LeftX, 0, "pad"},
                {Event::Kind::Disconnected, 0, Button::A, Axis::LeftX, 0, {}}},
            {}}),
    [](const ::testing::TestParamInfo<ControlsCase>& info) { return info.param.name; });

} // namespace
