#pragma once

// Where to put the falling piece. The piece can be turned and slid where it is, then falls
// straight down: every turn and column it can reach that way is rated on its own, and from
// the best few of them every turn and column of the previewed piece from where it will be
// dealt. The first landing of the best pair wins. Only the landed blocks, the falling piece
// and the preview are looked at.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/GameOutcome.h"
#include "engine/ShapeCatalogue.h"
#include "player/Controller.h"
#include "player/Well.h"

namespace player {

// A piece where it stands or lands: shape code and anchor.
struct PiecePosition {
    int shape = 0;
    int row = 0;
    int column = 0;

    friend bool operator==(const PiecePosition&, const PiecePosition&) = default;
};

// Four turns by fifteen columns at most.
inline constexpr int kMostPlaces = 4 * kFieldColumns;

// The shapes and columns a piece can be turned and slid to without leaving its row, found
// breadth first from where it stands, each with the first move of a shortest way there.
// Turns are tried before slides, so a way turns first where it can.
class Reach {
public:
    Reach(const Well& well, const PiecePosition& from);

    int Count() const { return m_count; }
    // The i-th place reached, nearest first.
    PiecePosition At(int i) const;
    bool Reaches(int shape, int column) const { return m_first[Index(shape, column)] != kUnseen; }
    // The first move toward a place it reaches; none when the piece is there.
    std::optional<engine::Action> FirstMove(int shape, int column) const;

private:
    static constexpr std::int8_t kUnseen = -1;
    static constexpr std::int8_t kHere = 4;
    static constexpr std::size_t Index(int shape, int column)
    {
        return static_cast<std::size_t>(shape * (kFieldColumns + 1) + column);
    }

    int m_row = 0;
    int m_count = 0;
    // Per shape and column: the first move's action, kHere for the start, or kUnseen.
    std::array<std::int8_t, (engine::kLastShape + 1) * (kFieldColumns + 1)> m_first;
    std::array<std::array<std::int8_t, 2>, kMostPlaces> m_order{};
};

struct Choice {
    // Where the piece lands.
    PiecePosition landing;
    double value = 0;
};

// The best landing for the falling piece `piece` on the landed blocks `well` as `controller`
// rates them, with the preview `nextShape` placed after it if it looks that far; none if the
// piece cannot be placed at all. A landing after which the next piece cannot be dealt is
// chosen only when every landing is like that. Of equally good landings, the nearer wins.
std::optional<Choice> ChoosePlacement(
    const Well& well, const PiecePosition& piece, int nextShape, const Controller& controller);

} // namespace player
