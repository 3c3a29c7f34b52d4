// Proving the table: each game's script played again must end by itself, in its last event,
// at everything the table holds of it (score, speed reached, start speed, where the game
// begins in its script, whether the hint was shown), and be a person's (played with keys, not with
// the actions only a computer writes); every other ending is reported with what went wrong, in
// Chinese, with whatever came from a file escaped.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ChronicledGames.h"
#include "replay/EventStream.h"
#include "scores/ScoreCheck.h"

namespace {

using scores::Verdict;
using Kind = Verdict::Kind;

// A first game left to fall until a piece no longer fits.
constexpr const char* kOneGame = "start\ntick 100000\n";
// A game restarted while it runs: it begins at speed 8 at the second start (event 3).
constexpr const char* kRestarted = "speed 5\nstart\ntick 30\nstart\ntick 100000\n";
// A game during which the hint was switched on, and off again.
constexpr const char* kHintedGame = "start\ntick 30\nhint on\ntick 5\nhint off\ntick 100000\n";

// Each row starts from a game really played and an entry that matches it, then alters the stored
// script, the entry or neither. What the verdict reports therefore comes from that one change.
struct CheckCase {
    const char* name;
    const char* played; // played as the window plays it: the entry is its last game
    const char* stored; // the stored script; nullptr: the chronicle's, then `after`
    // Appended to the chronicle's script only when `stored` is null; a row with its own script
    // leaves this empty, as it would not be used.
    const char* after;
    // A plain function pointer, so the lambdas in the rows can capture nothing. The test calls it
    // without a null check, so every row must name a function.
    void (*edit)(scores::ScoreEntry&);
    Kind expected;
    const char* says; // part of the verdict line; a number is the replay's own
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of dumping the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Stands in for an edit in the rows that leave the entry as it was played.
void Keep(scores::ScoreEntry&) { }

// Events count from 0 in an entry and from 1 in a verdict. kRestarted holds speed (0), start (1),
// tick 30 (2), start (3) and tick 100000 (4), so its game begins at firstEvent 3, told as 第 4 个;
// the edit to 1 is told as 第 2 个. Its restart sets speed 8, whatever the 5 before it, so a start
// speed edited to 5 is told against 8.
const std::array kCases{
    CheckCase{"Honest", kOneGame, nullptr, "", Keep, Kind::Passed, "重放相符"},
    CheckCase{"HonestRestartedGame", kRestarted, nullptr, "", Keep, Kind::Passed, "重放相符"},
    CheckCase{"ScoreEdited", kRestarted, nullptr, "", [](scores::ScoreEntry& e) { e.score += 10; },
        Kind::ScoreDiffers, "重放结束时是"},
    CheckCase{"SpeedEdited", kOneGame, nullptr, "", [](scores::ScoreEntry& e) { e.speed += 1; },
        Kind::SpeedDiffers, "速度是"},
    CheckCase{"StartSpeedEdited", kRestarted, nullptr, "",
        [](scores::ScoreEntry& e) { e.startSpeed = 5; }, Kind::StartSpeedDiffers,
        "从速度 8 开始，排行榜记的起始速度是 5"},
    CheckCase{"FirstEventEdited", kRestarted, nullptr, "",
        [](scores::ScoreEntry& e) { e.firstEvent = 1; }, Kind::FirstEventDiffers,
        "第 4 个事件开始，排行榜记为第 2 个"},
    CheckCase{"StoppedAfterItsEnd", kOneGame, nullptr, "stop\n", Keep, Kind::NotOver, "自行结束"},
    CheckCase{"MoreAfterItsEnd", kOneGame, nullptr, "paint\n", Keep, Kind::NotOver, "自行结束"},
    CheckCase{
        "StartedAgainAfterItsEnd", kOneGame, nullptr, "start\n", Keep, Kind::NotOver, "自行结束"},
    CheckCase{"StillRunning", kOneGame, "start\ntick 5\n", "", Keep, Kind::NotOver, "自行结束"},
    CheckCase{"StoppedByThePlayer", kOneGame, "start\ntick 5\nstop\n", "", Keep, Kind::NotOver,
        "自行结束"},
    CheckCase{"PlayedByTheComputer", "start\nleft 3\nrotate\ndrop 2\ntick 100000\n", nullptr, "",
        Keep, Kind::PlayedByComputer, "电脑下的"},
    CheckCase{"ActionsOnlyInAnEarlierGame", "speed 5\nstart\nleft 2\ntick 30\nstart\ntick 100000\n",
        nullptr, "", Keep, Kind::Passed, "重放相符"},
    CheckCase{"WrongLine", kOneGame, "start\njump\n", "", Keep, Kind::ScriptWrong,
        "记录第 2 行有误（没有“jump”这种事件）"},
    CheckCase{"ControlBytesInALine", kOneGame, "start\n\x1b[2Jjump\x07\n", "", Keep,
        Kind::ScriptWrong, "没有“\\x1b[2Jjump\\x07”这种事件"},
    CheckCase{"NumberOutOfRange", kOneGame, "start\nkey 37 0\n", "", Keep, Kind::ScriptWrong,
        "key 的次数“0”不是 1 到 1000000 之间的数"},
    CheckCase{"ControlBytesInAName", kOneGame, nullptr, "",
        [](scores::ScoreEntry& e) { e.name = "\x1b]0;ann\x07"; }, Kind::Passed, "\\x1b]0;ann\\x07"},
    CheckCase{"HintedAndMarked", kHintedGame, nullptr, "", Keep, Kind::Passed, "重放相符"},
    CheckCase{"HintMarkDropped", kHintedGame, nullptr, "",
        [](scores::ScoreEntry& e) { e.hinted = false; }, Kind::HintDiffers, "却没有提示标记"},
    CheckCase{"HintMarkAdded", kOneGame, nullptr, "",
        [](scores::ScoreEntry& e) { e.hinted = true; }, Kind::HintDiffers, "却没有显示过提示"},
    CheckCase{"Missing", kOneGame, nullptr, "", [](scores::ScoreEntry& e) { e.scriptFile = ""; },
        Kind::ScriptUnreadable, "记录无法读取（没有这个文件）"},
};

class CheckTest : public ::testing::TestWithParam<CheckCase> { };

TEST_P(CheckTest, TheVerdictSaysWhatTheReplayFound)
{
    const CheckCase& c = GetParam();
    // A game cut short by a restart is not in this list, since only games that end by themselves
    // are collected; kRestarted yields one game, not two.
    const std::vector<scores::FinishedGame> ended = scores_test::PlayWithChronicle(c.played);
    ASSERT_FALSE(ended.empty());
    const scores::FinishedGame& game = ended.back();
    // Guards the rows themselves: a game that placed no piece is none for the table, so an entry
    // made from it would prove nothing.
    ASSERT_TRUE(game.PlacedAPiece());
    scores::ScoreEntry entry;
    entry.name = "ann";
    entry.score = game.score;
    entry.speed = game.speed;
    entry.startSpeed = game.startSpeed;
    entry.firstEvent = game.firstEvent;
    entry.hinted = game.hinted;
    entry.scriptFile = "game.zts";
    // The edit has to come after the honest values are filled in, or they would overwrite it, and
    // before Insert, which is handed the finished entry.
    c.edit(entry);
    scores::ScoreTable table;
    table.Insert(entry);

    // Rows with their own script are stored exactly as written, so a line number in a verdict can
    // be counted in the row: in "start\njump\n" the wrong line is 2.
    const std::string stored
        = c.stored ? std::string(c.stored) : scores::FormatScript(game, "ann") + c.after;
    // The return type is spelled out because the two returns, a null pointer and a stream, would
    // not deduce to one type. The empty file name set by the Missing row plays the part of an
    // absent file, and the reason given here must turn up in the verdict's brackets.
    const auto open = [&stored](const scores::ScoreEntry& e,
                          std::string& reason) -> std::unique_ptr<replay::EventStream> {
        if (e.scriptFile.empty()) {
            reason = "没有这个文件";
            return nullptr;
        }
        return replay::ScriptStream::FromText(stored);
    };
    const std::vector<Verdict> verdicts = scores::CheckTable(table, open, &scores::ReplayGame);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].kind, c.expected);
    const std::string line = scores::DescribeVerdict(verdicts[0]);
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    // The real score is known only once the game has been played, so the row cannot spell it out.
    // The entry holds that score plus 10, and the line must give the replay's own number.
    if (c.expected == Kind::ScoreDiffers) {
        EXPECT_NE(line.find(std::to_string(game.score)), std::string::npos) << line;
    }
    // The cast matters: where char is signed, the bytes of the Chinese text are negative and would
    // fail the comparison. The check also rules out a line break, so a verdict stays on one line.
    for (const char byte : line) {
        EXPECT_GE(static_cast<unsigned char>(byte), 0x20u) << line;
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Entries, CheckTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// A game is marked when the hint was on at its start or switched on before its end, however
// the switch went in earlier games; the window's chronicle and the replay agree.
TEST(ScoreCheck, TheHintMarkIsTheScriptsOwn)
{
    // The last two rows differ only in whether the hint is switched off before the restart: off,
    // the second game begins unmarked; still on, it is marked from its start. The row with two
    // pauses shows that a hint switched on and off while paused counts too.
    const struct {
        const char* script;
        bool hinted;
    } cases[] = {
        {"start\ntick 100000\n", false},
        {"hint on\nstart\ntick 100000\n", true},
        {"hint on\nhint off\nstart\ntick 100000\n", false},
        {kHintedGame, true},
        {"start\ntick 30\npause\nhint on\nhint off\npause\ntick 100000\n", true},
        {"speed 5\nstart\nhint on\ntick 30\nhint off\nstart\ntick 100000\n", false},
        {"speed 5\nstart\nhint on\ntick 30\nstart\ntick 100000\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::vector<scores::FinishedGame> ended = scores_test::PlayWithChronicle(c.script);
        ASSERT_FALSE(ended.empty());
        const auto events = replay::ScriptStream::FromText(c.script);
        const scores::ReplayOutcome outcome = scores::ReplayGame(*events);
        // Both sides are held to the expected mark rather than to each other, so they cannot pass
        // by sharing one mistake.
        EXPECT_EQ(outcome.hinted, c.hinted);
        EXPECT_EQ(ended.back().hinted, c.hinted);
    }
}

TEST(ScoreCheck, EachEntryGetsItsVerdictInRankOrderAndTheSummaryCountsTheFailures)
{
    // The game is copied out, since the vector it comes from is gone at the end of this statement.
    const scores::FinishedGame game = scores_test::PlayWithChronicle(kOneGame).back();
    scores::ScoreTable table;
    for (const char* name : {"good", "bad"}) {
        scores::ScoreEntry e;
        e.name = name;
        e.score = game.score;
        e.speed = game.speed;
        e.startSpeed = game.startSpeed;
        // The two scores are equal, so the time decides the rank: the game that ended at 1 comes
        // before the one at 2.
        e.when = name[0] == 'g' ? 1 : 2;
        e.scriptFile = std::string(name) + ".zts";
        table.Insert(e);
    }
    // The second script only starts a game and never ends it, which makes its verdict NotOver
    // although its entry holds the same numbers as the good one.
    const std::map<std::string, std::string> files{
        {"good.zts", scores::FormatScript(game, "good")}, {"bad.zts", "start\n"}};
    const auto open = [&files](const scores::ScoreEntry& e, std::string&) {
        return replay::ScriptStream::FromText(files.at(e.scriptFile));
    };
    const std::vector<Verdict> verdicts = scores::CheckTable(table, open, &scores::ReplayGame);
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0].rank, 1u);
    EXPECT_EQ(verdicts[0].kind, Kind::Passed);
    EXPECT_EQ(verdicts[1].kind, Kind::NotOver);
    EXPECT_EQ(scores::Summary(verdicts), "2 局中有 1 局不符。");
    EXPECT_EQ(scores::Summary({verdicts[0]}), "1 局全部相符。");
}

// The same wrong line, as the best-scores paths say it.
TEST(ScoreCheck, ScriptErrorsAreDescribedInChinese)
{
    // Several rows sit just past a limit: 0x1000000 is 16777216, one more than the largest colour,
    // and 70,000 bytes exceed the 65,536 allowed in a line. In the keys row the fourth number,
    // 300, is the one refused, and the message names it as the rotate key.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"jump", "没有“jump”这种事件"},
        {"start 2", "start 后面不带数，这里却有 1 个"},
        {"speed", "speed 后面要有 1 个数，这里却有 0 个"},
        {"tick 1 2", "tick 后面要有 0 或 1 个数，这里却有 2 个"},
        {"sound maybe", "sound 后面要写 on 或 off"},
        {"keys 40 37 39 300", "keys 的旋转键“300”不是 0 到 255 之间的数"},
        {"color 0x1000000", "color 的颜色“0x1000000”不是 0 到 16777215 之间的数"},
        {"tick \x1b[1m", "tick 的次数“\\x1b[1m”不是 1 到 1000000 之间的数"},
        {std::string(70'000, 'x'), "这一行超过 65536 字节"},
    };
    for (const auto& [line, said] : cases) {
        const auto events = replay::ScriptStream::FromText("start\n" + line + "\n");
        // An empty result from Next means the end or an error alike, so the stream is read until
        // it stops and only then asked which it was.
        while (events->Next()) { }
        ASSERT_TRUE(events->Error()) << line;
        EXPECT_EQ(events->Error()->line, 2);
        EXPECT_EQ(scores::DescribeScriptError(*events->Error()), said);
    }
}

TEST(ScoreCheck, AScriptThatCannotBeReadSaysWhyInChinese)
{
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / "zaptile3-score-check-tests";
    std::filesystem::create_directories(folder);
    const std::filesystem::path large = folder / "large.zts";
    // The stream is a temporary, closed at the end of the statement, so the 11 bytes are in the
    // file before it is opened for reading. The last row's limit of 4 is below that.
    std::ofstream(large) << "start\ntick\n";
    struct Case {
        std::string path;
        std::uintmax_t limit;
        const char* said;
    };
    const std::vector<Case> cases{
        {(folder / "missing.zts").string(), replay::kMaxScriptSize, "没有这个文件或文件夹"},
        {folder.string(), replay::kMaxScriptSize, "这是一个文件夹"},
        {"/dev/null", replay::kMaxScriptSize, "不是普通文件"},
        {large.string(), 4, "文件大于 4 字节"},
    };
    for (const Case& c : cases) {
        // Opening reports no failure by itself here: the stream yields no event and then holds the
        // error, with a kind that sets an unreadable file apart from a wrong line.
        const auto events = replay::ScriptStream::OpenFile(c.path, c.limit);
        EXPECT_FALSE(events->Next()) << c.path;
        ASSERT_TRUE(events->Error()) << c.path;
        EXPECT_EQ(events->Error()->kind, replay::ParseError::Kind::Unreadable);
        EXPECT_EQ(scores::DescribeScriptError(*events->Error()), c.said) << c.path;
    }
    std::filesystem::remove_all(folder);
}

TEST(ScoreCheck, ListingShowsEveryEntryInRankOrderWithNamesEscaped)
{
    scores::ScoreTable table;
    // An empty table still gets a listing that names its folder.
    EXPECT_NE(scores::ListTable(table, "/data").find("/data"), std::string::npos);
    const auto entry = [](const std::string& name, int score, int speed) {
        scores::ScoreEntry e;
        e.name = name;
        e.score = score;
        e.speed = speed;
        e.startSpeed = speed;
        e.when = 1'800'000'000 + score;
        e.scriptFile = "game.zts";
        return e;
    };
    // Inserted out of rank order, so that bob's 340 standing before 张三's 120 shows the table's
    // sorting and not the order of insertion.
    table.Insert(entry("张三", 120, 9));
    table.Insert(entry("bob", 340, 10));
    table.Insert(entry("\x1b[31mred\x07", 50, 1));
    const std::string text = scores::ListTable(table, "/data");
    const auto bob = text.find("bob");
    const auto zhang = text.find("张三");
    ASSERT_NE(bob, std::string::npos) << text;
    // Needed before the comparison: npos is the largest value, so a missing name would pass as
    // coming after bob.
    ASSERT_NE(zhang, std::string::npos) << text;
    EXPECT_LT(bob, zhang);
    // Rank, score and speed are right-aligned in columns 4, 7 and 6 wide, so the spaces are part
    // of what is checked.
    EXPECT_NE(text.find("   1    340    10"), std::string::npos) << text;
    EXPECT_NE(text.find("\\x1b[31mred\\x07"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
}

} // namespace
