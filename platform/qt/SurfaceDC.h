#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "CDC.h"

namespace platform {

// The font that board texts are written in: a CJK sans serif at the pixel size whose line
// height is 16.
const QFont& DefaultFont();

// A drawing context that paints straight into a surface image, in logical pixels (the
// image's device pixel ratio scales them), and remembers the rectangle it changed so that
// the window can be told what to show again.
class SurfaceDC final : public CDC {
public:
    explicit SurfaceDC(QImage& surface);

    void FillRect(const RECT& rect, const CBrush& brush) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;

    // The union of everything painted so far, in logical pixels; empty if nothing was.
    QRect DirtyRect() const { return m_dirty; }

protected:
    BOOL DrawText(int x, int y, std::string_view text) override;

private:
    void Fill(const QRect& rect, const QColor& color);

    QPainter m_painter;
    QRect m_dirty;
};

QColor ToQColor(COLORREF color);

} // namespace platform
