#include "window/GameWatcher.h"

#include <QElapsedTimer>

#include <algorithm>

#include "platform/qt/QtText.h"
#include "res/ScoreTexts.h"
#include "scores/ScoreCheck.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

// What a timer that was never armed would tick at: the platform's shortest interval.
constexpr int kShortestInterval = 10;
// How long one turn of the event loop plays at most, in milliseconds.
constexpr qint64 kSlice = 5;
// Presses of a counted key played between two looks at the clock.
constexpr std::uint32_t kPressesAtOnce = 64;
// The computer's moves come this far apart, in milliseconds, or four to a gravity step when
// the game falls faster than that.
constexpr int kMovePace = 120;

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

GameWatcher::GameWatcher(QObject* parent) : QObject(parent)
{
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, &GameWatcher::Advance);
    m_moves.setSingleShot(true);
    m_moves.setTimerType(Qt::PreciseTimer);
    connect(&m_moves, &QTimer::timeout, this, &GameWatcher::Move);
}

GameWatcher::~GameWatcher() { Stop(); }

CZaptile3View& GameWatcher::Play(
    std::unique_ptr<replay::EventStream> source, std::size_t firstEvent, QWidget* host)
{
    Stop();
    m_source = std::move(source);
    m_first = firstEvent;
    // A fresh game, as a fresh program deals it: the script tells it all from the start.
    m_document = std::make_unique<CZaptile3Doc>();
    m_view = new CZaptile3View(*m_document, host);
    m_view->SetDriver(CZaptile3View::Driver::Script);
    m_view->resize(host ? host->size() : QSize());
    m_view->GetDC();
    // Nothing is played before the view can show.
    m_pace.start(0);
    return *m_view;
}

CZaptile3View& GameWatcher::Play(
    std::vector<replay::GameEvent> events, std::size_t firstEvent, QWidget* host)
{
    return Play(std::make_unique<replay::EventList>(std::move(events)), firstEvent, host);
}

CZaptile3View& GameWatcher::PlayComputer(
    Mover mover, const CGameSettings& settings, const CBrush& block, QWidget* host)
{
    Stop();
    m_mover = std::move(mover);
    // A fresh game, as a fresh program deals it, looking and sounding as the player's does.
    m_document = std::make_unique<CZaptile3Doc>();
    CGameBoard& game = m_document->m_game;
    game.m_settings = settings;
    game.Reset();
    m_document->m_session.Painter().m_brBlock = block;
    const std::uint64_t generation = m_generation;
    m_document->m_session.SetGameOverListener([this, generation](const CGameBoard&) {
        // Not from inside the game's own handling: whoever hears of it may stop the watching.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation && ComputerPlays() && !m_finished) {
                m_finished = true;
                m_moves.stop();
                emit finished();
            }
        });
    });
    m_view = new CZaptile3View(*m_document, host);
    m_view->SetDriver(CZaptile3View::Driver::Computer);
    m_view->resize(host ? host->size() : QSize());
    m_view->GetDC();
    // The game starts once the view can show.
    m_pace.start(0);
    return *m_view;
}

void GameWatcher::Stop()
{
    ++m_generation;
    m_pace.stop();
    m_moves.stop();
    m_mover = nullptr;
    // The view refers to the game: it goes first.
    delete m_view.data();
    m_document.reset();
    m_source.reset();
    m_event.reset();
    m_index = m_read = m_first = 0;
    m_done = 0;
    m_caughtUp = m_tickDue = m_finished = false;
}

void GameWatcher::Advance()
{
    if (!m_view || m_finished) {
        return;
    }
    if (m_mover) {
        m_view->OnGameStart();
        emit caughtUp();
        Move();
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
    replay::GameEvent event = *m_event;
    const bool counted = engine::Describe(event.kind).counted;
    if (!catchingUp && event.kind == replay::GameEvent::Kind::Tick) {
        // Each tick of the game comes one interval after what came before it, at the
        // interval the game's own timer runs at by then.
        if (!m_tickDue) {
            m_tickDue = true;
            const int interval = m_view->TimerInterval();
            m_pace.start(interval > 0 ? interval : kShortestInterval);
            return false;
        }
        m_tickDue = false;
        event.count = 1;
    } else if (counted) {
        event.count = std::min(event.count - m_done, kPressesAtOnce);
    }
    m_view->Handle(event);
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

void GameWatcher::Move()
{
    if (!m_view || m_finished) {
        return;
    }
    const CGameBoard& game = m_document->m_game;
    if (game.m_bRunning) {
        if (const std::optional<engine::Action> action = m_mover(game)) {
            m_view->Handle(engine::ActionEvent(*action));
        }
    }
    if (m_finished || !m_view) {
        return;
    }
    const int interval = m_view->TimerInterval();
    m_moves.start(std::clamp(interval / 4, 1, kMovePace));
}
