#include "window/MainFrm.h"

// The main window's size: its first outer size, how large it shows the board (the 缩放
// choices of the 查看 menu), and the zoom a window too large for its screen opens at.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "platform/Translate.h"
#include "platform/qt/QtText.h"
#include "res/MainFrameResources.h"
#include "window/Zoom.h"
#include "window/zaptile3View.h"

void CMainFrame::AddZoomMenu(QMenu& menu)
{
    auto* choices = new QActionGroup(this);
    QMenu* zoom = menu.addMenu(platform::ToQString(platform::Tr(res::kZoomTitle.text)));
    zoom->menuAction()->setData(res::kZoomTitle.command);
    for (const res::MenuItem& item : res::kZoomMenu) {
        QAction* action = Action(item.command);
        action->setCheckable(true);
        choices->addAction(action);
        zoom->addAction(action);
    }
    Action(ID_VIEW_ZOOM_100)->setChecked(true);
    connect(zoom, &QMenu::hovered, this,
        [this](QAction* action) { ShowPrompt(action ? action->data().toUInt() : 0); });
}

void CMainFrame::OnViewZoom100() { SetZoom(window::kZoomSmall, ID_VIEW_ZOOM_100); }

void CMainFrame::OnViewZoom150() { SetZoom(window::kZoomMedium, ID_VIEW_ZOOM_150); }

void CMainFrame::OnViewZoom200() { SetZoom(window::kZoomLarge, ID_VIEW_ZOOM_200); }

// Any factor, not only the listed ones: the copy to the screen keeps edges hard at any
// factor, and the largest one shows the most of the board. Never below 100 % when the
// window fits at 100 %; below it only on a screen too small for that.
void CMainFrame::OnViewZoomFit() { SetZoom(ZoomThatFits(), ID_VIEW_ZOOM_FIT); }

void CMainFrame::SetZoom(double zoom, win::UINT choice)
{
    Action(choice)->setChecked(true);
    if (zoom <= 0 || zoom == m_zoom) {
        return;
    }
    const QSize view = m_views->size();
    const QSize wanted = window::RezoomedSize(view, m_zoom, zoom);
    m_zoom = zoom;
    for (auto* each : m_views->findChildren<CZaptile3View*>()) {
        each->SetZoom(zoom);
    }
    const QSize growth = wanted - view;
    const QRect outer(frameGeometry().topLeft(), frameGeometry().size() + growth);
    if (!isMaximized() && !isFullScreen()) {
        resize(size() + growth);
    }
    for (auto* each : m_views->findChildren<CZaptile3View*>()) {
        each->GetDC(); // the surface covers the view at its new size
    }
    if (isMaximized() || isFullScreen()) {
        return;
    }
    // A window that now reaches past the screen's free area moves back inside it, if it can.
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    if (!available.contains(outer)) {
        move(std::clamp(outer.left(), available.left(),
                 std::max(available.left(), available.right() - outer.width() + 1)),
            std::clamp(outer.top(), available.top(),
                std::max(available.top(), available.bottom() - outer.height() + 1)));
    }
}

double CMainFrame::ZoomThatFits() const
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return m_zoom;
    }
    const double fits = window::LargestZoomThatFits(
        frameGeometry().size(), m_views->size(), m_zoom, screen->availableGeometry().size());
    // In whole hundredths, rounded down, so that rounding the window's size never makes it
    // a pixel too large.
    return std::max(0.1, std::floor(fits * 100.0) / 100.0);
}

void CMainFrame::FitOnTheScreen()
{
    if (m_screenFitted || isMaximized() || isFullScreen()) {
        return;
    }
    m_screenFitted = true;
    if (const double fits = ZoomThatFits(); fits < m_zoom) {
        SetZoom(fits, ID_VIEW_ZOOM_FIT);
    }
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
    // Sized from the window at 100 %, then fitted on the screen again, frame and all.
    if (m_zoom != 1.0) {
        m_zoom = 1.0;
        for (auto* view : m_views->findChildren<CZaptile3View*>()) {
            view->SetZoom(m_zoom);
        }
        Action(ID_VIEW_ZOOM_100)->setChecked(true);
    }
    resize(kOuterSize.width() - margins.left() - margins.right(),
        kOuterSize.height() - margins.top() - margins.bottom());
    // With the frame known, the window's whole size is too.
    m_screenFitted = false;
    FitOnTheScreen();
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
