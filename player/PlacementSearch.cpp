#include "player/PlacementSearch.h"

#include <algorithm>
#include <limits>

#include "engine/ShapeCatalogue.h"
#include "player/Pieces.h"

namespace player {

namespace {

// A landing that leaves no room to deal the next piece ends the game.
constexpr double kLost = -1e12;
// Each of the 19 codes that could not be dealt after the second landing: the deal after the
// preview is unknown, and any of them may come.
constexpr double kBlockedDeal = -1e7;

constexpr PiecePosition kDealt{0, kStartRow, kStartColumn};

int BlockedDeals(const Well& well)
{
    // A deal only reaches the top rows of the playfield; a lower stack blocks none.
    constexpr int kDealRows = kStartRow + 4;
    if (well.TopRow() > kDealRows) {
        return 0;
    }
    int blocked = 0;
    for (int code = engine::kFirstShape; code <= engine::kLastShape; ++code) {
        blocked += well.Fits(code, kStartRow, kStartColumn) ? 0 : 1;
    }
    return blocked;
}

// How one decision rates landings: the worth of a move itself, and of the well it leaves.
// A landing on its own is worth the sum; a pair, both moves and the last well.
class Rater {
public:
    Rater(const Controller& controller, const Well& well)
        : m_controller(controller),
          m_linear(controller.rating == Controller::Rating::Tuned ? controller.survival
                                                                  : controller.linear),
          m_tuned(controller.rating == Controller::Rating::Tuned
              && HeightOf(well.TopRow()) < controller.tuned.burnHeight)
    { }

    double Move(const Well& before, const PiecePosition& landing, int rows) const
    {
        if (m_tuned) {
            return RateClear(m_controller.tuned, rows);
        }
        return Rate(m_linear, MeasureMove(before, landing.shape, landing.row, landing.column));
    }

    double Left(const Well& after) const
    {
        if (m_tuned) {
            return Rate(m_controller.tuned, Measure(after));
        }
        MoveFeatures features;
        MeasureWell(after, features);
        return Rate(m_linear, features);
    }

private:
    const Controller& m_controller;
    // The weights of the linear rating: the published player's, or ours for a tall stack.
    LinearWeights m_linear;
    // Whether it rates by the tuned weights: while the stack is low.
    bool m_tuned;
};

// A landing of the falling piece and what it leaves.
struct Candidate {
    PiecePosition landing;
    Well after;
    double move = 0;       // the move's own worth
    double alone = 0;      // the landing's worth as the last one
    bool dealable = false; // the preview can be dealt after it
};

// The best the previewed piece can do on `well`, dealt at the start.
double BestSecond(const Well& well, int shape, const Rater& rater)
{
    const Reach reach(well, {shape, kDealt.row, kDealt.column});
    double best = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < reach.Count(); ++i) {
        const PiecePosition at = reach.At(i);
        Well after = well;
        const PiecePosition landing{
            at.shape, after.LandingRow(at.shape, at.row, at.column), at.column};
        const int rows = after.Land(landing.shape, landing.row, landing.column);
        const double value = rater.Move(well, landing, rows) + rater.Left(after)
            + kBlockedDeal * BlockedDeals(after);
        best = std::max(best, value);
    }
    return best;
}

} // namespace

Reach::Reach(const Well& well, const PiecePosition& from) : m_row(from.row)
{
    m_first.fill(kUnseen);
    if (!well.Fits(from.shape, from.row, from.column)) {
        return;
    }
    m_first[Index(from.shape, from.column)] = kHere;
    m_order[0] = {static_cast<std::int8_t>(from.shape), static_cast<std::int8_t>(from.column)};
    m_count = 1;
    for (int next = 0; next < m_count; ++next) {
        const int shape = m_order[static_cast<std::size_t>(next)][0];
        const int column = m_order[static_cast<std::size_t>(next)][1];
        const std::int8_t first = m_first[Index(shape, column)];
        const auto visit = [&](engine::Action move, int toShape, int toColumn) {
            if (toColumn < 1 || toColumn > kFieldColumns
                || m_first[Index(toShape, toColumn)] != kUnseen
                || !well.Fits(toShape, m_row, toColumn)) {
                return;
            }
            m_first[Index(toShape, toColumn)]
                = first == kHere ? static_cast<std::int8_t>(move) : first;
            m_order[static_cast<std::size_t>(m_count++)]
                = {static_cast<std::int8_t>(toShape), static_cast<std::int8_t>(toColumn)};
        };
        visit(engine::Action::Rotate, BitsOf(shape).successor, column);
        visit(engine::Action::Left, shape, column - 1);
        visit(engine::Action::Right, shape, column + 1);
    }
}

PiecePosition Reach::At(int i) const
{
    const auto& [shape, column] = m_order[static_cast<std::size_t>(i)];
    return {shape, m_row, column};
}

std::optional<engine::Action> Reach::FirstMove(int shape, int column) const
{
    const std::int8_t first = m_first[Index(shape, column)];
    if (first == kUnseen || first == kHere) {
        return std::nullopt;
    }
    return static_cast<engine::Action>(first);
}

std::optional<Choice> ChoosePlacement(
    const Well& well, const PiecePosition& piece, int nextShape, const Controller& controller)
{
    const Rater rater(controller, well);
    const Reach reach(well, piece);
    std::array<Candidate, kMostPlaces> candidates;
    for (int i = 0; i < reach.Count(); ++i) {
        const PiecePosition at = reach.At(i);
        Candidate& c = candidates[static_cast<std::size_t>(i)];
        c.after = well;
        c.landing = {at.shape, well.LandingRow(at.shape, at.row, at.column), at.column};
        const int rows = c.after.Land(c.landing.shape, c.landing.row, c.landing.column);
        c.move = rater.Move(well, c.landing, rows);
        c.dealable = c.after.Fits(nextShape, kDealt.row, kDealt.column);
        c.alone = c.move + rater.Left(c.after) + (c.dealable ? 0.0 : kLost);
    }
    if (reach.Count() == 0) {
        return std::nullopt;
    }
    // The landings best on their own first; of equals, the nearer.
    std::array<int, kMostPlaces> order{};
    for (int i = 0; i < reach.Count(); ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    const auto byAlone = [&](int a, int b) {
        const double va = candidates[static_cast<std::size_t>(a)].alone;
        const double vb = candidates[static_cast<std::size_t>(b)].alone;
        return va != vb ? va > vb : a < b;
    };
    const auto first = order.begin();
    const auto last = first + reach.Count();
    const bool dealable = std::any_of(candidates.begin(), candidates.begin() + reach.Count(),
        [](const Candidate& c) { return c.dealable; });
    if (controller.lookAhead < 2 || !dealable) {
        const Candidate& best
            = candidates[static_cast<std::size_t>(*std::min_element(first, last, byAlone))];
        return Choice{best.landing, best.alone};
    }
    const int tried = std::min(reach.Count(), std::max(1, controller.breadth));
    std::partial_sort(first, first + tried, last, byAlone);
    std::optional<Choice> best;
    int bestIndex = 0;
    for (auto at = first; at != first + tried; ++at) {
        const Candidate& c = candidates[static_cast<std::size_t>(*at)];
        if (!c.dealable) {
            continue; // worse than any landing the preview can follow
        }
        const double value = c.move + BestSecond(c.after, nextShape, rater);
        // Of equal pairs, the nearer landing, as a search through them all in order finds it.
        if (!best || value > best->value || (value == best->value && *at < bestIndex)) {
            best = Choice{c.landing, value};
            bestIndex = *at;
        }
    }
    return best;
}

} // namespace player
