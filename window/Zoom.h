#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <string_view>

#include "platform/CDC.h"

namespace window {

// The window shows the board at a zoom: the game paints its surface at its own pixels, and
// the view copies each of them to a square of zoom x zoom pixels on the screen, without
// blending neighbours, so that cells keep hard edges at any factor.

// The factors of the 查看 → 缩放 menu.
inline constexpr double kZoomSmall = 1.0;
inline constexpr double kZoomMedium = 1.5;
inline constexpr double kZoomLarge = 2.0;

// Where a rectangle of the surface shows in the view, and the part of the surface a
// rectangle of the view shows (every surface pixel that touches it).
QRect ZoomedRect(const QRect& surfaceRect, double zoom);
QRegion ZoomedRegion(const QRegion& surfaceRegion, double zoom);
QRect SurfaceRect(const QRect& viewRect, double zoom);

// The largest zoom at which a window fits `available`: `outer` is its whole size at
// `zoom`, `view` the part of it the zoom scales; the bars and the frame keep their size.
double LargestZoomThatFits(QSize outer, QSize view, double zoom, QSize available);

// The view's size at another zoom, from its size at `zoom`.
QSize RezoomedSize(QSize view, double zoom, double newZoom);

// The drawing context of the view: it paints into the view's surface as the game asks, and
// when released tells the view to show again where the surface changed, at the view's zoom.
// Each primitive paints through a surface context of its own, so that a context taken inside
// another one's lifetime (a timer tick during a dialog) paints just as well.
class ViewDC final : public CDC {
public:
    ViewDC(QWidget& view, QImage& surface, double zoom)
        : m_view(view), m_surface(surface), m_zoom(zoom)
    { }
    ~ViewDC() override;
    ViewDC(const ViewDC&) = delete;
    ViewDC& operator=(const ViewDC&) = delete;

    void FillRect(const win::RECT& rect, const CBrush& brush) override;
    win::BOOL Rectangle(int left, int top, int right, int bottom) override;

protected:
    win::BOOL DrawText(int x, int y, std::string_view text) override;

private:
    template <class Paint> auto Painted(Paint&& paint);

    QWidget& m_view;
    QImage& m_surface;
    double m_zoom;
    QRect m_dirty;
};

} // namespace window
