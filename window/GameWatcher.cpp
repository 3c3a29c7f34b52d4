#include "window/GameWatcher.h"

#include <QElapsedTimer>

#include <algorithm>

#include "platform/Timers.h"
#include "platform/qt/QtText.h"
#include "res/ScoreTexts.h"
#include "scores/ScoreCheck.h"
#include "window/zaptile3View.h"

namespace window {
namespace {

// How long one turn of the event loop plays at most, in milliseconds.
constexpr qint64 kSlice = 5;
// Presses of a counted key played between two looks at the clock.
constexpr std::uint32_t kPressesAtOnce = 64;

QString Describe(const replay::ParseError& error)
{
    const std::string reason = scores::DescribeScriptError(error);
    if (error.kind == replay::ParseError::Kind::Unreadable) {
        return platform::ToQString(
            scores::Format(res::scores::kWatchScriptUnreadable, reason.c_str()));
    }
    return platform::ToQString(
        scores::Format(res::scores::kWatchScriptWrong, error.line, reason.c_str()));
}

} // namespace

GameWatcher::GameWatcher(platform::SoundPlayer* sounds, QObject* parent)
    : QObject(parent), m_game(sounds)
{
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, &GameWatcher::Advance);
}

GameWatcher::~GameWatcher() { Stop(); }

CZaptile3View& GameWatcher::Play(
    std::unique_ptr<replay::EventStream> source, std::size_t firstEvent, QWidget* host)
{
    Stop();
    m_source = std::move(source);
    m_first = firstEvent;
    // A fresh game, as a fresh program deals it: the script tells it all from the start.
    CZaptile3View& view = m_game.Open(host, CZaptile3View::Driver::Script);
    // Nothing is played before the view can show.
    m_pace.start(0);
    return view;
}

CZaptile3View& GameWatcher::Play(
    std::vector<replay::GameEvent> events, std::size_t firstEvent, QWidget* host)
{
    return Play(std::make_unique<replay::EventList>(std::move(events)), firstEvent, host);
}

void GameWatcher::Stop()
{
    m_pace.stop();
    m_game.Close();
    m_source.reset();
    m_event.reset();
    m_index = m_read = m_first = 0;
    m_done = 0;
    m_caughtUp = m_tickDue = m_finished = false;
}

void GameWatcher::Advance()
{
    if (!Watching() || m_finished) {
        return;
    }
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        if (!m_event) {
            m_event = m_source->Next();
            m_index = m_read++;
            m_done = 0;
            if (!m_event) {
                End();
                return;
            }
        }
        if (!m_caughtUp && m_index >= m_first) {
            // What led up to the game is on the view; the game itself from the next turn.
            m_caughtUp = true;
            m_pace.start(0);
            emit caughtUp();
            return;
        }
        if (!PlaySome(!m_caughtUp, slice)) {
            return;
        }
    }
}

bool GameWatcher::PlaySome(bool catchingUp, const QElapsedTimer& slice)
{
    CZaptile3View& view = *m_game.View();
    replay::GameEvent event = *m_event;
    const bool counted = engine::Describe(event.kind).counted;
    if (!catchingUp && event.kind == replay::GameEvent::Kind::Tick) {
        // Each tick of the game comes one interval after what came before it, at the
        // interval the game's own timer runs at by then (a timer never armed would run at
        // the shortest).
        if (!m_tickDue) {
            m_tickDue = true;
            m_pace.start(platform::TimerInterval(static_cast<unsigned>(view.TimerInterval())));
            return false;
        }
        m_tickDue = false;
        event.count = 1;
    } else if (counted) {
        event.count = std::min(event.count - m_done, kPressesAtOnce);
    }
    view.Handle(event);
    m_done += counted ? event.count : m_event->count;
    if (m_done >= m_event->count) {
        m_event.reset();
    }
    if (slice.elapsed() >= kSlice) {
        m_pace.start(0);
        return false;
    }
    return true;
}

void GameWatcher::End()
{
    m_finished = true;
    // Whoever hears this may stop the watching at once: nothing is touched after.
    if (const std::optional<replay::ParseError>& error = m_source->Error()) {
        emit failed(Describe(*error));
    } else {
        emit finished();
    }
}

} // namespace window
