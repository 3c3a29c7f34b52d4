#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

namespace window {

// The window shows the board at a zoom: the game paints its surface at its own pixels, and
// the view copies each of them to a square of zoom x zoom pixels on the screen, without
// blending neighbours, so that cells keep hard edges at any factor.

// The factors of the 查看 → 缩放 menu.
inline constexpr double kZoomSmall = 1.0;
inline constexpr double kZoomMedium = 1.5;
inline constexpr double kZoomLarge = 2.0;

// Where a region of the surface shows in the view (platform::ScaledRect for a rectangle),
// and the part of the surface a rectangle of the view shows (every surface pixel that
// touches it).
QRegion ZoomedRegion(const QRegion& surfaceRegion, double zoom);
QRect SurfaceRect(const QRect& viewRect, double zoom);

// The largest zoom at which a window fits `available`: `outer` is its whole size at
// `zoom`, `view` the part of it the zoom scales; the bars and the frame keep their size.
double LargestZoomThatFits(QSize outer, QSize view, double zoom, QSize available);

// The view's size at another zoom, from its size at `zoom`.
QSize RezoomedSize(QSize view, double zoom, double newZoom);

} // namespace window
