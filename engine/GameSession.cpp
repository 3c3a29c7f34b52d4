#include "engine/GameSession.h"

#include "engine/GameBoard.h"
#include "engine/GameControl.h"

using engine::GameEvent;
using engine::Outcome;
using engine::Reaction;
namespace rules = engine::rules;

namespace {

Outcome Of(Outcome::Kind kind, int startSpeed = 0)
{
    Outcome outcome;
    outcome.kind = kind;
    outcome.startSpeed = startSpeed;
    return outcome;
}

} // namespace

engine::Reaction CGameSession::Handle(const GameEvent& event, CDC& dc)
{
    if (m_eventLog) {
        m_eventLog(event);
    }
    const auto& v = event.values;
    Reaction reaction;
    switch (event.kind) {
    case GameEvent::Kind::Start:
        reaction = Start(dc);
        break;
    case GameEvent::Kind::Pause:
        Pause(dc);
        break;
    case GameEvent::Kind::Stop:
        Stop(dc);
        break;
    case GameEvent::Kind::Tick:
        for (std::uint32_t i = 0; i < event.count; ++i) {
            Tick(dc);
        }
        break;
    case GameEvent::Kind::Key:
        for (std::uint32_t i = 0; i < event.count; ++i) {
            Key(dc, static_cast<int>(v[0]));
        }
        break;
    case GameEvent::Kind::Left:
    case GameEvent::Kind::Right:
    case GameEvent::Kind::Rotate:
    case GameEvent::Kind::Drop:
        for (std::uint32_t i = 0; i < event.count; ++i) {
            Act(dc, *engine::ActionOf(event.kind));
        }
        break;
    case GameEvent::Kind::Speed:
        ApplySpeed(dc, static_cast<int>(v[0]));
        break;
    case GameEvent::Kind::Color:
        ApplyColor(dc, static_cast<win::COLORREF>(v[0]));
        break;
    case GameEvent::Kind::Keys:
        ApplyKeys(v);
        break;
    case GameEvent::Kind::Sound:
        ApplySoundSwitch(v[0]);
        break;
    case GameEvent::Kind::Paint:
        Draw(dc);
        break;
    }
    // Whatever began, resumed, paused, stopped or ended the game, or switched sounds on or
    // off: the player gets ready for a game with sound on before its first key.
    m_sounds.Follow(m_game.m_settings, m_game.m_bRunning != 0);
    return reaction;
}

void CGameSession::Draw(CDC& dc) { m_painter.DrawBoard(dc, m_game); }

void CGameSession::SetSoundFiles(
    const CString& oper, const CString& add, const CString& pass, const CString& over)
{
    CGameSettings& settings = m_game.m_settings;
    settings.m_strOperWav = oper;
    settings.m_strAddWav = add;
    settings.m_strPassWav = pass;
    settings.m_strOverWav = over;
}

Reaction CGameSession::Start(CDC& dc)
{
    if (m_game.m_bPaused) {
        // Resume the same piece; the timer runs on as it was.
        m_game.m_bPaused = 0;
        m_game.m_bRunning = 1;
        m_painter.DrawStatus(dc, m_game);
        Tell(Of(Outcome::Kind::Resumed));
        return {};
    }
    if (m_game.m_bRunning) {
        // A restart always begins at speed 8, whatever the start speed.
        m_game.Reset();
        m_game.m_nSpeed = rules::kRestartSpeed;
        m_painter.DrawFrame(dc);
        m_painter.DrawWell(dc, m_game);
    }
    // From the stopped state the well, score and speed are taken as they are: after a game
    // that ended by itself, those of that game.
    m_game.m_bRunning = 1;
    m_game.NextPiece();
    m_game.PlacePiece(m_game.m_nRow, m_game.m_nCol);
    m_painter.DrawPiece(dc, m_game.Piece());
    m_painter.DrawStatus(dc, m_game);
    m_painter.DrawNext(dc, m_game);
    m_timerInterval = rules::TimerInterval(m_game.m_nSpeed);
    Tell(Of(Outcome::Kind::Began, m_game.m_nSpeed));
    return {m_timerInterval};
}

void CGameSession::Stop(CDC& dc)
{
    // The timer keeps ticking, to no effect.
    m_game.m_bRunning = 0;
    m_game.Reset();
    Draw(dc);
    Tell(Of(Outcome::Kind::Stopped));
}

void CGameSession::Pause(CDC& dc)
{
    Outcome::Kind kind = Outcome::Kind::Nothing;
    if (m_game.m_bRunning) {
        m_game.m_bRunning = 0;
        m_game.m_bPaused = 1;
        kind = Outcome::Kind::Paused;
    } else if (m_game.m_bPaused) {
        m_game.m_bPaused = 0;
        m_game.m_bRunning = 1;
        kind = Outcome::Kind::Resumed;
    }
    m_painter.DrawStatus(dc, m_game);
    Tell(Of(kind));
}

void CGameSession::Tick(CDC& dc) { Played(dc, m_control.Tick(m_game), std::nullopt); }

void CGameSession::Key(CDC& dc, int code)
{
    const CGameSettings& settings = m_game.m_settings;
    if (const std::optional<engine::Action> action = engine::ActionForKey(code, settings.m_nKeyLeft,
            settings.m_nKeyRight, settings.m_nKeyRotate, settings.m_nKeyDown)) {
        Act(dc, *action);
    }
}

void CGameSession::Act(CDC& dc, engine::Action action)
{
    Played(dc, m_control.Act(m_game, action), action);
}

void CGameSession::Played(
    CDC& dc, const engine::PlayOutcome& play, std::optional<engine::Action> action)
{
    if (!play.played) {
        return;
    }
    m_painter.Show(dc, m_game, play);
    // An action sounds whether or not the piece could move.
    m_sounds.Play(m_game.m_settings, play, action.has_value());
    if (!m_outcomeListeners.empty()) {
        Outcome outcome = Of(Outcome::Kind::Played);
        outcome.action = action;
        outcome.play = play;
        Tell(outcome);
    }
    if (!m_game.m_bRunning && m_gameOver) {
        m_gameOver(m_game);
    }
}

void CGameSession::ApplySpeed(CDC& dc, int speed)
{
    // A new start speed ends the game in progress. The timer goes on at its old interval,
    // to no effect, until the next Start arms it from the new speed.
    m_game.Reset();
    m_game.m_nSpeed = speed;
    m_game.m_settings.m_nStartSpeed = speed;
    Draw(dc);
    Tell(Of(Outcome::Kind::Reset));
}

void CGameSession::ApplyColor(CDC& dc, win::COLORREF color)
{
    // The painter reads the colour from the settings.
    m_game.m_settings.m_crBlock = color;
    // The board is painted again: the falling piece too, in the new colour.
    Draw(dc);
}

void CGameSession::ApplyKeys(const std::array<std::uint32_t, 4>& codes)
{
    // A code of 0 keeps that action's key.
    CGameSettings& settings = m_game.m_settings;
    const std::array<int*, 4> bindings{
        &settings.m_nKeyDown, &settings.m_nKeyLeft, &settings.m_nKeyRight, &settings.m_nKeyRotate};
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (codes[i] != 0) {
            *bindings[i] = static_cast<int>(codes[i]);
        }
    }
}

void CGameSession::ApplySoundSwitch(std::uint32_t on)
{
    m_game.m_settings.m_bSound = on != 0 ? 1 : 0;
}

void CGameSession::Tell(const Outcome& outcome) const
{
    if (outcome.kind == Outcome::Kind::Nothing) {
        return;
    }
    for (const OutcomeListener& listener : m_outcomeListeners) {
        listener(outcome);
    }
}
