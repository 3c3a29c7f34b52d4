#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/qt/SurfaceDC.h"

namespace platform {

// A window's surface: an image at the screen's device pixel ratio that covers at least the
// board and grows with the window. Painting goes into it at once; the window only copies it
// to the screen.
class WindowSurface {
public:
    // Makes the surface cover the given logical size at this ratio. Answers true when it had
    // to be made anew, which leaves it white: the board must then be painted again.
    bool Ensure(QSize logicalSize, qreal devicePixelRatio);

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    static constexpr QSize kMinimumSize{460, 660};

private:
    QImage m_image;
};

// Where a rectangle of a surface shows in a window that shows the surface scaled by `scale`:
// every window pixel it touches.
QRect ScaledRect(const QRect& surfaceRect, double scale);

// The drawing context of a window, from the moment a handler takes it until it is
// released at the end of its scope, when the window is told to show what changed, where it
// shows at the window's scale.
// Each primitive paints through its own surface context (and so its own painter, when it
// needs one), so that a context taken inside another one's lifetime (a timer tick during a
// dialog) paints just as well.
class ClientDC final : public CDC {
public:
    ClientDC(QWidget& window, WindowSurface& surface, double scale = 1.0)
        : m_window(window), m_surface(surface), m_scale(scale)
    { }
    ~ClientDC() override;
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;

    void FillRect(const win::RECT& rect, const CBrush& brush) override;
    win::BOOL Rectangle(int left, int top, int right, int bottom) override;

protected:
    win::BOOL DrawText(int x, int y, std::string_view text) override;

private:
    template <class Paint> auto Painted(Paint&& paint);

    QWidget& m_window;
    WindowSurface& m_surface;
    double m_scale;
    QRect m_dirty;
};

} // namespace platform
