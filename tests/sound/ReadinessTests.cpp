// When the game tells its player to get ready: a game with sound on that begins or resumes
// may ask for a sound at any moment, so the player is told Prepare before the first key
// (it loads the audio libraries and opens the device then); a game that pauses, stops or
// ends, or whose sounds are switched off, lets it rest. Neither is a sound, so a recorded
// game asks for the same sounds as ever.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameEvent.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "platform/PlaySound.h"
#include "platform/VirtualKeys.h"

namespace {

using engine::GameEvent;
using Kind = GameEvent::Kind;
using Words = std::vector<std::string>;

// Writes down everything it is told, in order.
class ListeningPlayer final : public platform::SoundPlayer {
public:
    bool Play(std::string_view sound, win::DWORD /*flags*/) override
    {
        heard.push_back("play " + std::string(sound));
        return true;
    }
    void Prepare() override { heard.emplace_back("prepare"); }
    void Rest() override { heard.emplace_back("rest"); }

    // What was said other than sounds.
    Words Readiness() const
    {
        Words words;
        for (const std::string& word : heard) {
            if (word.rfind("play ", 0) != 0) {
                words.push_back(word);
            }
        }
        return words;
    }

    Words heard;
};

class Readiness : public ::testing::Test {
protected:
    Readiness() { session.ConnectSounds(&player); }

    void Send(Kind kind, std::uint32_t value = 0, std::uint32_t count = 1)
    {
        session.Handle(GameEvent{kind, {value}, count}, dc);
    }
    void Key(int code) { Send(Kind::Key, static_cast<std::uint32_t>(code)); }

    CGameBoard game;
    CGameControl control;
    engine::GameSession session{game, control};
    platform::NullDC dc;
    ListeningPlayer player;
};

TEST_F(Readiness, AGameWithSoundOnGetsThePlayerReadyBeforeItsFirstKey)
{
    ASSERT_NE(game.m_settings.m_bSound, 0);
    Send(Kind::Paint);
    EXPECT_EQ(player.heard, Words{});
    Send(Kind::Start);
    EXPECT_EQ(player.heard, Words{"prepare"});
    Key(win::VK_LEFT);
    Send(Kind::Tick, 0, 3);
    Key(win::VK_RIGHT);
    const std::string oper = "play " + std::string(game.m_settings.m_strOperWav.GetString());
    EXPECT_EQ(player.heard, (Words{"prepare", oper, oper}));
}

TEST_F(Readiness, PausingStoppingAndANewStartSpeedLetThePlayerRest)
{
    Send(Kind::Start);
    Send(Kind::Pause);
    Send(Kind::Pause); // resumes
    Send(Kind::Pause);
    Send(Kind::Start); // resumes
    // A restart of a running game keeps the player ready.
    Send(Kind::Start);
    Send(Kind::Stop);
    Send(Kind::Stop);
    Send(Kind::Start);
    Send(Kind::Speed, 5);
    Send(Kind::Start);
    EXPECT_EQ(player.Readiness(),
        (Words{"prepare", "rest", "prepare", "rest", "prepare", "rest", "prepare", "rest",
            "prepare"}));
}

TEST_F(Readiness, AGameThatEndsLetsThePlayerRestAfterItsLastSound)
{
    Send(Kind::Start);
    // Rows nearly full up to the top: the next pieces soon no longer fit.
    for (int row = 5; row <= kFieldRows; ++row) {
        for (int column = 1; column <= kFieldColumns; ++column) {
            if (column != 7) {
                game.m_nWell[row][column] = 1;
            }
        }
    }
    for (int drops = 0; drops < 100 && game.m_bRunning; ++drops) {
        Send(Kind::Drop);
    }
    ASSERT_FALSE(game.m_bRunning);
    ASSERT_GE(player.heard.size(), 3U);
    EXPECT_EQ(player.heard.front(), "prepare");
    EXPECT_EQ(player.heard.back(), "rest");
    const std::string over = "play " + std::string(game.m_settings.m_strOverWav.GetString());
    EXPECT_NE(std::find(player.heard.begin(), player.heard.end(), over), player.heard.end());
    EXPECT_EQ(player.Readiness(), (Words{"prepare", "rest"}));
}

TEST_F(Readiness, AGameWithSoundOffNeverGetsThePlayerReady)
{
    Send(Kind::Sound, 0);
    Send(Kind::Start);
    Key(win::VK_LEFT);
    Send(Kind::Pause);
    Send(Kind::Pause);
    EXPECT_EQ(player.heard, Words{});
    // Switched on during the game: ready at once; off again: rest.
    Send(Kind::Sound, 1);
    Key(win::VK_LEFT);
    Send(Kind::Sound, 0);
    Key(win::VK_LEFT);
    const std::string oper = "play " + std::string(game.m_settings.m_strOperWav.GetString());
    EXPECT_EQ(player.heard, (Words{"prepare", oper, "rest"}));
    // Switched on while no game runs: nothing until one does.
    Send(Kind::Stop);
    Send(Kind::Sound, 1);
    EXPECT_EQ(player.Readiness(), (Words{"prepare", "rest"}));
    Send(Kind::Start);
    EXPECT_EQ(player.Readiness(), (Words{"prepare", "rest", "prepare"}));
}

TEST_F(Readiness, APlayerDisconnectedWhileReadyIsLetRest)
{
    Send(Kind::Start);
    ListeningPlayer other;
    session.ConnectSounds(&other);
    EXPECT_EQ(player.heard, (Words{"prepare", "rest"}));
    // The new player is told at the next event.
    Send(Kind::Tick);
    EXPECT_EQ(other.heard, Words{"prepare"});
    session.ConnectSounds(nullptr);
    EXPECT_EQ(other.heard, (Words{"prepare", "rest"}));
    Send(Kind::Pause);
    Send(Kind::Pause);
}

TEST_F(Readiness, AGameWithNothingConnectedTellsNobody)
{
    session.ConnectSounds(nullptr);
    Send(Kind::Start);
    Key(win::VK_LEFT);
    Send(Kind::Stop);
    EXPECT_EQ(player.heard, Words{});
}

} // namespace
