#include "app/GameWatcher.h"

#include <algorithm>

#include "app/zaptile3Doc.h"
#include "app/zaptile3View.h"

namespace {

// What a timer that was never armed would tick at: the platform's shortest interval.
constexpr int kShortestInterval = 10;

} // namespace

GameWatcher::GameWatcher(QObject* parent) : QObject(parent)
{
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, &GameWatcher::Advance);
}

GameWatcher::~GameWatcher() { Stop(); }

CZaptile3View& GameWatcher::Play(
    std::vector<replay::GameEvent> events, std::size_t firstEvent, QWidget* host)
{
    Stop();
    m_events = std::move(events);
    m_first = std::min(firstEvent, m_events.size());
    m_next = 0;
    m_ticksDone = 0;
    m_tickDue = false;
    // A fresh game, as a fresh program deals it: the script tells it all from the start.
    m_document = std::make_unique<CZaptile3Doc>();
    m_view = new CZaptile3View(*m_document, host);
    m_view->SetDrivenByScript(true);
    m_view->resize(host ? host->size() : QSize());
    m_view->GetDC();
    // What led up to the game is played at once; the game itself from the next turn of the
    // event loop, so the view shows before it moves.
    while (m_next < m_first) {
        m_view->Handle(m_events[m_next++]);
    }
    m_pace.start(0);
    return *m_view;
}

void GameWatcher::Stop()
{
    m_pace.stop();
    // The view refers to the game: it goes first.
    delete m_view.data();
    m_document.reset();
    m_events.clear();
    m_next = 0;
}

void GameWatcher::Advance()
{
    if (!m_view) {
        return;
    }
    while (m_next < m_events.size()) {
        const replay::GameEvent& event = m_events[m_next];
        if (event.kind != replay::GameEvent::Kind::Tick) {
            m_view->Handle(event);
            ++m_next;
            continue;
        }
        // Each tick comes one interval after what came before it, at the interval the
        // game's own timer runs at by then.
        if (!m_tickDue) {
            m_tickDue = true;
            const int interval = m_view->TimerInterval();
            m_pace.start(interval > 0 ? interval : kShortestInterval);
            return;
        }
        m_tickDue = false;
        m_view->OnTimer(1);
        if (++m_ticksDone >= event.count) {
            m_ticksDone = 0;
            ++m_next;
        }
    }
    emit finished();
}
