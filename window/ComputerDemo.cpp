#include "window/ComputerDemo.h"

#include <algorithm>
#include <memory>

#include "player/Pilot.h"

#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace window {
namespace {

// The computer's moves come this far apart, in milliseconds, or four to a gravity step when
// the game falls faster than that.
constexpr int kMovePace = 120;

} // namespace

NextMove ComputerPilot()
{
    // The pilot remembers the landing it chose for the falling piece: one per game.
    auto pilot = std::make_shared<player::Pilot>(player::Gravity::HostTimer);
    return [pilot](const CGameBoard& game) { return pilot->Next(game); };
}

ComputerDemo::ComputerDemo(platform::SoundPlayer* sounds, QObject* parent)
    : QObject(parent), m_game(sounds)
{
    m_begin.setSingleShot(true);
    connect(&m_begin, &QTimer::timeout, this, &ComputerDemo::Begin);
    m_moves.setSingleShot(true);
    m_moves.setTimerType(Qt::PreciseTimer);
    connect(&m_moves, &QTimer::timeout, this, &ComputerDemo::Move);
}

ComputerDemo::~ComputerDemo() { Stop(); }

CZaptile3View& ComputerDemo::Play(NextMove next, const CGameSettings& settings, QWidget* host)
{
    Stop();
    m_next = std::move(next);
    // A fresh game, as a fresh program deals it, looking and sounding as the player's does.
    CZaptile3View& view = m_game.Open(host, CZaptile3View::Driver::Computer, &settings);
    const std::uint64_t generation = m_generation;
    m_game.Document().m_session.SetGameOverListener([this, generation](const CGameBoard&) {
        // Not from inside the game's own handling: whoever hears of it may stop the watching.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation && Watching() && !m_finished) {
                m_finished = true;
                m_moves.stop();
                emit finished();
            }
        });
    });
    // The game starts once the view can show.
    m_begin.start(0);
    return view;
}

void ComputerDemo::Stop()
{
    ++m_generation;
    m_begin.stop();
    m_moves.stop();
    m_next = nullptr;
    m_game.Close();
    m_finished = false;
}

void ComputerDemo::TakeColor(win::COLORREF color)
{
    if (Watching()) {
        m_game.View()->Handle(engine::GameEvent{engine::GameEvent::Kind::Color, {color}});
    }
}

void ComputerDemo::Begin()
{
    if (!Watching() || m_finished) {
        return;
    }
    m_game.View()->OnGameStart();
    Move();
}

void ComputerDemo::Move()
{
    if (!Watching() || m_finished) {
        return;
    }
    const CGameBoard& game = m_game.Document().m_game;
    if (game.m_bRunning) {
        if (const std::optional<engine::GameEvent> move = m_next(game)) {
            m_game.View()->Handle(*move);
        }
    }
    if (m_finished || !Watching()) {
        return;
    }
    const int interval = m_game.View()->TimerInterval();
    m_moves.start(std::clamp(interval / 4, 1, kMovePace));
}

} // namespace window
