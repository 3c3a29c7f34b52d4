#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

#include "replay/GameScript.h"

class CZaptile3Doc;
class CZaptile3View;
class QWidget;

// Plays a stored game on a view of its own, at the pace it was played: the events that led
// up to the game at once, then each tick after the interval the game's timer had, the keys
// and commands between ticks as they came. The view takes neither keys nor its own timer.
class GameWatcher final : public QObject {
    Q_OBJECT

public:
    explicit GameWatcher(QObject* parent = nullptr);
    ~GameWatcher() override;

    // Makes a fresh game and its view (a child of `host`) and starts playing. The view is
    // there until Stop.
    CZaptile3View& Play(
        std::vector<replay::GameEvent> events, std::size_t firstEvent, QWidget* host);
    void Stop();

    bool Watching() const { return m_view != nullptr; }
    bool Finished() const { return m_next >= m_events.size(); }
    CZaptile3View* View() const { return m_view.data(); }

signals:
    // The last event has been played; the view shows how the game ended.
    void finished();

private:
    void Advance();

    std::unique_ptr<CZaptile3Doc> m_document;
    QPointer<CZaptile3View> m_view;
    std::vector<replay::GameEvent> m_events;
    std::size_t m_first = 0;
    std::size_t m_next = 0;
    std::uint32_t m_ticksDone = 0; // of the tick event at m_next
    bool m_tickDue = false;        // the wait before the next tick is over
    QTimer m_pace;
};
