#include "engine/GameSession.h"

#include "engine/GameBoard.h"
#include "engine/GameControl.h"

using engine::GameEvent;
using engine::Reaction;
namespace rules = engine::rules;

engine::Reaction CGameSession::Handle(const GameEvent& event, CDC& dc)
{
    if (m_eventLog) {
        m_eventLog(event);
    }
    const auto& v = event.values;
    switch (event.kind) {
    case GameEvent::Kind::Start:
        return Start(dc);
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
    return {};
}

void CGameSession::Draw(CDC& dc) const
{
    m_game.DrawFrame(dc);
    m_game.DrawStatus(dc, m_game);
    m_game.DrawWell(dc);
}

Reaction CGameSession::Start(CDC& dc)
{
    if (m_game.m_bPaused) {
        // Resume the same piece; the timer runs on as it was.
        m_game.m_bPaused = 0;
        m_game.m_bRunning = 1;
        m_game.DrawStatus(dc, m_game);
        return {};
    }
    if (m_game.m_bRunning) {
        // A restart always begins at speed 8, whatever the start speed.
        m_game.Reset();
        m_game.m_nSpeed = rules::kRestartSpeed;
        m_game.DrawFrame(dc);
        m_game.DrawWell(dc);
    }
    // From the stopped state the well, score and speed are taken as they are: after a game
    // that ended by itself, those of that game.
    m_game.m_bRunning = 1;
    m_game.NextPiece();
    m_game.PlacePiece(dc, m_game.m_nRow, m_game.m_nCol);
    m_game.DrawStatus(dc, m_game);
    m_game.DrawNext(dc);
    return {rules::TimerInterval(m_game.m_nSpeed)};
}

void CGameSession::Stop(CDC& dc)
{
    // The timer keeps ticking, to no effect.
    m_game.m_bRunning = 0;
    m_game.Reset();
    Draw(dc);
}

void CGameSession::Pause(CDC& dc)
{
    if (m_game.m_bRunning) {
        m_game.m_bRunning = 0;
        m_game.m_bPaused = 1;
    } else if (m_game.m_bPaused) {
        m_game.m_bPaused = 0;
        m_game.m_bRunning = 1;
    }
    m_game.DrawStatus(dc, m_game);
}

void CGameSession::Key(CDC& dc, int code)
{
    if (!m_game.m_bRunning) {
        return;
    }
    const CGameSettings& settings = m_game.m_settings;
    // Only the first binding that matches acts, even if a key is bound twice.
    if (code == settings.m_nKeyLeft) {
        m_control.MoveLeft(dc, m_game);
    } else if (code == settings.m_nKeyRight) {
        m_control.MoveRight(dc, m_game);
    } else if (code == settings.m_nKeyRotate) {
        m_control.Rotate(dc, m_game);
    } else if (code == settings.m_nKeyDown) {
        m_control.FastDown(dc, m_game);
    } else {
        return;
    }
    // The key sounds whether or not the piece could move.
    m_game.m_sounds.Request(settings, settings.m_strOperWav);
    NoticeGameOver();
}

void CGameSession::Tick(CDC& dc)
{
    if (m_game.m_bRunning) {
        m_control.Step(dc, m_game);
        NoticeGameOver();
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
}

void CGameSession::ApplyColor(CDC& dc, win::COLORREF color)
{
    m_game.m_settings.m_crBlock = color;
    m_game.m_brBlock.DeleteObject();
    m_game.m_brBlock.CreateSolidBrush(color);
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

void CGameSession::NoticeGameOver()
{
    if (!m_game.m_bRunning && m_gameOver) {
        m_gameOver(m_game);
    }
}
