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

// The computer player at the controls, one for each game, the view's own timer keeping the
// game's gravity.
NextMove ComputerPilot();

// The computer plays a game of its own on a view of its own, beside the player's: a fresh
// game with the player's settings, that it starts and plays as a person would. Its moves
// come one at a time, spaced so that a person can follow them, and the view's own timer
// keeps the game's gravity at the game's own interval. The view takes no keys.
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

    bool Watching() const { return m_game.IsOpen(); }
    // The computer's game has ended by itself.
    bool Finished() const { return m_finished; }
    CZaptile3View* View() const { return m_game.View(); }

signals:
    // The game ended by itself; the view shows how.
    void finished();

private:
    void Begin();
    // Plays the computer's next move, if it has one, and says when to ask again.
    void Move();
    WatchedGame m_game;
    NextMove m_next;
    QTimer m_begin;
    QTimer m_moves;
    bool m_finished = false;
    // Told of a game that ended: the end of the game it was armed for, and no later one.
    std::uint64_t m_generation = 0;
};

} // namespace window
