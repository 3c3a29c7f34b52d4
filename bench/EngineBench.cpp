// What one event of the game costs: a gravity step, a landing that clears four rows, a
// fast drop, and a full repaint of a full well. The play rules run twice: alone, as a
// look-ahead runs them, and with the painter showing what they reported on the surface.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "engine/BoardPainter.h"
#include "engine/GameBoard.h"
#include "engine/GameControl.h"
#include "engine/GameSession.h"
#include "platform/NullDC.h"
#include "platform/qt/ClientDC.h"
#include "platform/qt/SurfaceDC.h"

namespace {

// A game with its own painter, as a session holds them.
struct PaintedGame {
    CGameBoard game;
    CBoardPainter painter;
};

// The play rules alone: what a look-ahead pays for one move.
class NoPainting {
public:
    template <class Rule> void Run(PaintedGame& table, Rule&& rule)
    {
        benchmark::DoNotOptimize(rule(table.game));
    }
};

// The rules and the painting of what they report, with a context opened per operation as the
// view opens one per event.
class SurfacePainting {
public:
    explicit SurfacePainting(qreal ratio = 1.0)
        : m_surface(qRound(460 * ratio), qRound(660 * ratio), QImage::Format_ARGB32_Premultiplied)
    {
        m_surface.setDevicePixelRatio(ratio);
        m_surface.fill(Qt::white);
    }

    template <class Rule> void Run(PaintedGame& table, Rule&& rule)
    {
        platform::SurfaceDC dc(m_surface);
        table.painter.Show(dc, table.game, rule(table.game));
    }

    template <class Painter> void Paint(Painter&& paint)
    {
        platform::SurfaceDC dc(m_surface);
        paint(dc);
    }

private:
    QImage m_surface;
};

constexpr CGameControl kControl;

// Fresh games are copied in batches outside the timing; pausing the timer once per
// operation would cost more than most operations.
constexpr int kBatch = 64;

template <class Painting, class Rule>
void RunOnFreshCopies(benchmark::State& state, const CGameBoard& prepared, Rule&& rule)
{
    PaintedGame fresh{prepared, {}};
    fresh.painter.Follow(prepared);
    std::vector<PaintedGame> tables(kBatch, fresh);
    Painting painting;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(tables.begin(), tables.end(), fresh);
        state.ResumeTiming();
        for (auto& table : tables) {
            painting.Run(table, rule);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // The time of one operation, read straight off the report.
    state.counters["per_op"] = benchmark::Counter(
        kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first piece of a game, just placed at the top of an empty well.
CGameBoard GameAtStart()
{
    CGameBoard game;
    const CGameControl control;
    engine::GameSession session(game, control);
    platform::NullDC dc;
    session.Handle(engine::GameEvent{engine::GameEvent::Kind::Start}, dc);
    return game;
}

constexpr int kStraightStanding = 2;
constexpr int kGapColumn = 8;

// A standing straight piece resting in the one gap of the four bottom rows, with some
// rubble above them that has to move down when the rows go.
CGameBoard GameAboutToClearFourRows()
{
    CGameBoard game;
    game.m_bRunning = 1;
    for (int row = 22; row <= 25; ++row) {
        for (int column = 1; column <= 15; ++column) {
            game.m_nWell[row][column] = column == kGapColumn ? 0 : 1;
        }
    }
    for (int row = 18; row <= 21; ++row) {
        for (int column = 1; column <= 15; column += row % 2 == 0 ? 2 : 3) {
            game.m_nWell[row][column] = column == kGapColumn ? 0 : 1;
        }
    }
    game.m_nShape = kStraightStanding;
    game.LoadShape();
    game.m_nRow = 22;
    game.m_nCol = kGapColumn;
    game.PlacePiece(game.m_nRow, game.m_nCol);
    return game;
}

CGameBoard GameWithFullWell()
{
    CGameBoard game;
    game.m_bRunning = 1;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 15; ++column) {
            game.m_nWell[row][column] = 1;
        }
    }
    return game;
}

template <class Painting> void GravityStep(benchmark::State& state)
{
    const CGameBoard prepared = GameAtStart();
    CGameBoard check = prepared;
    if (kControl.Step(check).to.row != prepared.m_nRow + 1) {
        state.SkipWithError("the piece did not move down one row");
        return;
    }
    RunOnFreshCopies<Painting>(
        state, prepared, [](CGameBoard& game) { return kControl.Step(game); });
}

template <class Painting> void LandingClearsFourRows(benchmark::State& state)
{
    const CGameBoard prepared = GameAboutToClearFourRows();
    CGameBoard check = prepared;
    // Four rows at once: 4 + 2 bonus lines of 10 points.
    const engine::StepOutcome landing = kControl.Step(check);
    if (landing.RowsCleared() != 4 || landing.points != 60 || landing.ended) {
        state.SkipWithError("the landing did not clear four rows");
        return;
    }
    RunOnFreshCopies<Painting>(
        state, prepared, [](CGameBoard& game) { return kControl.Step(game); });
}

template <class Painting> void FastDown(benchmark::State& state)
{
    RunOnFreshCopies<Painting>(
        state, GameAtStart(), [](CGameBoard& game) { return kControl.FastDown(game); });
}

// What the view does when the window asks to be painted, at the given device pixel ratio.
void FullRepaintOfFullWell(benchmark::State& state)
{
    const CGameBoard game = GameWithFullWell();
    CBoardPainter painter;
    SurfacePainting painting(static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        painting.Paint([&](CDC& dc) { painter.DrawBoard(dc, game); });
        benchmark::ClobberMemory();
    }
}

// The same through the window's own context, which opens the surface once per primitive
// (a hidden window: the cost of showing the result on screen is not in it).
void FullRepaintOfFullWellThroughWindowContext(benchmark::State& state)
{
    const CGameBoard game = GameWithFullWell();
    CBoardPainter painter;
    QWidget window;
    window.resize(platform::WindowSurface::kMinimumSize);
    platform::WindowSurface surface;
    surface.Ensure(platform::WindowSurface::kMinimumSize, 1.0);
    for (auto _ : state) {
        platform::ClientDC dc(window, surface);
        painter.DrawBoard(dc, game);
        benchmark::ClobberMemory();
    }
}

// The status panel alone: it is repainted on every landing that clears rows.
void StatusPanel(benchmark::State& state)
{
    const CGameBoard game = GameWithFullWell();
    const CBoardPainter painter;
    SurfacePainting painting;
    for (auto _ : state) {
        painting.Paint([&](CDC& dc) { painter.DrawStatus(dc, game); });
        benchmark::ClobberMemory();
    }
}

// Opening and closing a context alone: the share of every event that is not the game's.
void OpenSurfaceContext(benchmark::State& state)
{
    SurfacePainting painting;
    for (auto _ : state) {
        painting.Paint([](CDC& dc) { benchmark::DoNotOptimize(&dc); });
    }
}

BENCHMARK_TEMPLATE(GravityStep, NoPainting);
BENCHMARK_TEMPLATE(GravityStep, SurfacePainting);
BENCHMARK_TEMPLATE(LandingClearsFourRows, NoPainting);
BENCHMARK_TEMPLATE(LandingClearsFourRows, SurfacePainting);
BENCHMARK_TEMPLATE(FastDown, NoPainting);
BENCHMARK_TEMPLATE(FastDown, SurfacePainting);
BENCHMARK(FullRepaintOfFullWell)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRepaintOfFullWellThroughWindowContext)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenSurfaceContext);

} // namespace
