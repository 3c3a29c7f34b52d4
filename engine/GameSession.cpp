#include "engine/GameSession.h"

#include "engine/GameBoard.h"
#include "engine/GameControl.h"

using engine::GameEvent;
using engine::Outcome;
using engine::Reaction;

namespace {

Outcome Of(Outcome::Kind kind, int startSpeed = 0)
{
    Outcome outcome;
    outcome.kind = kind;
    outcome.startSpeed = startSpeed;
    return outcome;
}

Outcome::Kind Told(engine::CommandOutcome::Kind kind)
{
    using Kind = engine::CommandOutcome::Kind;
    switch (kind) {
    case Kind::Nothing:
        break;
    case Kind::Began:
        return Outcome::Kind::Began;
    case Kind::Resumed:
        return Outcome::Kind::Resumed;
    case Kind::Paused:
        return Outcome::Kind::Paused;
    case Kind::Stopped:
        return Outcome::Kind::Stopped;
    case Kind::Reset:
        return Outcome::Kind::Reset;
    }
    return Outcome::Kind::Nothing;
}

// Plays a counted event one time after another until a time plays nothing. A time that plays
// nothing changes nothing, so every time after it would play nothing either: a game that is
// not running stays so, and the bindings stay as they are, through one event.
template <typename Once> void Repeat(std::uint32_t count, const Once& once)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!once()) {
            return;
        }
    }
}

} // namespace

engine::Reaction engine::GameSession::Handle(const GameEvent& event, CDC& dc)
{
    if (m_eventLog) {
        m_eventLog(event);
    }
    const auto& v = event.values;
    Reaction reaction;
    switch (event.kind) {
    case GameEvent::Kind::Start:
        reaction = Present(dc, m_control.Start(m_game));
        break;
    case GameEvent::Kind::Pause:
        Present(dc, m_control.Pause(m_game));
        break;
    case GameEvent::Kind::Stop:
        Present(dc, m_control.Stop(m_game));
        break;
    case GameEvent::Kind::Tick:
        Repeat(event.count, [&] { return Played(dc, m_control.Tick(m_game), std::nullopt); });
        break;
    case GameEvent::Kind::Key: {
        const CGameSettings& settings = m_game.m_settings;
        if (const std::optional<engine::Action> action
            = engine::ActionForKey(static_cast<int>(v[0]), settings.m_nKeyLeft,
                settings.m_nKeyRight, settings.m_nKeyRotate, settings.m_nKeyDown)) {
            Repeat(event.count, [&] { return Act(dc, *action); });
        }
        break;
    }
    case GameEvent::Kind::Left:
    case GameEvent::Kind::Right:
    case GameEvent::Kind::Rotate:
    case GameEvent::Kind::Drop:
        Repeat(event.count, [&] { return Act(dc, *engine::ActionOf(event.kind)); });
        break;
    case GameEvent::Kind::Speed:
        Present(dc, m_control.ChangeSpeed(m_game, static_cast<int>(v[0])));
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
    case GameEvent::Kind::Hint: // the window's own: the game goes on as it was
        break;
    }
    // Whatever began, resumed, paused, stopped or ended the game, or switched sounds on or
    // off: the player gets ready for a game with sound on before its first key.
    m_sounds.Follow(m_game.m_settings, m_game.m_bRunning != 0);
    return reaction;
}

void engine::GameSession::Draw(CDC& dc) { m_painter.DrawBoard(dc, m_game); }

void engine::GameSession::SetSoundFiles(
    const CString& oper, const CString& add, const CString& pass, const CString& over)
{
    CGameSettings& settings = m_game.m_settings;
    settings.m_strOperWav = oper;
    settings.m_strAddWav = add;
    settings.m_strPassWav = pass;
    settings.m_strOverWav = over;
}

Reaction engine::GameSession::Present(CDC& dc, const engine::CommandOutcome& command)
{
    using Kind = engine::CommandOutcome::Kind;
    Reaction reaction;
    switch (command.kind) {
    case Kind::Nothing: // a Pause with nothing to pause shows the status all the same
    case Kind::Resumed:
    case Kind::Paused:
        m_painter.DrawStatus(dc, m_game);
        break;
    case Kind::Began:
        if (command.restarted) {
            // The game in progress is wiped off before the new one's first piece shows.
            m_painter.DrawFrame(dc);
            m_painter.DrawWell(dc, CGameBoard::EmptyWell());
        }
        m_painter.DrawPiece(dc, command.piece);
        m_painter.DrawStatus(dc, m_game);
        m_painter.DrawNext(dc, m_game);
        m_timerInterval = command.timerInterval;
        reaction.armTimer = command.timerInterval;
        break;
    case Kind::Stopped:
    case Kind::Reset:
        Draw(dc);
        break;
    }
    Tell(Of(Told(command.kind), command.startSpeed));
    return reaction;
}

bool engine::GameSession::Act(CDC& dc, engine::Action action)
{
    return Played(dc, m_control.Act(m_game, action), action);
}

bool engine::GameSession::Played(
    CDC& dc, const engine::PlayOutcome& play, std::optional<engine::Action> action)
{
    if (!play.played) {
        return false;
    }
    ++m_plays;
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
    return true;
}

void engine::GameSession::ApplyColor(CDC& dc, win::COLORREF color)
{
    // The painter reads the colour from the settings.
    m_game.m_settings.m_crBlock = color;
    // The board is painted again: the falling piece too, in the new colour.
    Draw(dc);
}

void engine::GameSession::ApplyKeys(const std::array<std::uint32_t, 4>& codes)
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

void engine::GameSession::ApplySoundSwitch(std::uint32_t on)
{
    m_game.m_settings.m_bSound = on != 0 ? 1 : 0;
}

void engine::GameSession::Tell(const Outcome& outcome) const
{
    if (outcome.kind == Outcome::Kind::Nothing) {
        return;
    }
    for (const OutcomeListener& listener : m_outcomeListeners) {
        listener(outcome);
    }
}
