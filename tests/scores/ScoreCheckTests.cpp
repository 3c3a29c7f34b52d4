// Proving the table: each game's script played again must end by itself at the score and
// speed the table holds; every other ending is reported with what went wrong.

#include <gtest/gtest.h>

#include <map>

#include "scores/ScoreCheck.h"

namespace {

using scores::ReplayOutcome;
using scores::Verdict;

scores::ScoreEntry Entry(const std::string& script, int score, int speed)
{
    scores::ScoreEntry e;
    e.name = script;
    e.score = score;
    e.speed = speed;
    e.startSpeed = speed;
    e.when = 1'800'000'000 + score;
    e.scriptFile = script + ".zts";
    return e;
}

TEST(ScoreCheck, EachEntryGetsItsVerdict)
{
    scores::ScoreTable table;
    table.Insert(Entry("good", 500, 9));
    table.Insert(Entry("edited", 400, 8));
    table.Insert(Entry("unfinished", 300, 8));
    table.Insert(Entry("missing", 200, 8));
    table.Insert(Entry("garbled", 100, 8));

    // Each script's only event names the ending the fake replay gives it: `tick N` ends at
    // N * 10 points, still running when N is 1.
    const std::map<std::string, std::string> files{{"good.zts", "tick 50\n"},
        {"edited.zts", "tick 39\n"}, {"unfinished.zts", "tick 1\n"},
        {"garbled.zts", "start\njump\n"}};
    const auto read
        = [&files](const std::string& file, std::string& error) -> std::optional<std::string> {
        const auto found = files.find(file);
        if (found == files.end()) {
            error = "No such file";
            return std::nullopt;
        }
        return found->second;
    };
    const auto replay = [](const std::vector<replay::GameEvent>& events) {
        const int n = static_cast<int>(events.at(0).count);
        return ReplayOutcome{n * 10, n == 50 ? 9 : 8, n != 1};
    };

    const std::vector<Verdict> verdicts = scores::CheckTable(table, read, replay);
    ASSERT_EQ(verdicts.size(), 5u);
    const Verdict::Kind expected[] = {Verdict::Kind::Passed, Verdict::Kind::ScoreDiffers,
        Verdict::Kind::NotOver, Verdict::Kind::ScriptUnreadable, Verdict::Kind::ScriptWrong};
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        SCOPED_TRACE(verdicts[i].entry.name);
        EXPECT_EQ(verdicts[i].kind, expected[i]);
        EXPECT_EQ(verdicts[i].rank, i + 1);
        EXPECT_NE(
            scores::DescribeVerdict(verdicts[i]).find(verdicts[i].entry.name), std::string::npos);
    }
    EXPECT_EQ(verdicts[1].outcome.score, 390);
    EXPECT_NE(scores::DescribeVerdict(verdicts[1]).find("390"), std::string::npos);
    EXPECT_EQ(verdicts[4].line, 2);
    EXPECT_NE(scores::DescribeVerdict(verdicts[3]).find("No such file"), std::string::npos);
    EXPECT_EQ(scores::Summary(verdicts), "5 局中有 4 局不符。");
    EXPECT_EQ(scores::Summary({verdicts[0]}), "1 局全部相符。");
}

TEST(ScoreCheck, ListingShowsEveryEntryInRankOrder)
{
    scores::ScoreTable table;
    EXPECT_NE(scores::ListTable(table, "/data").find("/data"), std::string::npos);
    table.Insert(Entry("张三", 120, 9));
    table.Insert(Entry("bob", 340, 10));
    const std::string text = scores::ListTable(table, "/data");
    const auto bob = text.find("bob");
    const auto zhang = text.find("张三");
    ASSERT_NE(bob, std::string::npos) << text;
    ASSERT_NE(zhang, std::string::npos) << text;
    EXPECT_LT(bob, zhang);
    EXPECT_NE(text.find("   1    340    10"), std::string::npos) << text;
}

} // namespace
