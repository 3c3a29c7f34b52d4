/*
 * Plays one game without a window and tallies it. Each turn the pilot proposes an event from the
 * current board, Play puts it through the rules, and every landing among the resulting steps
 * updates the figures and calls the watcher. All game state lives in the board, while the pilot
 * lasts for this one game.
 */
#include "player/Trial.h"

#include <algorithm>

#include "engine/GameControl.h"
#include "engine/GameEvent.h"
#include "player/Pilot.h"

namespace player {

namespace {

constexpr CGameControl kRules;

engine::PlayOutcome Play(CGameBoard& game, const engine::GameEvent& event)
{
    const std::optional<engine::Action> action = engine::ActionOf(event.kind);
    return action ? kRules.Act(game, *action) : kRules.Tick(game);
}

} // namespace

CGameBoard StartedGame(int dealtBefore)
{
    CGameBoard game;
    for (int i = 0; i < dealtBefore; ++i) {
        // The shape is discarded; drawing it only moves the deal on, so this has to precede Start.
        game.RandomShape();
    }
    kRules.Start(game);
    return game;
}

TrialFigures PlayTrial(const TrialSetup& setup, const TrialWatcher& watch)
{
    CGameBoard game = StartedGame(setup.dealtBefore);
    Pilot pilot(setup.drop ? Gravity::DropWhenSafe : Gravity::Ticks, setup.controller);
    TrialFigures figures;
    while (figures.pieces < setup.pieces && game.m_bRunning != 0) {
        // Next is empty only for a stopped game or host-timer gravity; the loop condition and the
        // gravity chosen above exclude both.
        const engine::GameEvent event = *pilot.Next(game);
        engine::PlayOutcome play = Play(game, event);
        // The player steers by turns and slides alone; a drop or a tick is gravity's.
        const bool steered = event.kind != engine::GameEvent::Kind::Tick
            && event.kind != engine::GameEvent::Kind::Drop;
        // The tick replaces the refused outcome, so a landing it causes is still counted below.
        if (steered && !play.steps[0].Moved() && !play.steps[0].Turned()) {
            ++figures.refusedActions;
            play = kRules.Tick(game); // never stand still
        }
        for (const engine::StepOutcome& step : play.Steps()) {
            if (!step.landed) {
                continue;
            }
            ++figures.pieces;
            const int rows = step.RowsCleared();
            figures.rows += rows;
            // Larger counts would share the last slot, keeping the index in range.
            ++figures.landings[static_cast<std::size_t>(std::min(rows, kMostRowsAtOnce))];
            figures.score = step.score;
            figures.ended = figures.ended || step.ended;
            const Well well = Well::Landed(game);
            figures.highestStack = std::max(figures.highestStack, HeightOf(well.TopRow()));
            if (watch) {
                watch(game, figures);
            }
        }
    }
    return figures;
}

} // namespace player
