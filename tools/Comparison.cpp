/*
 * Plays each contender from each start as a task of its own, spread over threads, then prints the
 * results as one Markdown table. The starts come from a scan of the deal for its longest stretches
 * without a straight piece, so every player meets the same hard passages early in a game. The
 * figures lie in one flat array, contender by contender, and the table is read back in that order.
 * Decision times are measured separately, on positions from a further game by each controller.
 */
#include "tools/Comparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "player/ComputerPlayer.h"
#include "tools/TuneReport.h"
#include "tools/Tuning.h"

namespace tune {

namespace {

// The longest stretches are looked for in the pieces a ten-million-piece game is dealt, and
// each game meets its stretch this many pieces after it starts.
constexpr int kDealSpan = 10'000'000;
constexpr int kLongestStretches = 4;
constexpr int kLead = 300;
// Decisions are timed on the positions of this many landings.
constexpr long kTimedPieces = 2000;

std::string Thousands(long n)
{
    // Commas go in from the right, so an insertion never shifts a place still to come: 1234567
    // becomes 1234,567 and then 1,234,567. Stopping before 0 keeps 123 from getting a leading
    // comma.
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

std::string StartName(int dealtBefore)
{
    return dealtBefore == 0 ? "fresh" : "after " + Thousands(dealtBefore);
}

std::string Millis(double micros)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", micros / 1000);
    return text;
}

} // namespace

std::vector<Contender> Contenders()
{
    using player::Controller;
    return {
        {"Dellacherie", Controller::Published(player::kDellacherieWeights, 1)},
        {"Dellacherie", Controller::Published(player::kDellacherieWeights, 2)},
        {"BCTS", Controller::Published(player::kBctsWeights, 1)},
        {"BCTS", Controller::Published(player::kBctsWeights, 2)},
        {"ours (tuned)", Controller{}},
    };
}

std::vector<int> ComparisonStarts(int span, int count)
{
    constexpr int kStraightLying = 1;
    constexpr int kStraightStanding = 2;
    // A game that skips n pieces deals value 0 of the deal first, then values n + 1, ...:
    // value i of this loop is value i + 1 of the deal.
    CGameBoard deal;
    std::vector<std::pair<int, int>> stretches; // length, where it ends
    int since = 0;
    for (int i = 0; i < span; ++i) {
        const int code = deal.RandomShape();
        if (code == kStraightLying || code == kStraightStanding) {
            // The straight piece closes the stretch before it; two in a row record a stretch of
            // length 0. A stretch still open when the span runs out is not recorded.
            stretches.emplace_back(since, i);
            since = 0;
        } else {
            ++since;
        }
    }
    // The longest first; of equal ones, the earlier.
    std::stable_sort(stretches.begin(), stretches.end(),
        [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> starts{0};
    for (int i = 0; i < count && i < static_cast<int>(stretches.size()); ++i) {
        const auto [length, end] = stretches[static_cast<std::size_t>(i)];
        // A straight piece at i = 5000 after 80 others ends a stretch that began at 4920, so the
        // start is 4620 and the stretch comes 300 pieces later. A stretch too near the beginning
        // is held at 0, which repeats the fresh start.
        starts.push_back(std::max(0, end - length - kLead));
    }
    return starts;
}

double DecisionMedianMicros(const player::Controller& controller, long pieces)
{
    // The started game is the first position, so the trial is asked for one piece fewer, and the
    // list is never empty when the median is taken.
    std::vector<CGameBoard> positions{player::StartedGame()};
    player::PlayTrial({controller, pieces - 1},
        [&](const CGameBoard& game, const player::TrialFigures&) { positions.push_back(game); });
    std::vector<double> micros;
    for (const CGameBoard& game : positions) {
        // The player is built before the clock starts, and a new one for each position keeps a
        // decision from reusing what an earlier one worked out.
        player::ComputerPlayer fresh(controller);
        const auto start = std::chrono::steady_clock::now();
        const auto action = fresh.NextAction(game);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        static_cast<void>(action);
    }
    // Only the middle element needs its sorted place. Of 2,000 times it is index 1000, the upper
    // of the two middle ones.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    return micros[micros.size() / 2];
}

int Compare(long pieces, int jobs)
{
    const std::vector<Contender> contenders = Contenders();
    const std::vector<int> starts = ComparisonStarts(kDealSpan, kLongestStretches);
    const std::size_t games = contenders.size() * starts.size();
    std::vector<player::TrialFigures> figures(games);
    RunParallel(static_cast<int>(games), jobs, [&](int task) {
        // With 5 starts, task 7 is contender 1 from start 2. The array has its full size
        // beforehand and each task writes only its own element, so no lock is needed.
        const auto i = static_cast<std::size_t>(task);
        const Contender& contender = contenders[i / starts.size()];
        const int start = starts[i % starts.size()];
        figures[i] = player::PlayTrial({contender.controller, pieces, start});
        const std::string what = contender.name + ", "
            + std::to_string(contender.controller.lookAhead) + " piece(s), " + StartName(start);
        PrintFigures(what.c_str(), figures[i]);
    });

    std::printf("| controller | look-ahead | start | pieces landed | rows | points per row | "
                "tallest stack | decision median |\n");
    std::printf("|---|---|---|---:|---:|---:|---:|---:|\n");
    for (std::size_t c = 0; c < contenders.size(); ++c) {
        const Contender& contender = contenders[c];
        // Timed one at a time, with no game of the comparison running beside it.
        const double median = DecisionMedianMicros(contender.controller, kTimedPieces);
        for (std::size_t s = 0; s < starts.size(); ++s) {
            const player::TrialFigures& f = figures[c * starts.size() + s];
            // A game that did not end is marked as still running, since its count is where the
            // trial stopped and not how long the player lasts.
            const std::string landed
                = f.ended ? Thousands(f.pieces) : "still running at " + Thousands(f.pieces);
            std::printf("| %s | %d | %s | %s | %s | %.2f | %d | %s |\n", contender.name.c_str(),
                contender.controller.lookAhead, StartName(starts[s]).c_str(), landed.c_str(),
                Thousands(f.rows).c_str(), f.PointsPerRow(), f.highestStack,
                s == 0 ? Millis(median).c_str() : "");
        }
    }
    return 0;
}

} // namespace tune
