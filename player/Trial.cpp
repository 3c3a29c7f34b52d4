#include "player/Trial.h"

#include <algorithm>

#include "engine/GameControl.h"
#include "engine/GameEvent.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "player/ComputerPlayer.h"

namespace player {

CGameBoard StartedGame(int dealtBefore)
{
    CGameBoard game;
    for (int i = 0; i < dealtBefore; ++i) {
        game.RandomShape();
    }
    const CGameControl control;
    CGameSession session(game, control);
    NullDC dc;
    session.Handle(engine::GameEvent{engine::GameEvent::Kind::Start}, dc);
    return game;
}

TrialFigures PlayTrial(const TrialSetup& setup, const TrialWatcher& watch)
{
    constexpr CGameControl kRules;
    CGameBoard game = StartedGame(setup.dealtBefore);
    ComputerPlayer player(setup.weights);
    TrialFigures figures;
    while (figures.pieces < setup.pieces && game.m_bRunning != 0) {
        engine::PlayOutcome play;
        if (const std::optional<engine::Action> action = player.NextAction(game)) {
            play = kRules.Act(game, *action);
            if (!play.steps[0].Moved() && !play.steps[0].Turned()) {
                ++figures.refusedActions;
                play = kRules.Tick(game); // never stand still
            }
        } else if (setup.drop && DropIsSafe(game)) {
            play = kRules.Act(game, engine::Action::Drop);
        } else {
            play = kRules.Tick(game);
        }
        for (const engine::StepOutcome& step : play.Steps()) {
            if (!step.landed) {
                continue;
            }
            ++figures.pieces;
            const int rows = step.RowsCleared();
            figures.rows += rows;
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
