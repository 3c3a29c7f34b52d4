#include "SurfaceDC.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace platform {

namespace {

constexpr int kLineHeight = 16;

QFont MakeDefaultFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Droid Sans Fallback"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setStyleHint(QFont::SansSerif);
    // Black on white, whatever the desktop's smoothing: no coloured fringes.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    // Pick the pixel size whose line height comes closest to 16, preferring the larger.
    int best = kLineHeight;
    int bestDistance = 1 << 30;
    for (int size = 8; size <= 24; ++size) {
        font.setPixelSize(size);
        const int distance = std::abs(QFontMetrics(font).height() - kLineHeight);
        if (distance <= bestDistance) {
            best = size;
            bestDistance = distance;
        }
        if (QFontMetrics(font).height() > kLineHeight) {
            break;
        }
    }
    font.setPixelSize(best);
    return font;
}

} // namespace

const QFont& DefaultFont()
{
    static const QFont font = MakeDefaultFont();
    return font;
}

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

SurfaceDC::SurfaceDC(QImage& surface) : m_painter(&surface)
{
    // Fills and outlines land on exact pixels; only text is smoothed.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setFont(DefaultFont());
}

void SurfaceDC::Fill(const QRect& rect, const QColor& color)
{
    if (rect.isEmpty()) {
        return;
    }
    m_painter.fillRect(rect, color);
    m_dirty |= rect;
}

void SurfaceDC::FillRect(const RECT& rect, const CBrush& brush)
{
    if (!brush.IsCreated()) {
        return;
    }
    Fill(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
        ToQColor(brush.GetColor()));
}

BOOL SurfaceDC::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) {
        return FALSE;
    }
    // Black all over, then the inside white: the outline is exactly one pixel on each side.
    const QRect outer(QPoint(left, top), QPoint(right - 1, bottom - 1));
    Fill(outer, Qt::black);
    Fill(outer.adjusted(1, 1, -1, -1), Qt::white);
    return TRUE;
}

BOOL SurfaceDC::DrawText(int x, int y, std::string_view text)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(m_painter.font());
    const QRect box(x, y, metrics.horizontalAdvance(string), metrics.height());
    Fill(box, Qt::white);
    const QPoint baseline(x, y + metrics.ascent());
    m_painter.setPen(Qt::black);
    m_painter.drawText(baseline, string);
    // Descenders, accents and overhangs may reach past the line's box, as they do on other
    // systems; the window must still be told about every pixel they touched.
    const QRect ink = metrics.boundingRect(string).translated(baseline);
    if (!ink.isEmpty()) {
        m_dirty |= ink;
    }
    return TRUE;
}

} // namespace platform
