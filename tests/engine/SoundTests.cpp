// The sounds of a game, from what the play rules answered: a removed row, a raised speed and a
// piece with no room, step after step, then the player's action; the files chosen; silence
// when sounds are off or nothing is connected.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/GameSounds.h"
#include "platform/PlaySound.h"

namespace engine_test {
namespace {

using Sounds = std::vector<std::string>;

class SoundTest : public BoardTest {
protected:
    SoundTest() { sounds.Connect(&player); }

    // Plays a tick, or an action, on the record as arranged and sounds what it did.
    Sounds Hear(std::optional<engine::Action> action)
    {
        const engine::PlayOutcome play = action ? control.Act(game, *action) : control.Tick(game);
        EXPECT_TRUE(play.played);
        sounds.Play(game.m_settings, play, action.has_value());
        return player.sounds;
    }

    engine::GameSounds sounds;
    testing_support::RecordingSoundPlayer player;
};

const std::string kAdd = "ADDM.WAV";
const std::string kPass = "PASS.WAV";
const std::string kOver = "OVER.WAV";
const std::string kOper = "OPER.WAV";

TEST_F(SoundTest, EachStepSoundsItsRowsItsSpeedAndItsEndInOrderAndAnActionLast)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::optional<engine::Action> action;
        Sounds heard;
    };
    const std::vector<Case> cases{
        {"a tick that moves", [this] { Put(3, 10, 6); }, std::nullopt, {}},
        {"a move", [this] { Put(3, 10, 6); }, engine::Action::Left, {kOper}},
        {"a move against the wall", [this] { Put(3, 10, 1); }, engine::Action::Left, {kOper}},
        {"a refused turn", [this] { Put(1, 25, 5); }, engine::Action::Rotate, {kOper}},
        {"a plain landing", [this] { ArrangePlainLanding(); }, std::nullopt, {}},
        {"two rows", [this] { ArrangeTwoRowLanding(); }, std::nullopt, {kAdd, kAdd}},
        {"two rows by a drop", [this] { ArrangeTwoRowLanding(); }, engine::Action::Drop,
            {kAdd, kAdd, kOper}},
        {"a row and a faster speed", [this] { Arrange(kSpeedCases[1]); }, std::nullopt,
            {kAdd, kPass}},
        {"no room for the next", [this] { ArrangeNoRoomForTheNext(); }, std::nullopt, {kOver}},
        {"a row, a faster speed and no room", [this] { ArrangeRowSpeedUpAndEnd(); }, std::nullopt,
            {kAdd, kPass, kOver}},
        {"a drop that ends the game three times", [this] { ArrangeDropPastTheEnd(); },
            engine::Action::Drop, {kOver, kOver, kOver, kOper}},
        {"a drop that ends the game, then removes a row", [this] { ArrangeRowAfterTheEnd(); },
            engine::Action::Drop, {kOver, kAdd, kOper}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game = CGameBoard{}; // each case deals from the start of the sequence
        player.sounds.clear();
        player.flags.clear();
        c.arrange();
        EXPECT_EQ(Hear(c.action), c.heard);
        // Every request names a file and does not wait for it.
        EXPECT_EQ(player.flags, std::vector<win::DWORD>(c.heard.size(), SND_FILENAME | SND_ASYNC));
    }
}

TEST_F(SoundTest, SoundsUseTheChosenFiles)
{
    game.m_settings.m_strAddWav = "rows/removed.wav";
    game.m_settings.m_strPassWav = "faster.wav";
    game.m_settings.m_strOverWav = "C:\\game over.wav";
    game.m_settings.m_strOperWav = "key.wav";
    ArrangeRowSpeedUpAndEnd();
    EXPECT_EQ(Hear(engine::Action::Drop),
        (Sounds{"rows/removed.wav", "faster.wav", "C:\\game over.wav", "key.wav"}));
}

TEST_F(SoundTest, WithSoundsOffNothingIsRequested)
{
    game.m_settings.m_bSound = 0;
    ArrangeRowSpeedUpAndEnd();
    EXPECT_TRUE(Hear(engine::Action::Drop).empty());
}

// A game with nothing connected is silent.
TEST_F(SoundTest, WithNothingConnectedNothingIsRequestedAnywhere)
{
    engine::GameSounds unconnected;
    sounds.Connect(nullptr);
    ArrangeRowSpeedUpAndEnd();
    const engine::PlayOutcome drop = control.Act(game, engine::Action::Drop);
    unconnected.Play(game.m_settings, drop, true);
    sounds.Play(game.m_settings, drop, true);
    EXPECT_TRUE(player.sounds.empty());
}

} // namespace
} // namespace engine_test
