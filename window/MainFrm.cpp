#include "window/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QSize>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "platform/Translate.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/QtText.h"
#include "res/MainFrameResources.h"
#include "res/StringTable.h"
#include "res/Texts.h"
#include "window/ComputerDemo.h"
#include "window/GameWatcher.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using platform::ToQString;

constexpr std::array<CommandEntry<CMainFrame>, 9> kMessageMap{{
    {ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar},
    {ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar},
    {ID_DEMO_PACE_SLOW, &CMainFrame::OnDemoPaceSlow},
    {ID_DEMO_PACE_NORMAL, &CMainFrame::OnDemoPaceNormal},
    {ID_DEMO_PACE_FAST, &CMainFrame::OnDemoPaceFast},
    {ID_VIEW_ZOOM_100, &CMainFrame::OnViewZoom100},
    {ID_VIEW_ZOOM_150, &CMainFrame::OnViewZoom150},
    {ID_VIEW_ZOOM_200, &CMainFrame::OnViewZoom200},
    {ID_VIEW_ZOOM_FIT, &CMainFrame::OnViewZoomFit},
}};

// Icon 128 in its own two sizes, and the desktop's larger drawings of the same piece for the
// task switchers and docks that ask for more.
QIcon WindowIcon()
{
    QIcon icon(QStringLiteral(":/res/zaptile3.ico"));
    for (const int size : {48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/res/desktop-icon-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

CMainFrame::CMainFrame(CZaptile3Doc& document, CCmdTarget& application)
    : CMainFrame(document, application, document.Sounds())
{ }

CMainFrame::CMainFrame(
    CZaptile3Doc& document, CCmdTarget& application, platform::SoundPlayer* watchedSounds)
    : m_document(document), m_application(application)
{
    setWindowIcon(WindowIcon());
    resize(kOuterSize);

    // The view first, then the bars, as the window is made. A stored game being watched is
    // shown on a view of its own in the same place.
    m_views = new QStackedWidget(this);
    m_view = new CZaptile3View(m_document, m_views);
    m_views->addWidget(m_view);
    setCentralWidget(m_views);
    m_watcher = new window::GameWatcher(watchedSounds, this);
    m_demo = new window::ComputerDemo(watchedSounds, this);
    m_endWatching = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_endWatching->setContext(Qt::WindowShortcut);
    m_endWatching->setEnabled(false);
    connect(m_endWatching, &QShortcut::activated, this, &CMainFrame::StopWatching);
    CreateActions();
    CreateMenuBar();
    CreateToolBar();
    CreateStatusBar();
    menuBar()->installEventFilter(this);
    setFocusProxy(m_view);
    m_view->setFocus();
    UpdateTitle();
}

void CMainFrame::ShowLockState(const platform::LockState& state)
{
    const std::array<bool, 3> on{state.caps, state.num, state.scroll};
    for (std::size_t pane = 0; pane < m_indicators.size(); ++pane) {
        m_indicators[pane]->setText(
            on[pane] ? ToQString(res::LoadString(res::kIndicators[pane + 1])) : QString());
    }
}

void CMainFrame::ShowPrompt(win::UINT id)
{
    // A command without a string leaves the pane empty while it is highlighted.
    m_message->setText(id == 0 ? QString() : ToQString(res::Prompt(id)));
}

void CMainFrame::ShowIdle()
{
    if (Watching()) {
        m_message->setText(m_watchText);
    } else {
        m_message->setText(
            m_note.isEmpty() ? ToQString(res::LoadString(AFX_IDS_IDLEMESSAGE)) : m_note);
    }
}

void CMainFrame::ShowNote(const QString& note)
{
    m_note = note;
    ShowIdle();
}

void CMainFrame::ListenToPads(window::PadPlaces places)
{
    delete m_pads;
    m_pads = new window::PadKeys(*this, std::move(places));
}

QString CMainFrame::MessageText() const { return m_message->text(); }

QString CMainFrame::IndicatorText(int pane) const
{
    return pane >= 1 && pane <= 3 ? m_indicators[static_cast<std::size_t>(pane - 1)]->text()
                                  : QString();
}

void CMainFrame::UpdateViewChecks()
{
    // A bar counts as shown unless it was hidden, whether the window itself is on screen yet.
    Action(ID_VIEW_TOOLBAR)->setChecked(!m_toolBar->isHidden());
    Action(ID_VIEW_STATUS_BAR)->setChecked(!statusBar()->isHidden());
    Action(ID_GAME_HINT)->setChecked(m_view->Hint().On());
}

void CMainFrame::RouteCommand(win::UINT id)
{
    // Whichever way the command came (menu, accelerator or toolbar), it ends the menu bar's
    // keyboard mode: the game keys belong to the view again.
    ReturnKeysToView();
    if (Watching()) {
        // Stop ends the watching, not the game behind it; that game takes no command.
        switch (id) {
        case ID_GAME_STOP:
            StopWatching();
            return;
        case ID_GAME_START:
            // Start takes the window back from the computer, and starts or resumes the
            // player's game; a stored game is only left with Stop or Escape.
            if (!m_demo->Watching()) {
                return;
            }
            StopWatching();
            break;
        case ID_GAME_PAUSE:
        case ID_SET_SPEED:
            return;
        default:
            break;
        }
    }
    // A note about the last game ends with the next one.
    if (id == ID_GAME_START && !m_note.isEmpty()) {
        ShowNote(QString());
    }
    if (m_view->OnCmdMsg(id) || m_document.OnCmdMsg(id) || OnCmdMsg(id)) {
        // The computer's game looks and sounds as the player's does: a colour or sounds
        // confirmed meanwhile show on the board the window shows, and are heard from it.
        if (id == ID_SET_COLOR && m_demo->Watching()) {
            m_demo->TakeColor(m_document.m_game.m_settings.m_crBlock);
        }
        if (id == ID_SET_SOUND && m_demo->Watching()) {
            m_demo->TakeSound(m_document.m_game.m_settings);
        }
        if (id == ID_GAME_HINT) {
            UpdateViewChecks();
        }
        return;
    }
    m_application.OnCmdMsg(id);
}

void CMainFrame::ReturnKeysToView()
{
    // The menu bar leaves its keyboard mode when it loses the focus with no menu open. The
    // keys go to whichever view is shown: the game's, or the stored game being watched.
    if (QApplication::activePopupWidget() == nullptr) {
        focusProxy()->setFocus(Qt::OtherFocusReason);
    }
}

bool CMainFrame::OnCmdMsg(win::UINT id)
{
    return DispatchCommand<CMainFrame>(*this, kMessageMap, id);
}

void CMainFrame::OnViewToolbar()
{
    m_toolBar->setHidden(!m_toolBar->isHidden());
    UpdateViewChecks();
}

void CMainFrame::OnViewStatusBar()
{
    statusBar()->setHidden(!statusBar()->isHidden());
    UpdateViewChecks();
}

void CMainFrame::UpdateTitle()
{
    // The program's title is the first part of the document template string. While the
    // computer plays, the caption says whose game the window shows.
    const std::string_view templateString = res::LoadString(IDR_MAINFRAME);
    const QString title = ToQString(templateString.substr(0, templateString.find('\n')));
    const QString shown = m_demo->Watching() ? ToQString(platform::Tr(res::text::kComputerGame))
                                             : m_document.GetTitle();
    setWindowTitle(shown + QStringLiteral(" - ") + title);
}

bool CMainFrame::event(QEvent* event)
{
    // The message pane follows the highlighted item itself; Qt's own status tips would clear
    // it whenever a command has no prompt.
    if (event->type() == QEvent::StatusTip) {
        return true;
    }
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Show) {
        FitOnTheScreen();
    }
    return handled;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // After a tap of Alt, or a menu closed with Escape, the menu bar keeps the keys with a
    // title chosen, and claims Escape to leave that mode: Escape would never reach the window.
    // While something is watched, Escape ends the watching first (and, the keys going back
    // to the view, the menu bar's mode with it). An open menu still takes its Escape.
    if (watched == menuBar() && event->type() == QEvent::ShortcutOverride && Watching()
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)
        && QApplication::activePopupWidget() == nullptr) {
        event->ignore();
        return true;
    }
    // Toolbar buttons show their prompt while the pointer rests on them, and no tooltip.
    if (auto* button = qobject_cast<QToolButton*>(watched)) {
        switch (event->type()) {
        case QEvent::Enter:
            ShowPrompt(button->property("command").toUInt());
            break;
        case QEvent::Leave:
            ShowIdle();
            break;
        case QEvent::ToolTip:
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::Watching() const { return m_watcher->Watching() || m_demo->Watching(); }

CZaptile3View* CMainFrame::WatchView() const
{
    return m_demo->Watching() ? m_demo->View() : m_watcher->View();
}

void CMainFrame::Watch(std::vector<replay::GameEvent> events, std::size_t firstEvent,
    const QString& playing, const QString& done)
{
    Watch(std::make_unique<replay::EventList>(std::move(events)), firstEvent, playing, done);
}

void CMainFrame::Watch(std::unique_ptr<replay::EventStream> events, std::size_t firstEvent,
    const QString& playing, const QString& done)
{
    PauseTheGameBehind();
    DropWatched();
    ShowWatched(m_watcher->Play(std::move(events), firstEvent, m_views), playing);
    connect(m_watcher, &window::GameWatcher::finished, this, [this, done] {
        m_watchText = done;
        ShowIdle();
    });
    // The player's own game comes back behind the box that says why.
    connect(m_watcher, &window::GameWatcher::failed, this, [this](const QString& message) {
        StopWatching();
        platform::ShowMessageBox(this, message, platform::MB_ICONEXCLAMATION);
    });
    EnableGameCommands(false, false);
    m_endWatching->setEnabled(true);
    ShowIdle();
    UpdateTitle();
}

void CMainFrame::WatchComputer(window::NextMove next)
{
    PauseTheGameBehind();
    DropWatched();
    ShowWatched(m_demo->Play(std::move(next), m_document.m_game.m_settings, m_views),
        ToQString(platform::Tr(res::text::kComputerPlaying)));
    connect(m_demo, &window::ComputerDemo::finished, this, [this] {
        const CZaptile3View* view = m_demo->View();
        const int score = view ? view->GetDocument()->m_game.m_nScore : 0;
        m_watchText = ToQString(platform::Tr(res::text::kComputerDone)).arg(score);
        ShowIdle();
    });
    // Start stays on: it takes the window back.
    EnableGameCommands(false, true);
    m_endWatching->setEnabled(true);
    ShowIdle();
    UpdateTitle();
}

void CMainFrame::PauseTheGameBehind()
{
    // Behind a game already watched, the player's is paused already, or was not running.
    if (m_document.m_game.m_bRunning && !Watching()) {
        m_view->OnGamePause();
    }
}

void CMainFrame::DropWatched()
{
    m_watcher->disconnect(this);
    m_demo->disconnect(this);
    m_watcher->Stop();
    m_demo->Stop();
}

void CMainFrame::ShowWatched(CZaptile3View& view, const QString& playing)
{
    view.SetZoom(m_zoom);
    m_views->addWidget(&view);
    m_views->setCurrentWidget(&view);
    setFocusProxy(&view);
    view.setFocus();
    m_watchText = playing;
}

void CMainFrame::StopWatching()
{
    if (!Watching()) {
        return;
    }
    DropWatched();
    m_views->setCurrentWidget(m_view);
    setFocusProxy(m_view);
    m_view->setFocus();
    EnableGameCommands(true, true);
    m_endWatching->setEnabled(false);
    ShowIdle();
    UpdateTitle();
}

void CMainFrame::EnableGameCommands(bool enable, bool start)
{
    const auto enabled
        = [enable, start](win::UINT id) { return id == ID_GAME_START ? start : enable; };
    for (win::UINT id : {ID_GAME_START, ID_GAME_PAUSE, ID_SET_SPEED}) {
        Action(id)->setEnabled(enabled(id));
    }
    m_demoPace->menuAction()->setEnabled(m_demo->Watching());
    for (QToolButton* button : m_toolBar->findChildren<QToolButton*>()) {
        const win::UINT id = button->property("command").toUInt();
        if (id == ID_GAME_START || id == ID_GAME_PAUSE) {
            button->setEnabled(enabled(id));
        }
    }
}
