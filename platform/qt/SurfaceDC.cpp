#include "platform/qt/SurfaceDC.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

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

QColor ToQColor(win::COLORREF color)
{
    return QColor(win::GetRValue(color), win::GetGValue(color), win::GetBValue(color));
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
    : m_surface(surface),
      m_directScale(HoldsOpaqueWords(surface.format()) ? WholeScale(surface.devicePixelRatio()) : 0)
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
    uchar* const first
        = m_surface.bits() + device.top() * stride + device.left() * qsizetype(sizeof(QRgb));
    FillPixels(first, device.width(), pixel);
    // Every other row is the same bytes: a plain copy is the fastest way to write them.
    uchar* line = first + stride;
    for (int y = 1; y < device.height(); ++y, line += stride) {
        std::memcpy(line, first, static_cast<std::size_t>(rowBytes));
    }
}

void SurfaceDC::FillRect(const win::RECT& rect, const CBrush& brush)
{
    if (!brush.IsCreated()) {
        return;
    }
    const win::COLORREF color = brush.GetColor();
    Fill(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
        qRgb(win::GetRValue(color), win::GetGValue(color), win::GetBValue(color)));
}

win::BOOL SurfaceDC::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) {
        return win::FALSE;
    }
    // Black all over, then the inside white: the outline is exactly one pixel on each side.
    const QRect outer(QPoint(left, top), QPoint(right - 1, bottom - 1));
    Fill(outer, qRgb(0, 0, 0));
    Fill(outer.adjusted(1, 1, -1, -1), qRgb(255, 255, 255));
    return win::TRUE;
}

namespace {

// A text as it lands on its white box, at one device pixel ratio and format: the box's
// pixels, the ink's extent from the box's corner, and whether all ink stays in the box.
struct TextPicture {
    QImage pixels;
    QSize box;
    QRect ink;
    bool inkInBox = false;
};

// Texts that were drawn before, as pictures: the status panel writes the same few texts on
// every landing, and laying out and rasterising a line costs far more than copying it.
// Only texts whose ink stays inside the box are kept, because a glyph that reaches past its
// box blends with whatever lies there. At most a few dozen at a time (the score
// makes new ones).
class TextPictures {
public:
    const TextPicture& Find(std::string_view text, int scale, QImage::Format format)
    {
        Key key{std::string(text), scale, format};
        if (auto found = m_pictures.find(key); found != m_pictures.end()) {
            return found->second;
        }
        if (m_pictures.size() >= kCapacity) {
            m_pictures.clear();
        }
        return m_pictures.emplace(std::move(key), Make(text, scale, format)).first->second;
    }

private:
    static constexpr std::size_t kCapacity = 64;
    using Key = std::tuple<std::string, int, QImage::Format>;

    static void Draw(QImage& image, QPoint baseline, const QString& string)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(DefaultFont());
        painter.setPen(Qt::black);
        painter.drawText(baseline, string);
    }

    // Whether any glyph pixel falls outside the box: drawn on a clear image with room all
    // round, every pixel the glyphs touch, however faintly, has some opacity.
    static bool InkLeavesBox(const QString& string, QSize box, int ascent, int scale)
    {
        const int room = box.height();
        QImage probe(
            (box + QSize(2 * room, 2 * room)) * scale, QImage::Format_ARGB32_Premultiplied);
        probe.setDevicePixelRatio(scale);
        probe.fill(Qt::transparent);
        Draw(probe, QPoint(room, room + ascent), string);
        const QRect inside(QPoint(room, room) * scale, box * scale);
        for (int y = 0; y < probe.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
            for (int x = 0; x < probe.width(); ++x) {
                if (qAlpha(line[x]) != 0 && !inside.contains(x, y)) {
                    return true;
                }
            }
        }
        return false;
    }

    static TextPicture Make(std::string_view text, int scale, QImage::Format format)
    {
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetrics metrics(DefaultFont());
        TextPicture picture;
        picture.box = QSize(metrics.horizontalAdvance(string), metrics.height());
        picture.ink = metrics.boundingRect(string).translated(0, metrics.ascent());
        picture.inkInBox
            = !picture.box.isEmpty() && !InkLeavesBox(string, picture.box, metrics.ascent(), scale);
        if (picture.inkInBox) {
            picture.pixels = QImage(picture.box * scale, format);
            picture.pixels.setDevicePixelRatio(scale);
            picture.pixels.fill(Qt::white);
            Draw(picture.pixels, QPoint(0, metrics.ascent()), string);
        }
        return picture;
    }

    std::map<Key, TextPicture> m_pictures;
};

} // namespace

void SurfaceDC::Copy(QPoint topLeft, const QImage& picture)
{
    const int scale = m_directScale;
    const QRect target = QRect(topLeft * scale, picture.size()) & m_surface.rect();
    if (target.isEmpty()) {
        return;
    }
    const QPoint from = target.topLeft() - topLeft * scale;
    const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(QRgb);
    for (int y = 0; y < target.height(); ++y) {
        std::memcpy(m_surface.scanLine(target.top() + y) + target.left() * qsizetype(sizeof(QRgb)),
            picture.constScanLine(from.y() + y) + from.x() * qsizetype(sizeof(QRgb)), bytes);
    }
}

win::BOOL SurfaceDC::DrawText(int x, int y, std::string_view text)
{
    if (m_directScale != 0) {
        thread_local TextPictures pictures;
        const TextPicture& picture = pictures.Find(text, m_directScale, m_surface.format());
        if (picture.inkInBox) {
            const QRect box(QPoint(x, y), picture.box);
            m_dirty |= box;
            if (!picture.ink.isEmpty()) {
                m_dirty |= picture.ink.translated(x, y);
            }
            Copy(box.topLeft(), picture.pixels);
            return win::TRUE;
        }
    }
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
    return win::TRUE;
}

} // namespace platform
