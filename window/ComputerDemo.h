#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/GameEvent.h"
#include "window/WatchedGame.h"

class CGameBoard;
class CGameSettings;
class CZaptile3View;
class QWidget;

namespace window {

// What the computer does next in its game as it stands, or nothing while its piece only has
// to fall: the computer player's pilot, or a computer of a test's own.
using NextMove = std::function<std::optional<engine::GameEvent>(const CGameBoard& game)>;

// The computer player at the controls, one for each game: once its piece is where it wants
// it, the piece drops while a drop moves only that piece, and falls a step at a time nearer
// the landing, where a drop would move the next piece too.
NextMove ComputerPilot();

// How fast the computer plays, the player's choice while watching: the time between two of
// its moves, whatever the game's own speed.
enum class DemoPace { Slow, Normal, Fast };

// The time between two of the computer's moves at a pace, in milliseconds, while the game's
// gravity is slower than that.
int DemoStepInterval(DemoPace pace);

// The computer plays a game of its own on a view of its own, beside the player's: a fresh
// game with the player's settings, that it starts and plays as a person would. Its moves
// come one at a time at the pace chosen, a piece in about a second at the normal pace, and
// never slower than four to a step of the game's gravity, which the view's own timer keeps
// at the game's own interval. The view takes no keys.
class ComputerDemo final : public QObject {
    Q_OBJECT

public:
    // The computer's game sounds on `sounds` (not owned); none, no sound.
    explicit ComputerDemo(platform::SoundPlayer* sounds = nullptr, QObject* parent = nullptr);
    ~ComputerDemo() override;

    // Makes a fresh game with the player's settings (the block colour among them), and its
    // view (a child of `host`), and lets the computer play it from the next turn of the
    // event loop. The view is there until Stop; `finished` says when the game ended by itself.
    CZaptile3View& Play(NextMove next, const CGameSettings& settings, QWidget* host);
    // Ends the game at once and lets go of the view and the game.
    void Stop();
    // A block colour the player confirmed meanwhile: the computer's game takes it, painted at
    // once, as the player's does.
    void TakeColor(win::COLORREF color);
    // Sound switched on or off, or other sounds chosen, meanwhile: the computer's game sounds
    // as the player's game will.
    void TakeSound(const CGameSettings& player);
    // The pace of the computer's moves from the next one on, for this game and the games it
    // plays after it.
    void SetPace(DemoPace pace);
    DemoPace Pace() const { return m_pace; }

    // Plays the computer's next move, starting its game first if it has not started yet, and
    // sets the timer for the move after it. The timer calls it; a test may instead, at a
    // pace of its own.
    void Step();
    // How long the timer waits between two moves now, in milliseconds.
    int StepInterval() const;

    bool Watching() const { return m_game.IsOpen(); }
    // The computer's game has ended by itself.
    bool Finished() const { return m_finished; }
    CZaptile3View* View() const { return m_game.View(); }

signals:
    // The game ended by itself; the view shows how.
    void finished();

private:
    WatchedGame m_game;
    NextMove m_next;
    QTimer m_begin;
    QTimer m_moves;
    DemoPace m_pace = DemoPace::Normal;
    bool m_started = false;
    bool m_finished = false;
    // Told of a game that ended: the end of the game it was armed for, and no later one.
    std::uint64_t m_generation = 0;
};

} // namespace window
