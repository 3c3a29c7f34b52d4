#include "window/MainFrm.h"

// The main window's bars, made from the resource tables: the actions every menu item,
// accelerator and toolbar button triggers, the menu bar (with the pace of the computer's game
// under 电脑演示), the toolbar and the status bar.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QToolButton>

#include "platform/Translate.h"
#include "platform/qt/QtText.h"
#include "res/MainFrameResources.h"
#include "res/StringTable.h"
#include "window/ComputerDemo.h"

namespace {

using platform::ToQString;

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

// A menu item's text in the player's language, without the accelerator written after its
// tab: the same in every language, it is drawn from the action's shortcut.
std::string_view MenuItemName(std::string_view text)
{
    text = platform::Tr(text);
    return text.substr(0, text.find('\t'));
}

// What the command is called, for a button that shows only a picture: its menu item's text
// without the mnemonic, the ellipsis or the accelerator ("开始(&s)\tCtrl+S" is 开始, "&Start"
// is Start).
QString CommandName(win::UINT id)
{
    for (const res::Popup& popup : res::kMainMenu) {
        for (const res::MenuItem& item : popup.items) {
            if (item.command != id) {
                continue;
            }
            QString name = ToQString(MenuItemName(item.text));
            static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$"));
            return name.remove(mnemonic);
        }
    }
    return {};
}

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

} // namespace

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
            // The accelerator after the tab is drawn from the action's shortcut, as it was
            // written: in the text it would also be read out as part of the item's name.
            auto* action = new QAction(ToQString(MenuItemName(item.text)), this);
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
    for (const res::MenuItem& item : res::kZoomMenu) {
        auto* action = new QAction(ToQString(platform::Tr(item.text)), this);
        action->setData(item.command);
        connect(action, &QAction::triggered, this, [this, id = item.command] { RouteCommand(id); });
        m_actions.emplace(item.command, action);
    }
    // The paces: one of them is always checked.
    auto* paces = new QActionGroup(this);
    for (const res::MenuItem& item : res::kDemoPaceMenu) {
        auto* action = new QAction(ToQString(platform::Tr(item.text)), paces);
        action->setData(item.command);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id = item.command] { RouteCommand(id); });
        m_actions.emplace(item.command, action);
    }
    Action(ID_DEMO_PACE_NORMAL)->setChecked(true);
    // The hint is off until the player asks for it, and stays as chosen for the run.
    Action(ID_GAME_HINT)->setCheckable(true);
}

void CMainFrame::CreateMenuBar()
{
    // Owned by the frame and made after the menu bar, so that it outlives the bar.
    auto* style = new MenuBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    menuBar()->setStyle(style);
    for (const res::Popup& popup : res::kMainMenu) {
        QMenu* menu = menuBar()->addMenu(ToQString(platform::Tr(popup.title)));
        for (const res::MenuItem& item : popup.items) {
            if (item.command == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(Action(item.command));
            }
            if (item.command == ID_GAME_DEMO) {
                AddDemoPaceMenu(*menu);
            }
            if (item.command == ID_VIEW_STATUS_BAR) {
                AddZoomMenu(*menu);
            }
        }
        // The prompt follows the highlighted item, whether the mouse or the keys move it.
        connect(menu, &QMenu::hovered, this,
            [this](QAction* action) { ShowPrompt(CommandOf(action)); });
        connect(menu, &QMenu::aboutToHide, this, &CMainFrame::ShowIdle);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateViewChecks);
    }
}

void CMainFrame::AddDemoPaceMenu(QMenu& menu)
{
    m_demoPace = menu.addMenu(ToQString(platform::Tr(res::kDemoPaceTitle.text)));
    m_demoPace->menuAction()->setData(res::kDemoPaceTitle.command);
    for (const res::MenuItem& item : res::kDemoPaceMenu) {
        m_demoPace->addAction(Action(item.command));
    }
    connect(m_demoPace, &QMenu::hovered, this,
        [this](QAction* action) { ShowPrompt(CommandOf(action)); });
    // There is no computer's game to pace until one plays.
    m_demoPace->menuAction()->setEnabled(false);
}

void CMainFrame::OnDemoPaceSlow() { SetDemoPace(window::DemoPace::Slow); }

void CMainFrame::OnDemoPaceNormal() { SetDemoPace(window::DemoPace::Normal); }

void CMainFrame::OnDemoPaceFast() { SetDemoPace(window::DemoPace::Fast); }

void CMainFrame::SetDemoPace(window::DemoPace pace)
{
    m_demo->SetPace(pace);
    constexpr std::array<win::UINT, 3> kPaces{
        ID_DEMO_PACE_SLOW, ID_DEMO_PACE_NORMAL, ID_DEMO_PACE_FAST};
    Action(kPaces.at(static_cast<std::size_t>(pace)))->setChecked(true);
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
        button->setAccessibleName(CommandName(id));
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, id] { RouteCommand(id); });
        m_toolBar->addWidget(button);
    }
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateViewChecks);
}

void CMainFrame::CreateStatusBar()
{
    m_message = new QLabel(this);
    // The prompt may name a stored game's player: shown as it is, never as markup.
    m_message->setTextFormat(Qt::PlainText);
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
