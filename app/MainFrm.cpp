#include "app/MainFrm.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProxyStyle>
#include <QShortcut>
#include <QSize>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "app/GameWatcher.h"
#include "app/zaptile3Doc.h"
#include "app/zaptile3View.h"
#include "platform/qt/QtText.h"
#include "res/MainFrameResources.h"
#include "res/StringTable.h"

namespace {

using platform::ToQString;

constexpr std::array<CommandEntry<CMainFrame>, 2> kMessageMap{{
    {ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar},
    {ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar},
}};

// The command id an action carries.
win::UINT CommandOf(const QAction* action) { return action ? action->data().toUInt() : 0; }

// The toolbar strip's light grey is the button face, and its black, dark grey and white
// are the button text, shadow and highlight colours of the desktop's palette.
QPixmap ToolbarImage(const QImage& strip, int index, int width, int height, const QPalette& palette)
{
    QImage image
        = strip.copy(index * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            switch (pixel) {
            case 0xC0C0C0:
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                break;
            case 0x000000:
                image.setPixel(x, y, palette.color(QPalette::ButtonText).rgb());
                break;
            case 0x808080:
                image.setPixel(x, y, palette.color(QPalette::Dark).rgb());
                break;
            case 0xFFFFFF:
                image.setPixel(x, y, palette.color(QPalette::Light).rgb());
                break;
            default:
                break;
            }
        }
    }
    return QPixmap::fromImage(image);
}

// Many styles (Fusion among them) highlight a menu bar title only while its menu is open. In
// keyboard mode, after a tap of Alt or Escape from an open menu, the keys go to the menu bar
// and its chosen title must show that, as on any desktop.
class MenuBarStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr && widget->hasFocus()
            && (item->state & State_Selected) && !(item->state & State_Sunken)) {
            QStyleOptionMenuItem chosen = *item;
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QKeySequence AcceleratorKeys(const res::Accelerator& accelerator)
{
    // Letters and digits have the same codes as keys and as virtual keys.
    int keys = accelerator.key;
    if (accelerator.flags & res::FCONTROL) {
        keys |= Qt::CTRL;
    }
    if (accelerator.flags & res::FSHIFT) {
        keys |= Qt::SHIFT;
    }
    if (accelerator.flags & res::FALT) {
        keys |= Qt::ALT;
    }
    return QKeySequence(keys);
}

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
    m_watcher = new GameWatcher(this);
    m_endWatching = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_endWatching->setContext(Qt::WindowShortcut);
    m_endWatching->setEnabled(false);
    connect(m_endWatching, &QShortcut::activated, this, &CMainFrame::StopWatching);
    CreateActions();
    CreateMenuBar();
    CreateToolBar();
    CreateStatusBar();
    setFocusProxy(m_view);
    m_view->setFocus();
    UpdateTitle();
}

QAction* CMainFrame::Action(win::UINT id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions()
{
    for (const res::Popup& popup : res::kMainMenu) {
        for (const res::MenuItem& item : popup.items) {
            if (item.command == 0) {
                continue;
            }
            auto* action = new QAction(ToQString(item.text), this);
            action->setData(item.command);
            connect(
                action, &QAction::triggered, this, [this, id = item.command] { RouteCommand(id); });
            m_actions.emplace(item.command, action);
            // Added to the window too, so that its accelerator works with the menu bar hidden.
            addAction(action);
        }
    }
    for (const res::Accelerator& accelerator : res::kAccelerators) {
        if (QAction* action = Action(accelerator.command)) {
            action->setShortcut(AcceleratorKeys(accelerator));
            action->setShortcutContext(Qt::WindowShortcut);
        }
    }
    for (win::UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        Action(id)->setCheckable(true);
        Action(id)->setChecked(true);
    }
}

void CMainFrame::CreateMenuBar()
{
    // Owned by the frame and made after the menu bar, so that it outlives the bar.
    auto* style = new MenuBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    menuBar()->setStyle(style);
    for (const res::Popup& popup : res::kMainMenu) {
        QMenu* menu = menuBar()->addMenu(ToQString(popup.title));
        for (const res::MenuItem& item : popup.items) {
            if (item.command == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(Action(item.command));
            }
        }
        // The prompt follows the highlighted item, whether the mouse or the keys move it.
        connect(menu, &QMenu::hovered, this,
            [this](QAction* action) { ShowPrompt(CommandOf(action)); });
        connect(menu, &QMenu::aboutToHide, this, &CMainFrame::ShowIdle);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateViewChecks);
    }
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setMovable(true); // its handle is the band's gripper
    m_toolBar->setFloatable(false);
    m_toolBar->setAllowedAreas(Qt::TopToolBarArea);
    m_toolBar->setIconSize(QSize(res::kToolbar.imageWidth, res::kToolbar.imageHeight));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    const QImage strip(QStringLiteral(":/res/toolbar.png"));
    for (std::size_t i = 0; i < res::kToolbar.commands.size(); ++i) {
        // Buttons of their own, sharing the menu's action only for what it does: their
        // icon and (absent) tooltip are the toolbar's business.
        const win::UINT id = res::kToolbar.commands[i];
        auto* button = new QToolButton(m_toolBar);
        button->setIcon(ToolbarImage(strip, static_cast<int>(i), res::kToolbar.imageWidth,
            res::kToolbar.imageHeight, palette()));
        button->setIconSize(m_toolBar->iconSize());
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("command", id);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, id] { RouteCommand(id); });
        m_toolBar->addWidget(button);
    }
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateViewChecks);
}

void CMainFrame::CreateStatusBar()
{
    m_message = new QLabel(this);
    statusBar()->addWidget(m_message, 1);
    statusBar()->setSizeGripEnabled(true);
    const QFontMetrics metrics(statusBar()->font());
    for (std::size_t pane = 0; pane < m_indicators.size(); ++pane) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // Each pane keeps its width whether its lock is on or off.
        label->setMinimumWidth(
            metrics.horizontalAdvance(ToQString(res::LoadString(res::kIndicators[pane + 1]))) + 12);
        statusBar()->addPermanentWidget(label);
        m_indicators[pane] = label;
    }
    ShowIdle();

    m_lockWatcher = new platform::LockKeyWatcher(this);
    connect(m_lockWatcher, &platform::LockKeyWatcher::changed, this, &CMainFrame::ShowLockState);
    ShowLockState(platform::CurrentLockState());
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
    m_message->setText(Watching() ? m_watchText : ToQString(res::LoadString(AFX_IDS_IDLEMESSAGE)));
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
        case ID_GAME_PAUSE:
        case ID_SET_SPEED:
            return;
        default:
            break;
        }
    }
    if (m_view->OnCmdMsg(id) || m_document.OnCmdMsg(id) || OnCmdMsg(id)) {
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
    // The program's title is the first part of the document template string.
    const std::string_view templateString = res::LoadString(IDR_MAINFRAME);
    const QString title = ToQString(templateString.substr(0, templateString.find('\n')));
    setWindowTitle(m_document.GetTitle() + QStringLiteral(" - ") + title);
}

bool CMainFrame::event(QEvent* event)
{
    // The message pane follows the highlighted item itself; Qt's own status tips would clear
    // it whenever a command has no prompt.
    if (event->type() == QEvent::StatusTip) {
        return true;
    }
    return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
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

void CMainFrame::FitOuterSize()
{
    // The window manager adds its frame after the window is shown. The first time its
    // margins are known, the client area is made smaller so that the window starts at
    // 470 x 660 outside; from then on the size is the player's, whatever the frame does
    // (a maximised window loses its borders and gets them back when restored).
    if (m_outerSizeFitted) {
        return;
    }
    const QWindow* window = windowHandle();
    if (window == nullptr) {
        return;
    }
    const QMargins margins = window->frameMargins();
    if (margins.isNull()) {
        return;
    }
    m_outerSizeFitted = true;
    if (isMaximized() || isFullScreen()) {
        return;
    }
    resize(kOuterSize.width() - margins.left() - margins.right(),
        kOuterSize.height() - margins.top() - margins.bottom());
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    FitOuterSize();
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FitOuterSize();
}

bool CMainFrame::Watching() const { return m_watcher->Watching(); }

CZaptile3View* CMainFrame::WatchView() const { return m_watcher->View(); }

void CMainFrame::Watch(std::vector<replay::GameEvent> events, std::size_t firstEvent,
    const QString& playing, const QString& done)
{
    m_watcher->disconnect(this);
    CZaptile3View& view = m_watcher->Play(std::move(events), firstEvent, m_views);
    m_views->addWidget(&view);
    m_views->setCurrentWidget(&view);
    setFocusProxy(&view);
    view.setFocus();
    m_watchText = playing;
    connect(m_watcher, &GameWatcher::finished, this, [this, done] {
        m_watchText = done;
        ShowIdle();
    });
    EnableGameCommands(false);
    m_endWatching->setEnabled(true);
    ShowIdle();
}

void CMainFrame::StopWatching()
{
    if (!Watching()) {
        return;
    }
    m_watcher->disconnect(this);
    m_watcher->Stop();
    m_views->setCurrentWidget(m_view);
    setFocusProxy(m_view);
    m_view->setFocus();
    EnableGameCommands(true);
    m_endWatching->setEnabled(false);
    ShowIdle();
}

void CMainFrame::EnableGameCommands(bool enable)
{
    for (win::UINT id : {ID_GAME_START, ID_GAME_PAUSE, ID_SET_SPEED}) {
        Action(id)->setEnabled(enable);
    }
    for (QToolButton* button : m_toolBar->findChildren<QToolButton*>()) {
        const win::UINT id = button->property("command").toUInt();
        if (id == ID_GAME_START || id == ID_GAME_PAUSE) {
            button->setEnabled(enable);
        }
    }
}
