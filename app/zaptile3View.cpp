#include "zaptile3View.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWindow>

#include <array>
#include <utility>

#include "KeyMap.h"
#include "KeySet.h"
#include "Launcher.h"
#include "Resource.h"
#include "SpeedSet.h"
#include "zaptile3Doc.h"

namespace {

constexpr UINT kGravityTimer = 1;
constexpr int kRestartSpeed = 8;
// The platform's shortest timer interval, used when the speed asks for none.
constexpr int kShortestInterval = 10;

constexpr std::array<CommandEntry<CZaptile3View>, 9> kMessageMap{{
    {ID_GAME_START, &CZaptile3View::OnGameStart},
    {ID_GAME_STOP, &CZaptile3View::OnGameStop},
    {ID_GAME_PAUSE, &CZaptile3View::OnGamePause},
    {ID_SET_SPEED, &CZaptile3View::OnSetSpeed},
    {ID_SET_KEYS, &CZaptile3View::OnSetKeys},
    {ID_SET_COLOR, &CZaptile3View::OnSetColor},
    {ID_HELP_DEVNOTES, &CZaptile3View::OnHelpDevNotes},
    {ID_HELP_USAGE, &CZaptile3View::OnHelpUsage},
    {ID_SET_SOUND, &CZaptile3View::OnSetSound},
}};

} // namespace

std::optional<COLORREF> ChooseColorDialog(COLORREF initial, QWidget* parent)
{
    QColorDialog dialog(platform::ToQColor(initial), parent);
    dialog.setWindowTitle(QString::fromUtf8("颜色"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QColor chosen = dialog.selectedColor();
    return RGB(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
        static_cast<std::uint8_t>(chosen.blue()));
}

CZaptile3View::CZaptile3View(CZaptile3Doc& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    // The game keys must always reach the view.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CZaptile3View::sizeHint() const { return platform::WindowSurface::kMinimumSize; }

bool CZaptile3View::OnCmdMsg(UINT id)
{
    return DispatchCommand<CZaptile3View>(*this, kMessageMap, id);
}

platform::ClientDC CZaptile3View::GetDC()
{
    EnsureSurface();
    return platform::ClientDC(*this, m_surface);
}

void CZaptile3View::OnDraw(CDC& dc)
{
    // The preview box is not painted: it shows the next piece again when one is dealt.
    CGameBoard& game = GetDocument()->m_game;
    game.DrawFrame(dc);
    game.DrawStatus(dc, game);
    game.DrawWell(dc);
}

void CZaptile3View::Log(replay::GameEvent::Kind kind, std::array<std::uint32_t, 4> values)
{
    if (m_eventLog) {
        // A surface made for this event is painted, and told, before the event itself.
        if (kind != replay::GameEvent::Kind::Paint) {
            EnsureSurface();
        }
        replay::GameEvent event;
        event.kind = kind;
        event.values = values;
        m_eventLog(event);
    }
}

void CZaptile3View::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    Log(replay::GameEvent::Kind::Key, {nChar & 0xFFu});
    CZaptile3Doc* doc = GetDocument();
    CGameBoard& game = doc->m_game;
    auto dc = GetDC();
    if (game.m_bRunning) {
        const int key = static_cast<int>(nChar);
        const CGameSettings& settings = game.m_settings;
        // Only the first binding that matches acts, even if a key is bound twice.
        bool acted = true;
        if (key == settings.m_nKeyLeft) {
            doc->m_control.MoveLeft(dc, game);
        } else if (key == settings.m_nKeyRight) {
            doc->m_control.MoveRight(dc, game);
        } else if (key == settings.m_nKeyRotate) {
            doc->m_control.Rotate(dc, game);
        } else if (key == settings.m_nKeyDown) {
            doc->m_control.FastDown(dc, game);
        } else {
            acted = false;
        }
        // The key sounds whether or not the piece could move.
        if (acted) {
            engine::RequestSound(settings, settings.m_strOperWav);
        }
    }
}

void CZaptile3View::OnTimer(UINT /*nIDEvent*/)
{
    Log(replay::GameEvent::Kind::Tick);
    CZaptile3Doc* doc = GetDocument();
    auto dc = GetDC();
    if (doc->m_game.m_bRunning) {
        doc->m_control.Step(dc, doc->m_game);
    }
}

void CZaptile3View::OnGameStart()
{
    Log(replay::GameEvent::Kind::Start);
    CGameBoard& game = GetDocument()->m_game;
    auto dc = GetDC();
    if (game.m_bPaused) {
        // Resume the same piece; the timer runs on as it was.
        game.m_bPaused = 0;
        game.m_bRunning = 1;
        game.DrawStatus(dc, game);
        return;
    }
    if (game.m_bRunning) {
        // A restart always begins at speed 8, whatever the start speed.
        game.Reset();
        game.m_nSpeed = kRestartSpeed;
        game.DrawFrame(dc);
        game.DrawWell(dc);
    }
    // From the stopped state the well, score and speed are taken as they are: after a game
    // that ended by itself, those of that game.
    game.m_bRunning = 1;
    game.NextPiece();
    game.PlacePiece(dc, game.m_nRow, game.m_nCol);
    game.DrawStatus(dc, game);
    game.DrawNext(dc);
    SetTimer(kGravityTimer, static_cast<UINT>((20 - game.m_nSpeed) * 40));
}

void CZaptile3View::OnGameStop()
{
    Log(replay::GameEvent::Kind::Stop);
    CGameBoard& game = GetDocument()->m_game;
    auto dc = GetDC();
    game.m_bRunning = 0;
    game.Reset();
    game.DrawFrame(dc);
    game.DrawStatus(dc, game);
    game.DrawWell(dc);
    // The timer keeps ticking, to no effect.
}

void CZaptile3View::OnGamePause()
{
    Log(replay::GameEvent::Kind::Pause);
    CGameBoard& game = GetDocument()->m_game;
    auto dc = GetDC();
    if (game.m_bRunning) {
        game.m_bRunning = 0;
        game.m_bPaused = 1;
    } else if (game.m_bPaused) {
        game.m_bPaused = 0;
        game.m_bRunning = 1;
    }
    game.DrawStatus(dc, game);
}

void CZaptile3View::OnSetSpeed()
{
    // The dialog runs its own event loop: ticks keep coming and paint through contexts of
    // their own while this one waits.
    auto dc = GetDC();
    CSpeedSet dialog(this);
    if (dialog.DoModal() == IDOK) {
        ApplySpeed(dc, dialog.m_nNewSpeed);
    }
}

void CZaptile3View::ApplySpeed(CDC& dc, int speed)
{
    Log(replay::GameEvent::Kind::Speed, {static_cast<std::uint32_t>(speed)});
    // A new start speed ends the game in progress. The timer goes on at its old interval,
    // to no effect, until the next Start arms it from the new speed.
    CGameBoard& game = GetDocument()->m_game;
    game.Reset();
    game.m_nSpeed = speed;
    game.m_settings.m_nStartSpeed = speed;
    game.DrawFrame(dc);
    game.DrawStatus(dc, game);
    game.DrawWell(dc);
}

void CZaptile3View::OnSetKeys()
{
    CKeySet dialog(this);
    if (dialog.DoModal() == IDOK) {
        ApplyKeys(dialog.m_nDown, dialog.m_nLeft, dialog.m_nRight, dialog.m_nRotate);
    }
}

void CZaptile3View::ApplyKeys(int down, int left, int right, int rotate)
{
    Log(replay::GameEvent::Kind::Keys,
        {static_cast<std::uint32_t>(down), static_cast<std::uint32_t>(left),
            static_cast<std::uint32_t>(right), static_cast<std::uint32_t>(rotate)});
    // A field left empty keeps its action's key.
    CGameSettings& settings = GetDocument()->m_game.m_settings;
    const std::array<std::pair<int, int*>, 4> bindings{{
        {down, &settings.m_nKeyDown},
        {left, &settings.m_nKeyLeft},
        {right, &settings.m_nKeyRight},
        {rotate, &settings.m_nKeyRotate},
    }};
    for (const auto& [chosen, binding] : bindings) {
        if (chosen != 0) {
            *binding = chosen;
        }
    }
}

void CZaptile3View::OnSetColor()
{
    CGameBoard& game = GetDocument()->m_game;
    auto dc = GetDC();
    ApplyColor(dc, m_chooseColor ? m_chooseColor(game.m_settings.m_crBlock, this) : std::nullopt);
}

void CZaptile3View::ApplyColor(CDC& dc, std::optional<COLORREF> chosen)
{
    // A cancelled dialog still repaints the board, which a replay sees as a paint.
    if (chosen) {
        Log(replay::GameEvent::Kind::Color, {*chosen & 0xFFFFFFu});
    } else {
        Log(replay::GameEvent::Kind::Paint);
    }
    CGameBoard& game = GetDocument()->m_game;
    if (chosen) {
        game.m_settings.m_crBlock = *chosen;
        game.m_brBlock.DeleteObject();
        game.m_brBlock.CreateSolidBrush(game.m_settings.m_crBlock);
    }
    // Cancelled or not, the board is painted again: the falling piece too, in the block
    // colour now in force.
    game.DrawFrame(dc);
    game.DrawStatus(dc, game);
    game.DrawWell(dc);
}

void CZaptile3View::OnSetSound()
{
    CGameSettings& settings = GetDocument()->m_game.m_settings;
    CSoundSet dialog(settings.m_bSound, settings.m_strOperWav, settings.m_strAddWav,
        settings.m_strPassWav, settings.m_strOverWav, this);
    dialog.SetFileChooser(m_chooseFile);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    ApplySoundSwitch(dialog.m_bMute == 0 ? 1 : 0);
    settings.m_strOperWav = dialog.m_strOper;
    settings.m_strAddWav = dialog.m_strAdd;
    settings.m_strPassWav = dialog.m_strPass;
    settings.m_strOverWav = dialog.m_strOver;
}

void CZaptile3View::ApplySoundSwitch(int on)
{
    Log(replay::GameEvent::Kind::Sound, {on != 0 ? 1u : 0u});
    GetDocument()->m_game.m_settings.m_bSound = on != 0 ? 1 : 0;
}

void CZaptile3View::Repaint()
{
    auto dc = GetDC();
    Log(replay::GameEvent::Kind::Paint);
    OnDraw(dc);
}

ColorChooser CZaptile3View::SetColorChooser(ColorChooser chooser)
{
    return std::exchange(m_chooseColor, std::move(chooser));
}

FileOpenChooser CZaptile3View::SetFileChooser(FileOpenChooser chooser)
{
    return std::exchange(m_chooseFile, std::move(chooser));
}

void CZaptile3View::OnHelpDevNotes() { platform::StartTextEditor(QStringLiteral("dep.txt")); }

void CZaptile3View::OnHelpUsage() { platform::StartTextEditor(QStringLiteral("ReadMe.txt")); }

void CZaptile3View::SetTimer(UINT /*nIDEvent*/, UINT nElapse)
{
    // There is one timer, so arming it again only changes its interval.
    m_timerInterval = nElapse == 0 ? kShortestInterval : static_cast<int>(nElapse);
    m_timer.start(m_timerInterval, Qt::PreciseTimer, this);
}

void CZaptile3View::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId()) {
        OnTimer(kGravityTimer);
        return;
    }
    QWidget::timerEvent(event);
}

void CZaptile3View::keyPressEvent(QKeyEvent* event)
{
    // Every press, an automatic repeat included, is one key message.
    OnKeyDown(static_cast<UINT>(platform::VirtualKeyFromEvent(*event)), 1, 0);
    QWidget::keyPressEvent(event);
}

bool CZaptile3View::focusNextPrevChild(bool /*next*/)
{
    // Tab is a key like any other here: it may be bound to a move.
    return false;
}

void CZaptile3View::EnsureSurface()
{
    if (m_surface.Ensure(size(), devicePixelRatioF())) {
        platform::ClientDC dc(*this, m_surface);
        Log(replay::GameEvent::Kind::Paint);
        OnDraw(dc);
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
    for (const QRect& rect : event->region()) {
        const QRect inside = rect & logicalImage;
        painter.drawImage(inside, image,
            QRectF(inside.topLeft() * image.devicePixelRatio(),
                inside.size() * image.devicePixelRatio()));
    }
}
