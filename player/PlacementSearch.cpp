#include "player/PlacementSearch.h"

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

// The best the previewed piece can do on `well`, dealt at the start.
double BestSecond(const Well& well, int shape, const Weights& weights)
{
    const Reach reach(well, {shape, kDealt.row, kDealt.column});
    double best = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < reach.Count(); ++i) {
        const PiecePosition at = reach.At(i);
        Well after = well;
        const int row = after.LandingRow(at.shape, at.row, at.column);
        const int rows = after.Land(at.shape, row, at.column);
        const double value = Rate(weights, Measure(after)) + RateClear(weights, rows)
            + kBlockedDeal * BlockedDeals(after);
        best = value > best ? value : best;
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
    const Well& well, const PiecePosition& piece, int nextShape, const Weights& tuned)
{
    const Weights weights = tuned.AtHeight(HeightOf(well.TopRow()));
    const Reach reach(well, piece);
    std::optional<Choice> best;
    for (int i = 0; i < reach.Count(); ++i) {
        const PiecePosition at = reach.At(i);
        Well after = well;
        const PiecePosition landing{
            at.shape, after.LandingRow(at.shape, at.row, at.column), at.column};
        const int rows = after.Land(landing.shape, landing.row, landing.column);
        double value = RateClear(weights, rows);
        if (after.Fits(nextShape, kDealt.row, kDealt.column)) {
            value += BestSecond(after, nextShape, weights);
        } else {
            value += kLost + Rate(weights, Measure(after));
        }
        if (!best || value > best->value) {
            best = Choice{landing, value};
        }
    }
    return best;
}

} // namespace player
