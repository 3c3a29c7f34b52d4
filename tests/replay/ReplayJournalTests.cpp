// Recorded games must play back exactly as they always did: not only to the same end, but
// painting the same cells in the same order and asking for the same sounds. Each script
// here is played as a replay plays it, and everything it paints and every sound it asks for
// is written out as text and boiled down to a digest; the digests were taken from the
// engine as it painted and sounded while it played, before its rules were made to report
// what happened instead.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/CDC.h"
#include "replay/EventStream.h"
#include "replay/GamePlayer.h"

namespace {

// FNV-1a over everything painted, a line a call.
class DigestDC final : public CDC {
public:
    void FillRect(const win::RECT& r, const CBrush& brush) override
    {
        char line[96];
        std::snprintf(line, sizeof line, "F %d %d %d %d %d %06x", r.left, r.top, r.right, r.bottom,
            brush.IsCreated() ? 1 : 0, brush.GetColor());
        Add(line);
    }
    win::BOOL Rectangle(int left, int top, int right, int bottom) override
    {
        char line[80];
        std::snprintf(line, sizeof line, "R %d %d %d %d", left, top, right, bottom);
        Add(line);
        return win::TRUE;
    }

    void Add(std::string_view line)
    {
        for (const char c : line) {
            Mix(static_cast<unsigned char>(c));
        }
        Mix('\n');
    }
    std::uint64_t Digest() const { return m_digest; }
    std::uint64_t Lines() const { return m_lines; }

protected:
    win::BOOL DrawText(int x, int y, std::string_view text) override
    {
        Add("T " + std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::string(text));
        return win::TRUE;
    }

private:
    void Mix(unsigned char byte)
    {
        m_digest = (m_digest ^ byte) * 0x100000001b3u;
        m_lines += byte == '\n' ? 1 : 0;
    }

    std::uint64_t m_digest = 0xcbf29ce484222325u;
    std::uint64_t m_lines = 0;
};

struct RecordedGame {
    const char* script; // from the source tree
    std::uint64_t digest;
    std::uint64_t lines; // paint calls and sounds
};

TEST(ReplayJournal, RecordedGamesPaintAndSoundExactlyAsBefore)
{
    constexpr RecordedGame kGames[]{
        {"tests/replay/data/interrupted-demo.zts", 0xfcc55618c08f55feu, 55540},
        {"tests/replay/data/overplayed-demo.zts", 0x5649bb9ef4801e97u, 7357},
        {"tests/replay/data/random-play.zts", 0x0eb42ac6600aa56bu, 39494},
        {"tests/fuzz/corpus/game-replay/demo.zts", 0x75edcda3cdf9e2ebu, 60735},
        {"tests/fuzz/corpus/game-replay/every-event.zts", 0x428bcd86dd671da3u, 340},
        {"tests/fuzz/corpus/game-replay/restarts-and-game-over.zts", 0xf3ef6edafb53e095u, 3135},
    };
    for (const RecordedGame& game : kGames) {
        SCOPED_TRACE(game.script);
        const auto script
            = replay::ScriptStream::OpenFile(std::string(ZAPTILE_SOURCE_DIR) + '/' + game.script);
        replay::GamePlayer player(replay::GamePlayer::SoundKeeping::Kept);
        DigestDC dc;
        ASSERT_TRUE(player.Play(*script, dc));
        player.Sounds()->ForEach([&](std::string_view sound) {
            dc.Add("L " + std::string(sound));
            return true;
        });
        EXPECT_EQ(dc.Lines(), game.lines);
        EXPECT_EQ(dc.Digest(), game.digest);
    }
}

} // namespace
