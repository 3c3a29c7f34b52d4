/*
 * Paints a window through an off-screen image. Each primitive draws with a short-lived SurfaceDC
 * and adds that context's dirty rectangle to m_dirty, and the destructor turns the sum into a
 * single window update.
 */
#include "platform/qt/ClientDC.h"

namespace platform {

bool WindowSurface::Ensure(QSize logicalSize, qreal devicePixelRatio)
{
    const QSize wanted = logicalSize.expandedTo(kMinimumSize);
    const QSize current = m_image.isNull() ? QSize() : m_image.deviceIndependentSize().toSize();
    // A 460x660 surface asked for 500x600 becomes 500x660; asked next for 460x800 it becomes
    // 500x800, as each side keeps its larger value. A new ratio drops the old size.
    if (!m_image.isNull() && m_image.devicePixelRatio() == devicePixelRatio
        && current.width() >= wanted.width() && current.height() >= wanted.height()) {
        return false;
    }
    // Grow only: a window that shrinks keeps the surface it has.
    const QSize size = m_image.isNull() || m_image.devicePixelRatio() != devicePixelRatio
        ? wanted
        : wanted.expandedTo(current);
    m_image = QImage(size * devicePixelRatio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(Qt::white);
    return true;
}

QRect ScaledRect(const QRect& surfaceRect, double scale)
{
    // Rounds outwards: a 3x3 rectangle at (1,1) scaled by 1.5 spans 1.5 to 6 and gives 5x5 at
    // (1,1).
    return QRectF(QPointF(surfaceRect.topLeft()) * scale, QSizeF(surfaceRect.size()) * scale)
        .toAlignedRect();
}

ClientDC::~ClientDC()
{
    if (!m_dirty.isEmpty()) {
        m_window.update(m_scale == 1.0 ? m_dirty : ScaledRect(m_dirty, m_scale));
    }
}

template <class Paint> auto ClientDC::Painted(Paint&& paint)
{
    SurfaceDC dc(m_surface.Image());
    auto result = paint(dc);
    m_dirty |= dc.DirtyRect();
    return result;
}

void ClientDC::FillRect(const win::RECT& rect, const CBrush& brush)
{
    Painted([&](SurfaceDC& dc) {
        dc.FillRect(rect, brush);
        // Painted stores the result in a variable, so the lambda must return some value.
        return 0;
    });
}

win::BOOL ClientDC::Rectangle(int left, int top, int right, int bottom)
{
    return Painted([&](SurfaceDC& dc) { return dc.Rectangle(left, top, right, bottom); });
}

win::BOOL ClientDC::DrawText(int x, int y, std::string_view text)
{
    return Painted([&](SurfaceDC& dc) { return dc.TextOut(x, y, CString(text)); });
}

} // namespace platform
