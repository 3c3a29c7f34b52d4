// Reading and writing game scripts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/GameBoard.h"
#include "platform/CDC.h"
#include "replay/EventStream.h"
#include "replay/GamePlayer.h"
#include "replay/GameScript.h"
#include "replay/StateDump.h"

namespace {

using replay::GameEvent;
using Kind = GameEvent::Kind;

// Holds the script language to its word in both directions: text read by ParseScript is compared
// with events or errors spelt out by hand, and events written by FormatEvent are read back. Event
// builds the expected values, line number included, as the reader numbers the events it makes. For
// whole games, Play runs a script through a GamePlayer onto a PaintLog and returns the paint calls
// and the final state, so two scripts are compared by what they do. The last test checks the text
// of the state dump itself.
GameEvent Event(
    Kind kind, std::array<std::uint32_t, 4> values = {}, std::uint32_t count = 1, int line = 0)
{
    GameEvent event;
    event.kind = kind;
    event.values = values;
    event.count = count;
    event.line = line;
    return event;
}

TEST(GameScript, ReadsEveryEventFormSkippingCommentsAndBlanks)
{
    std::istringstream in("# a recorded game\n"
                          "\n"
                          "start\n"
                          "tick\n"
                          "tick 12   # twelve ticks\n"
                          "key 37\n"
                          "key 0x28 3\n"
                          "  pause\t\n"
                          "speed 20\n"
                          "color 0x00FF80\n"
                          "keys 40 0 39 0x54\n"
                          "sound off\n"
                          "sound on\r\n"
                          "paint\n"
                          "hint on\n"
                          "hint off # the hint switched\n"
                          "stop");
    const auto script = replay::ParseScript(in);
    ASSERT_FALSE(script.error) << script.error->message;
    // A count left out reads as 1 and slots not given stay 0: key 37 becomes {37, 0, 0, 0} once,
    // and key 0x28 3 becomes {40, 0, 0, 0} with a count of 3. On and off read as 1 and 0.
    const std::vector<GameEvent> expected{
        Event(Kind::Start, {}, 1, 3),
        Event(Kind::Tick, {}, 1, 4),
        Event(Kind::Tick, {}, 12, 5),
        Event(Kind::Key, {37}, 1, 6),
        Event(Kind::Key, {40}, 3, 7),
        Event(Kind::Pause, {}, 1, 8),
        Event(Kind::Speed, {20}, 1, 9),
        Event(Kind::Color, {0x00FF80}, 1, 10),
        Event(Kind::Keys, {40, 0, 39, 84}, 1, 11),
        Event(Kind::Sound, {0}, 1, 12),
        Event(Kind::Sound, {1}, 1, 13),
        Event(Kind::Paint, {}, 1, 14),
        Event(Kind::Hint, {1}, 1, 15),
        Event(Kind::Hint, {0}, 1, 16),
        Event(Kind::Stop, {}, 1, 17),
    };
    EXPECT_EQ(script.events, expected);
}

// Every malformed line form names its line and what is wrong, and stops the reading.
TEST(GameScript, MalformedLinesAreRefusedWithTheirLineNumber)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // Several values lie just outside their range: 0x1000000 is 16777216, one more than the
    // largest colour. The speed of twenty nines does not fit in 64 bits, so it must be refused and
    // not wrap round into range. A refused number is quoted as the script wrote it, hex included.
    const std::vector<Case> cases{
        {"jump", "unknown event 'jump'"},
        {"Start", "unknown event 'Start'"},
        {"start now", "start takes no numbers, not 1"},
        {"tick 0", "tick: count '0' is not a number in 1..1000000"},
        {"tick -1", "tick: count '-1' is not a number in 1..1000000"},
        {"tick 1000001", "tick: count '1000001' is not a number in 1..1000000"},
        {"tick 1 2", "tick takes 0 or 1 number, not 2"},
        {"tick ten", "tick: count 'ten' is not a number in 1..1000000"},
        {"tick 12x", "tick: count '12x' is not a number in 1..1000000"},
        {"key", "key takes 1 or 2 numbers, not 0"},
        {"key 256", "key: key code '256' is not a number in 0..255"},
        {"key 0x", "key: key code '0x' is not a number in 0..255"},
        {"key 37 0", "key: count '0' is not a number in 1..1000000"},
        {"speed 0", "speed: speed '0' is not a number in 1..20"},
        {"speed 21", "speed: speed '21' is not a number in 1..20"},
        {"speed", "speed takes 1 number, not 0"},
        {"speed 99999999999999999999",
            "speed: speed '99999999999999999999' is not a number in 1..20"},
        {"color 0x1000000", "color: colour '0x1000000' is not a number in 0..16777215"},
        {"keys 40 37 39", "keys takes 4 numbers, not 3"},
        {"keys 40 37 39 300", "keys: rotate key '300' is not a number in 0..255"},
        {"sound maybe", "sound takes 'on' or 'off'"},
        {"sound", "sound takes 'on' or 'off'"},
        {"paint 1", "paint takes no numbers, not 1"},
        {"hint", "hint takes 'on' or 'off'"},
        {"hint 1", "hint takes 'on' or 'off'"},
        {"hint on off", "hint takes 'on' or 'off'"},
    };
    for (const Case& c : cases) {
        // The bad line comes third, after an event and a comment, so the expected number also
        // shows that comment lines are counted.
        std::istringstream in(std::string("start\n# fine so far\n") + c.line + "\nstop\n");
        const auto script = replay::ParseScript(in);
        ASSERT_TRUE(script.error) << c.line;
        EXPECT_EQ(script.error->line, 3) << c.line;
        EXPECT_EQ(script.error->message, c.message) << c.line;
    }
}

TEST(GameScript, WrittenEventsReadBackAsThemselves)
{
    const std::vector<GameEvent> events{
        Event(Kind::Start),
        Event(Kind::Tick, {}, 7),
        Event(Kind::Key, {84}),
        Event(Kind::Key, {37}, 2),
        Event(Kind::Speed, {13}),
        Event(Kind::Color, {0x1234AB}),
        Event(Kind::Keys, {0, 65, 68, 87}),
        Event(Kind::Sound, {0}),
        Event(Kind::Hint, {1}),
        Event(Kind::Paint),
        Event(Kind::Hint, {0}),
        Event(Kind::Pause),
        Event(Kind::Stop),
    };
    std::string text;
    for (const auto& event : events) {
        text += replay::FormatEvent(event) + "\n";
    }
    // Reading back would accept a decimal colour just as well, so the hex form is checked in the
    // text itself.
    EXPECT_NE(text.find("color 0x1234AB\n"), std::string::npos);
    EXPECT_NE(text.find("hint on\npaint\nhint off\n"), std::string::npos);
    std::istringstream in(text);
    const auto script = replay::ParseScript(in);
    ASSERT_FALSE(script.error);
    // The sizes must agree first, as the loop below indexes both lists by the same i.
    ASSERT_EQ(script.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        GameEvent expected = events[i];
        expected.line = static_cast<int>(i) + 1;
        EXPECT_EQ(script.events[i], expected) << i;
    }
}

// Every call a replay paints with, a line each.
class PaintLog final : public CDC {
public:
    void FillRect(const win::RECT& r, const CBrush& brush) override
    {
        Add("F", {r.left, r.top, r.right, r.bottom, static_cast<int>(brush.GetColor())});
    }
    win::BOOL Rectangle(int left, int top, int right, int bottom) override
    {
        Add("R", {left, top, right, bottom});
        return win::TRUE;
    }
    std::vector<std::string> lines;

protected:
    win::BOOL DrawText(int x, int y, std::string_view text) override
    {
        Add("T " + std::string(text), {x, y});
        return win::TRUE;
    }

private:
    // The letter in front keeps calls of different kinds apart, and each number follows after a
    // space: Rectangle(0, 0, 15, 15) becomes R 0 0 15 15.
    void Add(std::string line, std::initializer_list<int> numbers)
    {
        for (const int n : numbers) {
            line += ' ' + std::to_string(n);
        }
        lines.push_back(std::move(line));
    }
};

struct Played {
    std::vector<std::string> painted;
    std::string state; // with the sounds asked for
};

Played Play(std::string script)
{
    const auto events = replay::ScriptStream::FromText(std::move(script));
    // Sounds() is null unless the player is told to keep them, and ForEach below is called through
    // that pointer.
    replay::GamePlayer player(replay::GamePlayer::SoundKeeping::Kept);
    PaintLog dc;
    // EXPECT and not ASSERT, whose early return needs a function returning void.
    EXPECT_TRUE(player.Play(*events, dc));
    std::vector<std::string> sounds;
    player.Sounds()->ForEach([&](std::string_view sound) {
        sounds.emplace_back(sound);
        return true;
    });
    return {dc.lines, replay::DumpState(player.Game(), sounds)};
}

// The hint is the window's: a script that switches it, before, during and between games,
// plays the same games, painting and sounding exactly as the script without it.
TEST(GameScript, HintLinesChangeNothingAReplayPaintsOrSounds)
{
    std::ifstream file(std::string(ZAPTILE_SOURCE_DIR)
        + "/tests/fuzz/corpus/game-replay/restarts-and-game-over.zts");
    ASSERT_TRUE(file);
    std::string plain;
    std::string hinted = "hint on\n";
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        plain += line + '\n';
        hinted += line + '\n';
        if (number % 7 == 0) {
            hinted += number % 2 == 0 ? "hint on\n" : "hint off\n";
        }
    }
    const Played without = Play(plain);
    const Played with = Play(hinted);
    // Two empty lists would be equal too, so the game must have painted something first.
    ASSERT_GT(without.painted.size(), 100u);
    EXPECT_EQ(with.painted, without.painted);
    EXPECT_EQ(with.state, without.state);
}

TEST(StateDump, ShowsTheWholeRecordAsOneJsonLine)
{
    CGameBoard game;
    // Blocks in opposite corners show the order of the dump: the one at [1][15] makes the first
    // string end in 1, and the one at [25][1] makes the last string start with 1.
    game.m_nWell[25][1] = 1;
    game.m_nWell[1][15] = 1;
    game.m_settings.m_strOperWav = "x";
    const std::string json = replay::DumpState(game, {"OPER.WAV", "we\"ird\\name"});
    EXPECT_EQ(json.find('\n'), std::string::npos);
    // Searching backwards from position 0 matches at the start of the text or not at all, so this
    // compares a prefix.
    EXPECT_EQ(
        json.rfind(
            "{\"running\":0, \"paused\":0, \"score\":0, \"speed\":1, \"level_score\":0, \"row\":2, "
            "\"col\":6, \"shape\":0, \"next\":4, \"well\":[\"000000000000001\",",
            0),
        0u);
    EXPECT_NE(json.find(",\"100000000000000\"]"), std::string::npos);
    EXPECT_NE(json.find("\"sounds\":[\"OPER.WAV\",\"we\\\"ird\\\\name\"]"), std::string::npos);
    EXPECT_NE(
        json.find(
            "\"settings\":{\"start_speed\":1, \"key_down\":40, \"key_left\":37, \"key_right\":39, "
            "\"key_rotate\":84, \"color\":0, \"sound\":1}}"),
        std::string::npos);
}

} // namespace
