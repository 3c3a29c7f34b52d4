#pragma once

#include <QBasicTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "dialogs/SoundSet.h"
#include "engine/GameEvent.h"
#include "engine/GameSession.h"
#include "platform/CmdTarget.h"
#include "platform/qt/ClientDC.h"
#include "window/BoardAccessible.h"
#include "window/HintOutline.h"
#include "window/Zoom.h"

class CZaptile3Doc;

// Shows a colour dialog over parent that opens on initial; the colour chosen, or nothing
// when the player cancels.
using ColorChooser
    = std::function<std::optional<win::COLORREF>(win::COLORREF initial, QWidget* parent)>;

// The platform's colour dialog.
std::optional<win::COLORREF> ChooseColorDialog(win::COLORREF initial, QWidget* parent);

// The game's window: it turns key presses, ticks of the gravity timer, the game commands and
// the settings confirmed into events for the document's game session, each with a drawing
// context of its own that is released before the handler returns, and arms its timer when
// the game asks. The engine paints every change at once; the view paints the whole board
// only when the window asks for it.
class CZaptile3View final : public QWidget, public CCmdTarget {
    Q_OBJECT

public:
    CZaptile3View(CZaptile3Doc& document, QWidget* parent = nullptr);

    CZaptile3Doc* GetDocument() const { return &m_document; }

    void OnDraw(CDC& dc);
    void OnKeyDown(win::UINT nChar, win::UINT nRepCnt, win::UINT nFlags);
    void OnTimer(win::UINT nIDEvent);
    void OnGameStart();
    void OnGameStop();
    void OnGamePause();
    void OnSetSpeed();
    void OnSetKeys();
    void OnSetColor();
    void OnSetSound();
    void OnGameHint();
    void OnHelpDevNotes();
    void OnHelpUsage();

    bool OnCmdMsg(win::UINT id) override;

    // Hands one event to the game with a drawing context on the view, and arms the timer
    // again when the game asks for it. Every handler above ends here.
    void Handle(const engine::GameEvent& event);

    // Told of every event the view handles, as it handles it (keys, ticks, commands, the
    // settings confirmed, paints), so that a game can be recorded.
    void SetEventLog(engine::GameSession::EventLog log);

    // Who moves the game on this view: the player (the keyboard, and the view's own gravity
    // timer), a script being watched (its events come from the one who plays it, so neither
    // the timer nor the keyboard moves anything), or the computer (the view's timer keeps
    // the game's gravity; the keyboard moves nothing).
    enum class Driver { Player, Script, Computer };
    void SetDriver(Driver driver) { m_driver = driver; }
    Driver GetDriver() const { return m_driver; }

    // The one gravity timer: arming it again replaces its interval; 0 runs it as fast as
    // the platform allows. It is never killed.
    void SetTimer(win::UINT nIDEvent, win::UINT nElapse);
    // The interval the timer runs at, in milliseconds; 0 while it was never armed.
    int TimerInterval() const { return m_timerInterval; }

    // Replace the colour dialog of the colour command and the file dialog of the sound
    // dialog's browse buttons; each returns the one it replaces.
    ColorChooser SetColorChooser(ColorChooser chooser);
    dialogs::FileOpenChooser SetFileChooser(dialogs::FileOpenChooser chooser);

    // The hint over the player's game: whether it is on, and what it outlines.
    const window::HintOutline& Hint() const { return m_hint; }

    // What a screen reader is told of the board, as of the last outcome of its game.
    const window::BoardStatus& AccessibleStatus() const { return m_status; }

    // What the game painted, at the screen's pixel ratio; the hint is drawn over it only on
    // the screen.
    const QImage& Surface() const { return m_surface.Image(); }

    QSize sizeHint() const override;

    // How many screen pixels a pixel of the surface takes each way (1: as painted). Display
    // only: the surface, and so every picture of the game, stays as the game paints it. The
    // caller then sizes the view for it.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);

    // A drawing context on the view, released (and what it changed shown) at the end of
    // the caller's scope.
    platform::ClientDC GetDC();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OpenHelpDocument(const QString& name);
    // Makes the surface fit the window; a new surface is painted whole at once.
    void EnsureSurface();
    void Dispatch(const engine::GameEvent& event, CDC& dc);
    // Keeps the accessible status, telling screen readers what changed.
    void Notice(const engine::Outcome& outcome);

    CZaptile3Doc& m_document;
    platform::WindowSurface m_surface;
    QBasicTimer m_timer;
    int m_timerInterval = 0;
    bool m_watchingScreen = false;
    ColorChooser m_chooseColor = &ChooseColorDialog;
    dialogs::FileOpenChooser m_chooseFile = &dialogs::ChooseFileToOpen;
    Driver m_driver = Driver::Player;
    window::BoardStatus m_status;
    window::HintOutline m_hint;
    double m_zoom = 1.0;
};
