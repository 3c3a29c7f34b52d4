#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <vector>

#include "platform/CmdTarget.h"
#include "platform/qt/LockKeys.h"
#include "replay/EventStream.h"
#include "replay/GameScript.h"
#include "window/ComputerDemo.h"
#include "window/PadKeys.h"

class QLabel;
class QMenu;
class QShortcut;
class QStackedWidget;
class QToolBar;
class CZaptile3Doc;
class CZaptile3View;

namespace window {
class ComputerDemo;
class GameWatcher;
} // namespace window

// The main window: menu bar, accelerators, the toolbar in its movable band, the game view
// and the status bar with its prompts and lock-key panes. It holds no game logic: every
// command goes view, document, frame, application, and the first that knows it acts.
class CMainFrame final : public QMainWindow, public CCmdTarget {
    Q_OBJECT

public:
    // The outer size of the window, frame and caption included.
    static constexpr QSize kOuterSize{470, 660};

    // What is watched sounds on the document's player.
    CMainFrame(CZaptile3Doc& document, CCmdTarget& application);
    // What is watched (a stored game, the computer's game) sounds on `watchedSounds` (not
    // owned; none, no sound), apart from the player's game.
    CMainFrame(
        CZaptile3Doc& document, CCmdTarget& application, platform::SoundPlayer* watchedSounds);

    CZaptile3View& View() const { return *m_view; }
    QToolBar& ToolBar() const { return *m_toolBar; }
    // The action that issues a command from the menu, the accelerators and the toolbar.
    QAction* Action(win::UINT id) const;

    void RouteCommand(win::UINT id);
    bool OnCmdMsg(win::UINT id) override;
    void OnViewToolbar();
    void OnViewStatusBar();
    // The pace of the computer's game, from 游戏 → 演示速度 while it plays.
    void OnDemoPaceSlow();
    void OnDemoPaceNormal();
    void OnDemoPaceFast();

    // 查看 → 缩放: the board and the whole client area at 100 %, 150 %, 200 %, or as large as
    // the screen's free area holds the window. The bars keep their size; the window grows
    // or shrinks by what the view does. The choice holds for the run.
    void OnViewZoom100();
    void OnViewZoom150();
    void OnViewZoom200();
    void OnViewZoomFit();
    double Zoom() const { return m_zoom; }

    // Caption: the document's title, " - " and the program's title.
    void UpdateTitle();

    // Shows a stored game in place of the game being played, which waits, paused, at its
    // own pace, until Stop or Escape; meanwhile the game keys, Start, Pause and Speed do
    // nothing here and the status bar says `playing`, then `done` once the game has been
    // played to its end. Its events are read as they are played: a line found wrong is told
    // in a box, and the watching ends there.
    void Watch(std::unique_ptr<replay::EventStream> events, std::size_t firstEvent,
        const QString& playing, const QString& done);
    void Watch(std::vector<replay::GameEvent> events, std::size_t firstEvent,
        const QString& playing, const QString& done);
    // Shows a game the computer plays in place of the game being played, which waits,
    // paused, with the player's settings and block colour, until Stop, Escape or Start
    // (which then acts on the player's game); meanwhile the game keys, Pause and Speed do
    // nothing here and the status bar says so. The computer's game is its own: nothing of
    // it reaches the best scores.
    void WatchComputer(window::NextMove next = window::ComputerPilot());
    void StopWatching();
    bool Watching() const;
    // The view the stored game, or the computer's, is played on, while one is.
    CZaptile3View* WatchView() const;
    // The computer's game, whether it plays or not.
    const window::ComputerDemo& Demo() const { return *m_demo; }

    // Says `note` in the status bar's message pane in place of the idle text, until the next
    // Start: prompts and watched games show over it and give it back.
    void ShowNote(const QString& note);

    // Plays the game with gamepads too, found in `places` (see PadKeys).
    void ListenToPads(window::PadPlaces places);
    const window::PadKeys* Pads() const { return m_pads; }

    // The text of the status bar's message pane and of the three lock panes.
    QString MessageText() const;
    QString IndicatorText(int pane) const;

    // The bars have no menu of their own: the 查看 menu shows and hides them.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateActions();
    void CreateMenuBar();
    // 演示速度 and its three paces, in `menu`, on only while the computer plays.
    void AddDemoPaceMenu(QMenu& menu);
    void SetDemoPace(window::DemoPace pace);
    // 缩放 and its choices, in `menu`.
    void AddZoomMenu(QMenu& menu);
    // Shows every view at `zoom` and sizes the window to match; `choice` is the item checked.
    void SetZoom(double zoom, win::UINT choice);
    // The largest zoom at which the whole window fits its screen's free area.
    double ZoomThatFits() const;
    // A window larger than its screen (a desktop scale factor) opens at the zoom that fits.
    void FitOnTheScreen();
    void CreateToolBar();
    void CreateStatusBar();
    void ShowPrompt(win::UINT id);
    void ShowIdle();
    void UpdateViewChecks();
    void ShowLockState(const platform::LockState& state);
    void FitOuterSize();
    void ReturnKeysToView();
    // Start, Pause and Speed on or off; Start may differ from the other two.
    void EnableGameCommands(bool enable, bool start);
    // The player's game waits, paused, behind what is about to be watched.
    void PauseTheGameBehind();
    // Lets go of what is watched, if anything, leaving the window to what comes next.
    void DropWatched();
    // Puts a watched game's view in place of the player's, with the status bar's text.
    void ShowWatched(CZaptile3View& view, const QString& playing);

    CZaptile3Doc& m_document;
    CCmdTarget& m_application;
    CZaptile3View* m_view = nullptr;
    QStackedWidget* m_views = nullptr;
    window::GameWatcher* m_watcher = nullptr;
    window::ComputerDemo* m_demo = nullptr;
    QMenu* m_demoPace = nullptr;
    window::PadKeys* m_pads = nullptr;
    QShortcut* m_endWatching = nullptr;
    QString m_watchText; // the status bar's idle text while watching
    QString m_note;      // the status bar's idle text until the next Start, if any
    QToolBar* m_toolBar = nullptr;
    QLabel* m_message = nullptr;
    std::array<QLabel*, 3> m_indicators{};
    std::map<win::UINT, QAction*> m_actions;
    platform::LockKeyWatcher* m_lockWatcher = nullptr;
    bool m_outerSizeFitted = false;
    bool m_screenFitted = false;
    double m_zoom = 1.0;
};
