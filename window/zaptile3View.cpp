#include "window/zaptile3View.h"

#include <QDir>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QWindow>

#include <array>
#include <utility>

#include "dialogs/KeySet.h"
#include "dialogs/SpeedSet.h"
#include "engine/GameRules.h"
#include "platform/Timers.h"
#include "platform/Translate.h"
#include "platform/qt/ColorDialog.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/DataFolder.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/Launcher.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/StringTable.h"
#include "res/Texts.h"
#include "window/zaptile3Doc.h"

namespace {

using engine::GameEvent;
namespace rules = engine::rules;

constexpr std::array<CommandEntry<CZaptile3View>, 10> kMessageMap{{
    {ID_GAME_START, &CZaptile3View::OnGameStart},
    {ID_GAME_STOP, &CZaptile3View::OnGameStop},
    {ID_GAME_PAUSE, &CZaptile3View::OnGamePause},
    {ID_SET_SPEED, &CZaptile3View::OnSetSpeed},
    {ID_SET_KEYS, &CZaptile3View::OnSetKeys},
    {ID_SET_COLOR, &CZaptile3View::OnSetColor},
    {ID_HELP_DEVNOTES, &CZaptile3View::OnHelpDevNotes},
    {ID_HELP_USAGE, &CZaptile3View::OnHelpUsage},
    {ID_SET_SOUND, &CZaptile3View::OnSetSound},
    {ID_GAME_HINT, &CZaptile3View::OnGameHint},
}};

} // namespace

std::optional<win::COLORREF> ChooseColorDialog(win::COLORREF initial, QWidget* parent)
{
    platform::CColorDialog dialog(initial, 0, parent);
    dialog.setWindowTitle(platform::ToQString(platform::Tr(res::text::kColorDialogTitle)));
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.GetColor();
}

CZaptile3View::CZaptile3View(CZaptile3Doc& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    // The game keys must always reach the view.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Screen readers get the board's state as text through an accessible of its own.
    [[maybe_unused]] static const bool accessibleBoard = (window::BoardAccessible::Install(), true);
    m_status = window::BoardStatus::After({}, document.m_game, engine::Outcome{});
    // Told before the game-over listener, whose name dialog waits for the player: the
    // board must say the game has ended while the dialog is up.
    document.m_session.AddOutcomeListener([view = QPointer(this)](const engine::Outcome& outcome) {
        if (view) {
            view->Notice(outcome);
        }
    });
}

QSize CZaptile3View::sizeHint() const
{
    return platform::ScaledRect(QRect(QPoint(0, 0), platform::WindowSurface::kMinimumSize), m_zoom)
        .size();
}

void CZaptile3View::SetZoom(double zoom)
{
    if (zoom <= 0 || zoom == m_zoom) {
        return;
    }
    // The surface is made to cover the view at the next resize or drawing context, not now:
    // the view at its old size would make it grow for good.
    m_zoom = zoom;
    updateGeometry();
    update();
}

bool CZaptile3View::OnCmdMsg(win::UINT id)
{
    return DispatchCommand<CZaptile3View>(*this, kMessageMap, id);
}

platform::ClientDC CZaptile3View::GetDC()
{
    EnsureSurface();
    return platform::ClientDC(*this, m_surface, m_zoom);
}

void CZaptile3View::OnDraw(CDC& dc)
{
    // The preview box is not painted: it shows the next piece again when one is dealt.
    GetDocument()->m_session.Draw(dc);
}

void CZaptile3View::SetEventLog(engine::GameSession::EventLog log)
{
    GetDocument()->m_session.SetEventLog(std::move(log));
}

void CZaptile3View::Handle(const GameEvent& event)
{
    auto dc = GetDC();
    Dispatch(event, dc);
}

void CZaptile3View::Dispatch(const GameEvent& event, CDC& dc)
{
    const engine::Reaction reaction = GetDocument()->m_session.Handle(event, dc);
    if (reaction.armTimer) {
        SetTimer(rules::kGravityTimer, *reaction.armTimer);
    }
    if (const QRegion changed = m_hint.Follow(GetDocument()->m_game); !changed.isEmpty()) {
        update(window::ZoomedRegion(changed, m_zoom));
    }
}

void CZaptile3View::Notice(const engine::Outcome& outcome)
{
    const window::BoardStatus before = std::exchange(
        m_status, window::BoardStatus::After(m_status, GetDocument()->m_game, outcome));
    if (m_status != before) {
        window::AnnounceBoardChange(*this, before, m_status);
    }
}

void CZaptile3View::OnKeyDown(win::UINT nChar, win::UINT /*nRepCnt*/, win::UINT /*nFlags*/)
{
    // A binding keeps the low 8 bits of a code, and so does the event.
    Handle(
        GameEvent{GameEvent::Kind::Key, {nChar & static_cast<win::UINT>(rules::kLargestKeyCode)}});
}

void CZaptile3View::OnTimer(win::UINT /*nIDEvent*/) { Handle(GameEvent{GameEvent::Kind::Tick}); }

void CZaptile3View::OnGameStart() { Handle(GameEvent{GameEvent::Kind::Start}); }

void CZaptile3View::OnGameStop() { Handle(GameEvent{GameEvent::Kind::Stop}); }

void CZaptile3View::OnGamePause() { Handle(GameEvent{GameEvent::Kind::Pause}); }

void CZaptile3View::OnGameHint()
{
    // Recorded like any event, so that a game's script tells it was played with the hint.
    m_hint.SetOn(!m_hint.On());
    Handle(GameEvent{GameEvent::Kind::Hint, {m_hint.On() ? 1u : 0u}});
}

void CZaptile3View::OnSetSpeed()
{
    // The dialog runs its own event loop: ticks keep coming and paint through contexts of
    // their own while this one waits.
    auto dc = GetDC();
    CSpeedSet dialog(this);
    if (dialog.DoModal() == IDOK) {
        Dispatch(
            GameEvent{GameEvent::Kind::Speed, {static_cast<std::uint32_t>(dialog.m_nNewSpeed)}},
            dc);
    }
}

void CZaptile3View::OnSetKeys()
{
    CKeySet dialog(this);
    if (dialog.DoModal() == IDOK) {
        Handle(GameEvent{GameEvent::Kind::Keys,
            {static_cast<std::uint32_t>(dialog.m_nDown), static_cast<std::uint32_t>(dialog.m_nLeft),
                static_cast<std::uint32_t>(dialog.m_nRight),
                static_cast<std::uint32_t>(dialog.m_nRotate)}});
    }
}

void CZaptile3View::OnSetColor()
{
    const CGameBoard& game = GetDocument()->m_game;
    auto dc = GetDC();
    const std::optional<win::COLORREF> chosen
        = m_chooseColor ? m_chooseColor(game.m_settings.m_crBlock, this) : std::nullopt;
    // A cancelled dialog still repaints the board, which a replay sees as a paint.
    Dispatch(chosen ? GameEvent{GameEvent::Kind::Color, {*chosen & rules::kLargestColor}}
                    : GameEvent{GameEvent::Kind::Paint},
        dc);
}

void CZaptile3View::OnSetSound()
{
    const CGameSettings& settings = GetDocument()->m_game.m_settings;
    CSoundSet dialog(settings.m_bSound, settings.m_strOperWav, settings.m_strAddWav,
        settings.m_strPassWav, settings.m_strOverWav, this);
    dialog.SetFileChooser(m_chooseFile);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    Handle(GameEvent{GameEvent::Kind::Sound, {dialog.m_bMute == 0 ? 1u : 0u}});
    GetDocument()->m_session.SetSoundFiles(
        dialog.m_strOper, dialog.m_strAdd, dialog.m_strPass, dialog.m_strOver);
}

ColorChooser CZaptile3View::SetColorChooser(ColorChooser chooser)
{
    return std::exchange(m_chooseColor, std::move(chooser));
}

dialogs::FileOpenChooser CZaptile3View::SetFileChooser(dialogs::FileOpenChooser chooser)
{
    return std::exchange(m_chooseFile, std::move(chooser));
}

// The game goes on while the document is open, and while a message says it cannot be.
// A help document is looked up in the current folder first, as the game always did, then in
// the data folder, so that an installed game finds its own copy wherever it is started. If
// it is found nowhere or nothing can open it, a message says so; the game goes on.
void CZaptile3View::OpenHelpDocument(const QString& name)
{
    const QString path
        = platform::FindDocument(name, {QDir::currentPath(), platform::DataFolder()});
    if (path.isEmpty()) {
        platform::ShowMessageBox(this,
            platform::ToQString(res::LoadString(IDS_HELP_NOT_FOUND)).arg(name),
            platform::MB_ICONEXCLAMATION);
        return;
    }
    const auto cannotOpen = [this, name] {
        platform::ShowMessageBox(this,
            platform::ToQString(res::LoadString(IDS_HELP_CANNOT_OPEN)).arg(name),
            platform::MB_ICONEXCLAMATION);
    };
    // The opener may also fail after it started (xdg-open with nothing that opens text).
    if (!platform::OpenTextDocument(path, this, cannotOpen)) {
        cannotOpen();
    }
}

void CZaptile3View::OnHelpDevNotes() { OpenHelpDocument(QStringLiteral("dep.txt")); }

// The user guide is written in each language the game speaks: its catalogue names the one
// to open.
void CZaptile3View::OnHelpUsage()
{
    OpenHelpDocument(platform::ToQString(platform::Tr(ZT_TEXT("zaptile3", "ReadMe.txt"))));
}

void CZaptile3View::SetTimer(win::UINT /*nIDEvent*/, win::UINT nElapse)
{
    // There is one timer, so arming it again only changes its interval.
    m_timerInterval = platform::TimerInterval(nElapse);
    m_timer.start(m_timerInterval, Qt::PreciseTimer, this);
}

void CZaptile3View::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId()) {
        if (m_driver != Driver::Script) {
            OnTimer(rules::kGravityTimer);
        }
        return;
    }
    QWidget::timerEvent(event);
}

void CZaptile3View::keyPressEvent(QKeyEvent* event)
{
    // Every press, an automatic repeat included, is one key message.
    if (m_driver == Driver::Player) {
        OnKeyDown(static_cast<win::UINT>(platform::VirtualKeyFromEvent(*event)), 1, 0);
    }
    QWidget::keyPressEvent(event);
}

bool CZaptile3View::focusNextPrevChild(bool /*next*/)
{
    // Tab is a key like any other here: it may be bound to a move.
    return false;
}

void CZaptile3View::EnsureSurface()
{
    // The surface covers the view at its zoom: the board keeps its pixels whatever the zoom.
    if (m_surface.Ensure(window::SurfaceRect(rect(), m_zoom).size(), devicePixelRatioF())) {
        // The game hears of it as the window asking to be painted.
        platform::ClientDC dc(*this, m_surface, m_zoom);
        Dispatch(GameEvent{GameEvent::Kind::Paint}, dc);
    }
}

void CZaptile3View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureSurface();
}

void CZaptile3View::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_watchingScreen) {
        if (QWindow* window = this->window()->windowHandle()) {
            // A move to a screen of another pixel ratio needs a surface of that ratio.
            connect(window, &QWindow::screenChanged, this, [this] { EnsureSurface(); });
            m_watchingScreen = true;
        }
    }
    EnsureSurface();
}

void CZaptile3View::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = m_surface.Image();
    const QRect logicalImage(QPoint(0, 0), image.deviceIndependentSize().toSize());
    if (m_zoom == 1.0) {
        for (const QRect& rect : event->region()) {
            const QRect inside = rect & logicalImage;
            painter.drawImage(inside, image,
                QRectF(inside.topLeft() * image.devicePixelRatio(),
                    inside.size() * image.devicePixelRatio()));
        }
    } else {
        // Each surface pixel becomes a block of screen pixels, copied, never blended (the
        // painter's default sampling is the nearest pixel). The whole surface is drawn,
        // clipped to what is asked: a part repainted then samples exactly as the whole.
        painter.setClipRegion(event->region());
        painter.scale(m_zoom, m_zoom);
        painter.drawImage(logicalImage, image);
    }
    if (!m_hint.Cells().empty()) {
        painter.resetTransform();
        painter.setClipRegion(event->region());
        painter.scale(m_zoom, m_zoom);
        m_hint.Paint(painter, GetDocument()->m_game.m_settings.m_crBlock);
    }
}
