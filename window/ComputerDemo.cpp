#include "window/ComputerDemo.h"

#include <algorithm>
#include <memory>

#include "player/Pilot.h"

#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace window {

int DemoStepInterval(DemoPace pace)
{
    // A piece takes a dozen moves or so: its turns and slides, its drops, and the last few
    // steps of its fall one at a time.
    switch (pace) {
    case DemoPace::Slow:
        return 200;
    case DemoPace::Normal:
        return 60;
    case DemoPace::Fast:
        return 20;
    }
    return 60;
}

NextMove ComputerPilot()
{
    // The pilot remembers the landing it chose for the falling piece: one per game.
    auto pilot = std::make_shared<player::Pilot>(player::Gravity::DropWhenSafe);
    return [pilot](const CGameBoard& game) { return pilot->Next(game); };
}

ComputerDemo::ComputerDemo(platform::SoundPlayer* sounds, QObject* parent)
    : QObject(parent), m_game(sounds)
{
    m_begin.setSingleShot(true);
    connect(&m_begin, &QTimer::timeout, this, &ComputerDemo::Step);
    m_moves.setSingleShot(true);
    m_moves.setTimerType(Qt::PreciseTimer);
    connect(&m_moves, &QTimer::timeout, this, &ComputerDemo::Step);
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
    m_started = false;
    m_finished = false;
}

void ComputerDemo::TakeColor(win::COLORREF color)
{
    if (Watching()) {
        m_game.View()->Handle(engine::GameEvent{engine::GameEvent::Kind::Color, {color}});
    }
}

void ComputerDemo::TakeSound(const CGameSettings& player)
{
    if (Watching()) {
        m_game.View()->Handle(
            engine::GameEvent{engine::GameEvent::Kind::Sound, {player.m_bSound != 0 ? 1U : 0U}});
        m_game.Document().m_session.SetSoundFiles(
            player.m_strOperWav, player.m_strAddWav, player.m_strPassWav, player.m_strOverWav);
    }
}

void ComputerDemo::SetPace(DemoPace pace)
{
    m_pace = pace;
    // The move that was waiting comes at the new pace, counted from now.
    if (m_moves.isActive()) {
        m_moves.start(StepInterval());
    }
}

int ComputerDemo::StepInterval() const
{
    const int gravity = Watching() ? m_game.View()->TimerInterval() : 0;
    const int pace = DemoStepInterval(m_pace);
    return gravity == 0 ? pace : std::clamp(gravity / 4, 1, pace);
}

void ComputerDemo::Step()
{
    if (!Watching() || m_finished) {
        return;
    }
    if (!m_started) {
        m_started = true;
        m_begin.stop();
        m_game.View()->OnGameStart();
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
    m_moves.start(StepInterval());
}

} // namespace window
