/*
 * Converts regions and sizes between surface and view pixels, and finds the zoom that fits a given
 * space.
 */
#include "window/Zoom.h"

#include <algorithm>
#include <cmath>

#include "platform/qt/ClientDC.h"

namespace window {

QRegion ZoomedRegion(const QRegion& surfaceRegion, double zoom)
{
    if (zoom == 1.0) {
        return surfaceRegion;
    }
    QRegion zoomed;
    for (const QRect& rect : surfaceRegion) {
        zoomed += platform::ScaledRect(rect, zoom);
    }
    return zoomed;
}

QRect SurfaceRect(const QRect& viewRect, double zoom)
{
    // Rounds outwards: at zoom 1.5, view column 1 covers 0.67 to 1.33, giving surface columns 0
    // and 1.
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
    // The tighter direction decides: a 300x400 view at zoom 1 with 20x60 bars in 620x660 gives
    // min(2, 1.5) = 1.5.
    return std::min((available.width() - bars.width()) / unzoomed.width(),
        (available.height() - bars.height()) / unzoomed.height());
}

QSize RezoomedSize(QSize view, double zoom, double newZoom)
{
    return QSize(static_cast<int>(std::lround(view.width() / zoom * newZoom)),
        static_cast<int>(std::lround(view.height() / zoom * newZoom)));
}

} // namespace window
