#include "window/Zoom.h"

#include <algorithm>
#include <cmath>

#include "platform/qt/SurfaceDC.h"

namespace window {

QRect ZoomedRect(const QRect& surfaceRect, double zoom)
{
    return QRectF(QPointF(surfaceRect.topLeft()) * zoom, QSizeF(surfaceRect.size()) * zoom)
        .toAlignedRect();
}

QRegion ZoomedRegion(const QRegion& surfaceRegion, double zoom)
{
    if (zoom == 1.0) {
        return surfaceRegion;
    }
    QRegion zoomed;
    for (const QRect& rect : surfaceRegion) {
        zoomed += ZoomedRect(rect, zoom);
    }
    return zoomed;
}

QRect SurfaceRect(const QRect& viewRect, double zoom)
{
    return QRectF(QPointF(viewRect.topLeft()) / zoom, QSizeF(viewRect.size()) / zoom)
        .toAlignedRect();
}

double LargestZoomThatFits(QSize outer, QSize view, double zoom, QSize available)
{
    if (view.isEmpty() || zoom <= 0) {
        return zoom;
    }
    const QSizeF unzoomed = QSizeF(view) / zoom;
    const QSize bars = outer - view;
    return std::min((available.width() - bars.width()) / unzoomed.width(),
        (available.height() - bars.height()) / unzoomed.height());
}

QSize RezoomedSize(QSize view, double zoom, double newZoom)
{
    return QSize(static_cast<int>(std::lround(view.width() / zoom * newZoom)),
        static_cast<int>(std::lround(view.height() / zoom * newZoom)));
}

ViewDC::~ViewDC()
{
    if (!m_dirty.isEmpty()) {
        m_view.update(ZoomedRect(m_dirty, m_zoom));
    }
}

template <class Paint> auto ViewDC::Painted(Paint&& paint)
{
    platform::SurfaceDC dc(m_surface);
    auto result = paint(dc);
    m_dirty |= dc.DirtyRect();
    return result;
}

void ViewDC::FillRect(const win::RECT& rect, const CBrush& brush)
{
    Painted([&](platform::SurfaceDC& dc) {
        dc.FillRect(rect, brush);
        return 0;
    });
}

win::BOOL ViewDC::Rectangle(int left, int top, int right, int bottom)
{
    return Painted([&](platform::SurfaceDC& dc) { return dc.Rectangle(left, top, right, bottom); });
}

win::BOOL ViewDC::DrawText(int x, int y, std::string_view text)
{
    return Painted([&](platform::SurfaceDC& dc) { return dc.TextOut(x, y, CString(text)); });
}

} // namespace window
