#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "replay/EventStream.h"
#include "replay/GameScript.h"
#include "window/WatchedGame.h"

class CZaptile3View;
class QElapsedTimer;
class QWidget;

namespace window {

// Plays a stored game on a view of its own, beside the player's, at the pace it was played:
// the events that led up to the game at once, then each tick after the interval the game's
// timer had, the keys and commands between ticks as they came. The view takes neither keys
// nor its own timer.
//
// The events are read as they are played, and the play is cut into slices of a few
// milliseconds, one a turn of the event loop (a key pressed a million times over many), so
// that the window answers (Escape, Stop) whatever the stored game holds.
class GameWatcher final : public QObject {
    Q_OBJECT

public:
    // The watched game sounds on `sounds` (not owned); none, no sound.
    explicit GameWatcher(platform::SoundPlayer* sounds = nullptr, QObject* parent = nullptr);
    ~GameWatcher() override;

    // Makes a fresh game and its view (a child of `host`) and starts playing the events the
    // stream gives, from the next turn of the event loop; `firstEvent` is where the game
    // itself begins among them. The view is there until Stop.
    CZaptile3View& Play(
        std::unique_ptr<replay::EventStream> source, std::size_t firstEvent, QWidget* host);
    CZaptile3View& Play(
        std::vector<replay::GameEvent> events, std::size_t firstEvent, QWidget* host);
    // Ends the watching at once and lets go of the view, the game and the stream.
    void Stop();

    bool Watching() const { return m_game.IsOpen(); }
    // The last event has been played, or the script stopped at a line that is wrong.
    bool Finished() const { return m_finished; }
    CZaptile3View* View() const { return m_game.View(); }

signals:
    // The events before the game have been played; the game itself begins at the next turn
    // of the event loop.
    void caughtUp();
    // The last event has been played; the view shows how the game ended.
    void finished();
    // The script has a line that is wrong, or could not be read further: the watching goes
    // no further, and the view shows the game as far as it was played. The message says so
    // in the player's words.
    void failed(const QString& message);

private:
    void Advance();
    // Plays some of the current event; false when it is time to give the event loop a turn.
    bool PlaySome(bool catchingUp, const QElapsedTimer& slice);
    void End();

    WatchedGame m_game;
    std::unique_ptr<replay::EventStream> m_source;
    std::optional<replay::GameEvent> m_event; // being played
    std::size_t m_index = 0;                  // of m_event among the events
    std::size_t m_read = 0;                   // events taken from the stream
    std::size_t m_first = 0;
    std::uint32_t m_done = 0; // times m_event has been played
    bool m_caughtUp = false;
    bool m_tickDue = false; // the wait before the next tick is over
    bool m_finished = false;
    QTimer m_pace;
};

} // namespace window
