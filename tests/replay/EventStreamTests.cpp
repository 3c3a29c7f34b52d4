// Scripts read a line at a time, from a file or from memory: the same events and the same
// errors as the whole text read at once, whatever the size of the pieces the file comes in;
// files that are no scripts refused before or while they are read; the sound log kept as
// runs, written out in pieces that make the very line the whole log makes; and text from
// files shown with its control bytes escaped.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "engine/GameBoard.h"
#include "platform/NullDC.h"
#include "replay/EventStream.h"
#include "replay/GamePlayer.h"
#include "replay/PrintableText.h"
#include "replay/SoundLog.h"
#include "replay/StateDump.h"

namespace {

using replay::GameEvent;
using replay::ParseError;

struct Read {
    std::vector<GameEvent> events;
    std::optional<ParseError> error;
};

Read ReadAll(replay::EventStream& stream)
{
    Read read;
    while (const std::optional<GameEvent> event = stream.Next()) {
        read.events.push_back(*event);
    }
    read.error = stream.Error();
    return read;
}

class ScriptFileTest : public ::testing::Test {
protected:
    ScriptFileTest()
        : m_folder(std::filesystem::temp_directory_path()
            / ("zaptile3-event-stream-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~ScriptFileTest() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path m_folder;
};

// Lines that run over the reader's 64 KiB pieces, Windows line ends, comments, blank lines
// and a last line with no line end read as the whole text does, line numbers included.
TEST_F(ScriptFileTest, AFileReadsAsTheWholeTextDoes)
{
    std::string text = "# a long game\r\n\r\nstart\r\n";
    for (int i = 0; text.size() < 300'000; ++i) {
        text += i % 7 == 0 ? "tick 12   # twelve\n" : i % 3 == 0 ? "\n" : "key 0x28 3\r\n";
        text += std::string(static_cast<std::size_t>(i % 50), ' ') + "key 37\n";
    }
    text += "keys 40 0 39 84";
    std::istringstream in(text);
    const replay::ParsedScript whole = replay::ParseScript(in);
    ASSERT_FALSE(whole.error);

    const auto file = replay::ScriptStream::OpenFile(Write("long.zts", text));
    const Read fromFile = ReadAll(*file);
    EXPECT_FALSE(fromFile.error);
    EXPECT_EQ(fromFile.events, whole.events);
    const auto memory = replay::ScriptStream::FromText(text);
    EXPECT_EQ(ReadAll(*memory).events, whole.events);
}

TEST_F(ScriptFileTest, TheFirstWrongLineEndsTheEventsWithItsNumber)
{
    std::string text;
    for (int i = 0; i < 20'000; ++i) {
        text += "tick\n";
    }
    text += "tick 0\ntick\n";
    const auto stream = replay::ScriptStream::OpenFile(Write("wrong.zts", text));
    const Read read = ReadAll(*stream);
    EXPECT_EQ(read.events.size(), 20'000u);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->line, 20'001);
    EXPECT_EQ(read.error->kind, ParseError::Kind::NotANumber);
    EXPECT_EQ(read.error->message, "tick: count '0' is not a number in 1..1000000");
}

// A line of no end is refused once it is longer than any script line, without holding it.
TEST_F(ScriptFileTest, ALineLongerThanTheLimitIsAnError)
{
    const std::string text = "start\n" + std::string(replay::kMaxLineLength - 4, ' ') + "tick\n"
        + std::string(3 * replay::kMaxLineLength, 'x');
    const auto stream = replay::ScriptStream::OpenFile(Write("long-line.zts", text));
    const Read read = ReadAll(*stream);
    EXPECT_EQ(read.events.size(), 2u);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->line, 3);
    EXPECT_EQ(read.error->kind, ParseError::Kind::LineTooLong);
    EXPECT_EQ(read.error->message, "line longer than 65536 bytes");
}

TEST_F(ScriptFileTest, WhatIsNoScriptFileIsRefusedAtLineZero)
{
    const std::string fifo = (m_folder / "pipe.zts").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::uintmax_t limit;
        platform::ReadFailure::Kind failure;
        const char* message;
    };
    const std::vector<Case> cases{
        {(m_folder / "missing.zts").string(), replay::kMaxScriptSize,
            platform::ReadFailure::Kind::System,
            "cannot read the script: No such file or directory"},
        {m_folder.string(), replay::kMaxScriptSize, platform::ReadFailure::Kind::Directory,
            "cannot read the script: is a directory"},
        // Refused by name: opening it would wait for a writer.
        {fifo, replay::kMaxScriptSize, platform::ReadFailure::Kind::NotRegular,
            "cannot read the script: not a regular file"},
        {"/dev/zero", replay::kMaxScriptSize, platform::ReadFailure::Kind::NotRegular,
            "cannot read the script: not a regular file"},
        {Write("large.zts", "start\ntick\n"), 10, platform::ReadFailure::Kind::TooLarge,
            "cannot read the script: larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto stream = replay::ScriptStream::OpenFile(c.path, c.limit);
        const Read read = ReadAll(*stream);
        EXPECT_TRUE(read.events.empty());
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->line, 0);
        EXPECT_EQ(read.error->kind, ParseError::Kind::Unreadable);
        EXPECT_EQ(read.error->failure.kind, c.failure);
        EXPECT_EQ(read.error->message, c.message);
    }
}

TEST(PrintableText, ControlBytesAndInvalidUtf8AreEscapedAndTheRestKept)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain jump", "plain jump"},
        {"张三 ünïcode ✓ 😀", "张三 ünïcode ✓ 😀"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "31m",
            "c1 \\xc2\\x9b31m"},
        {"\xfe\xff", "\\xfe\\xff"},
        {"cut \xe5\xbc", "cut \\xe5\\xbc"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(replay::Printable(bytes), shown);
    }
}

TEST(GameScript, AWordFromTheScriptShowsEscapedInItsMessage)
{
    const replay::ParsedLine parsed = replay::ParseLine("\x1b]0;title\x07", 4);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->message, "unknown event '\\x1b]0;title\\x07'");
    EXPECT_EQ(parsed.error->word, "\x1b]0;title\x07");
}

TEST(SoundLog, KeepsEveryNameInOrderAsRunsAndPassesEachOn)
{
    struct Counting final : platform::SoundPlayer {
        bool Play(std::string_view, win::DWORD) override { return ++played > 0; }
        int played = 0;
    } next;
    replay::SoundLog log(&next);
    const std::vector<std::string> asked{"OPER.WAV", "OPER.WAV", "OVER.WAV", "OPER.WAV", "PASS.WAV",
        "PASS.WAV", "OPER.WAV", "OPER.WAV"};
    for (const std::string& name : asked) {
        EXPECT_TRUE(log.Play(name, 0));
    }
    EXPECT_EQ(next.played, 8);
    EXPECT_EQ(log.Count(), 8u);
    EXPECT_EQ(log.Names(), asked);
}

// The state written in pieces is the very line DumpState makes of the same sounds spelt out,
// however many pieces it takes; a piece that does not get there ends the writing.
TEST(StateDump, WrittenInPiecesItIsTheWholeLine)
{
    CGameBoard game;
    game.m_nWell[25][3] = 1;
    replay::SoundLog log;
    for (int i = 0; i < 30'000; ++i) {
        log.Play(i % 1000 == 999 ? "we\"ird\\name" : "OPER.WAV", 0);
    }
    const std::string whole = replay::DumpState(game, log.Names());
    std::string written;
    int pieces = 0;
    EXPECT_TRUE(replay::WriteState(game, log, [&](std::string_view piece) {
        written += piece;
        ++pieces;
        return true;
    }));
    EXPECT_EQ(written, whole);
    EXPECT_GT(pieces, 3);
    EXPECT_EQ(replay::DumpState(game, replay::SoundLog().Names()),
        replay::DumpState(game, std::vector<std::string>{}));

    int tries = 0;
    EXPECT_FALSE(replay::WriteState(game, log, [&](std::string_view) { return ++tries < 2; }));
    EXPECT_EQ(tries, 2);
}

// A replay keeps the sounds only when asked to; it has no player to play them on.
TEST(GamePlayer, KeepsTheSoundsOnlyWhenAskedAndPlaysNone)
{
    for (const auto keeping :
        {replay::GamePlayer::SoundKeeping::None, replay::GamePlayer::SoundKeeping::Kept}) {
        replay::GamePlayer player(keeping);
        platform::NullDC dc;
        const auto events = replay::ScriptStream::FromText("start\nkey 84 1000\ntick 3\n");
        EXPECT_TRUE(player.Play(*events, dc));
        EXPECT_EQ(player.Sounds() != nullptr, keeping == replay::GamePlayer::SoundKeeping::Kept);
        if (player.Sounds()) {
            EXPECT_EQ(player.Sounds()->Count(), 1000u);
        }
    }
}

// A replay is held to the most plays: ticks, key presses and actions that find a game
// running count, one a time; what finds none, or a key bound to nothing, does not. The event
// that plays past the most is refused at its line, and nothing after it is read.
TEST(GamePlayer, RefusesTheEventThatPlaysPastTheMost)
{
    struct Case {
        const char* name;
        const char* script;
        std::optional<std::uint64_t> most;
        int refusedAt; // 0: played through
        std::uint64_t plays;
    };
    const std::vector<Case> cases{
        {"UpToTheMost", "start\nleft 5\n# a comment\nright 5\n", 10, 0, 10},
        {"OnePast", "start\nleft 5\n# a comment\nright 5\nrotate\ntick\n", 10, 5, 11},
        {"ACountedEventPast", "start\nkey 37 11\ntick\n", 10, 2, 11},
        {"WhilePaused", "start\npause\nleft 1000000\ndrop 1000000\n", 0, 0, 0},
        {"WithNoGame", "key 37 1000000\ntick 1000000\nstart\nstop\nright 1000000\n", 0, 0, 0},
        {"KeysBoundToNothing", "start\nkey 65 1000000\nkeys 0 65 0 0\nkey 65\n", 1, 0, 1},
        {"NoMost", "start\nrotate 1000\n", std::nullopt, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replay::GamePlayer player(replay::GamePlayer::SoundKeeping::None, c.most);
        platform::NullDC dc;
        const auto events = replay::ScriptStream::FromText(std::string(c.script) + "start\n");
        std::vector<int> lines;
        const bool played = player.Play(
            *events, dc, [&](const GameEvent& event, std::size_t) { lines.push_back(event.line); });
        EXPECT_EQ(played, c.refusedAt == 0);
        EXPECT_EQ(player.Session().Plays(), c.plays);
        if (c.refusedAt == 0) {
            EXPECT_FALSE(events->Error());
            continue;
        }
        ASSERT_TRUE(events->Error());
        EXPECT_EQ(events->Error()->kind, ParseError::Kind::TooManyPlays);
        EXPECT_EQ(events->Error()->line, c.refusedAt);
        EXPECT_EQ(events->Error()->limit, *c.most);
        EXPECT_NE(events->Error()->message.find("more than 10 ticks"), std::string::npos)
            << events->Error()->message;
        EXPECT_EQ(lines.back(), c.refusedAt);
        EXPECT_FALSE(events->Next());
    }
}

} // namespace
