#pragma once

// A computer player that plays as a person does: it looks at the game as the window shows it
// (the landed blocks, the falling piece and the preview) and answers with the next action
// for the falling piece. Whoever hosts the game keeps its gravity going, so the piece may
// fall between two actions; the player goes on from wherever the piece is. Hosts play it
// through a Pilot (player/Pilot.h), which adds what gravity does once it has no action:
//
//   while (game runs) {
//       if (auto action = player.NextAction(game)) act(*action);
//       else if (player::DropIsSafe(game)) act(Drop); // or just let it fall
//       else tick();
//   }

#include <optional>

#include "engine/GameOutcome.h"
#include "player/PlacementSearch.h"
#include "player/Well.h"

class CGameBoard;

namespace player {

class ComputerPlayer {
public:
    explicit ComputerPlayer(const Controller& controller = {}) : m_controller(controller) { }

    // The next action toward the landing chosen for the falling piece, or none when the
    // piece only has to fall (or the game does not run). A landing is chosen when a new
    // piece appears, and chosen again when the piece can no longer get to it from where it
    // now is. The same game and the same calls give the same answers.
    std::optional<engine::Action> NextAction(const CGameBoard& game);

    // Where the falling piece is meant to land, once chosen.
    std::optional<PiecePosition> Target() const;
    // How many times a landing was chosen: once per piece, and again after each change of
    // plan.
    long Choices() const { return m_choices; }

private:
    struct Plan {
        Well well; // the landed blocks it was chosen on
        PiecePosition landing;
    };

    Controller m_controller;
    std::optional<Plan> m_plan;
    long m_choices = 0;
};

// How many rows the falling piece can still fall before it lands.
int RowsToFall(const CGameBoard& game);

// Whether a fast drop now only moves the falling piece down. A drop is five gravity steps and
// a landing does not stop it: the rest would move the next piece down before the player has
// turned or slid it. Use it once NextAction has nothing more to do for the piece.
bool DropIsSafe(const CGameBoard& game);

} // namespace player
