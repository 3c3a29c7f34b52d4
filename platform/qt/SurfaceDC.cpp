#include "SurfaceDC.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <cstring>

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

namespace {

// Formats whose pixels are 32-bit words in which an opaque colour is 0xffRRGGBB, exactly
// what a painter's opaque fill leaves there.
bool HoldsOpaqueWords(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// The whole number of device pixels per logical pixel, or 0 for a fractional ratio, where
// only the painter knows which device pixels a logical edge falls on.
int WholeScale(qreal ratio)
{
    const int whole = qRound(ratio);
    return whole >= 1 && qFuzzyCompare(ratio, static_cast<qreal>(whole)) ? whole : 0;
}

// Writes the same 32-bit pixel into a row, four at a time where it can.
void FillPixels(uchar* row, int count, QRgb pixel)
{
    const std::array<QRgb, 4> four{pixel, pixel, pixel, pixel};
    uchar* const end = row + qsizetype(count) * qsizetype(sizeof(QRgb));
    for (; end - row >= qsizetype(sizeof(four)); row += sizeof(four)) {
        std::memcpy(row, four.data(), sizeof(four));
    }
    for (; row < end; row += sizeof(QRgb)) {
        std::memcpy(row, &pixel, sizeof(QRgb));
    }
}

} // namespace

SurfaceDC::SurfaceDC(QImage& surface)
    : m_surface(surface)
    , m_directScale(HoldsOpaqueWords(surface.format()) ? WholeScale(surface.devicePixelRatio()) : 0)
{ }

QPainter& SurfaceDC::Painter()
{
    if (!m_painter) {
        m_painter.emplace(&m_surface);
        // Fills and outlines land on exact pixels; only text is smoothed.
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setFont(DefaultFont());
    }
    return *m_painter;
}

void SurfaceDC::Fill(const QRect& rect, QRgb color)
{
    if (rect.isEmpty()) {
        return;
    }
    m_dirty |= rect;
    if (m_directScale == 0) {
        Painter().fillRect(rect, QColor(color));
        return;
    }
    const int scale = m_directScale;
    const QRect device = QRect(rect.topLeft() * scale, rect.size() * scale) & m_surface.rect();
    if (device.isEmpty()) {
        return;
    }
    const QRgb pixel = color | 0xff000000u;
    const qsizetype stride = m_surface.bytesPerLine();
    const qsizetype rowBytes = qsizetype(device.width()) * qsizetype(sizeof(QRgb));
    uchar* const first = m_surface.bits() + device.top() * stride + device.left() * qsizetype(sizeof(QRgb));
    FillPixels(first, device.width(), pixel);
    // Every other row is the same bytes: a plain copy is the fastest way to write them.
    uchar* line = first + stride;
    for (int y = 1; y < device.height(); ++y, line += stride) {
        std::memcpy(line, first, static_cast<std::size_t>(rowBytes));
    }
}

void SurfaceDC::FillRect(const RECT& rect, const CBrush& brush)
{
    if (!brush.IsCreated()) {
        return;
    }
    const COLORREF color = brush.GetColor();
    Fill(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
        qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
}

BOOL SurfaceDC::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) {
        return FALSE;
    }
    // Black all over, then the inside white: the outline is exactly one pixel on each side.
    const QRect outer(QPoint(left, top), QPoint(right - 1, bottom - 1));
    Fill(outer, qRgb(0, 0, 0));
    Fill(outer.adjusted(1, 1, -1, -1), qRgb(255, 255, 255));
    return TRUE;
}

BOOL SurfaceDC::DrawText(int x, int y, std::string_view text)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(DefaultFont());
    const QRect box(x, y, metrics.horizontalAdvance(string), metrics.height());
    Fill(box, qRgb(255, 255, 255));
    const QPoint baseline(x, y + metrics.ascent());
    QPainter& painter = Painter();
    painter.setPen(Qt::black);
    painter.drawText(baseline, string);
    // Descenders, accents and overhangs may reach past the line's box, as they do on other
    // systems; the window must still be told about every pixel they touched.
    const QRect ink = metrics.boundingRect(string).translated(baseline);
    if (!ink.isEmpty()) {
        m_dirty |= ink;
    }
    return TRUE;
}

} // namespace platform
