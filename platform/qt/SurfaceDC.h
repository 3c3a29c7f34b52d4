#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <optional>

#include "platform/CDC.h"

namespace platform {

// The font that board texts are written in: a CJK sans serif at the pixel size whose line
// height is 16.
const QFont& DefaultFont();

// A drawing context that paints straight into a surface image, in logical pixels (the
// image's device pixel ratio scales them), and remembers the rectangle it changed so that
// the window can be told what to show again.
// Solid fills on a 32-bit image at a whole ratio are written to the image's rows directly:
// they are most of what a game paints, and a painter costs more to set up than the few
// hundred pixels of a cell. A text is laid out and drawn by a painter the first time and
// copied from that picture afterwards. Fills that need the painter's rounding at fractional
// ratios or other formats go through a painter made at the first such call.
class SurfaceDC final : public CDC {
public:
    explicit SurfaceDC(QImage& surface);

    void FillRect(const win::RECT& rect, const CBrush& brush) override;
    win::BOOL Rectangle(int left, int top, int right, int bottom) override;

    // The union of everything painted so far, in logical pixels; empty if nothing was.
    QRect DirtyRect() const { return m_dirty; }

protected:
    win::BOOL DrawText(int x, int y, std::string_view text) override;

private:
    void Fill(const QRect& rect, QRgb color);
    // Copies a picture of the surface's format and scale to a logical position.
    void Copy(QPoint topLeft, const QImage& picture);
    QPainter& Painter();

    QImage& m_surface;
    // The device pixels per logical pixel when fills may be written directly, else 0.
    int m_directScale = 0;
    std::optional<QPainter> m_painter;
    QRect m_dirty;
};

QColor ToQColor(win::COLORREF color);

} // namespace platform
