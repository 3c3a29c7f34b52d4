/*
 * Implements the parts of a colour picker: grids of checkable swatches, a hue and saturation
 * field, a luminance bar and a preview. Grids, field and bar turn mouse or keyboard input into an
 * index or value and hand it to the owner through a callback, if one is set. The field and the bar
 * do not move their own marks on a pick; they wait for the owner to call SetMark or Set. Painting
 * and picking use the same inset and the same scaling, so a mark lands where the pick was made, up
 * to rounding.
 */
#include "platform/qt/ColorWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

#include <algorithm>

#include "platform/Translate.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

QColor ToColor(win::COLORREF color)
{
    return QColor(win::GetRValue(color), win::GetGValue(color), win::GetBValue(color));
}

// What a screen reader says for a swatch.
QString SpokenColor(win::COLORREF color)
{
    return ToQString(Tr(ZT_TEXT("zaptile3", "红 %1，绿 %2，蓝 %3")))
        .arg(win::GetRValue(color))
        .arg(win::GetGValue(color))
        .arg(win::GetBValue(color));
}

// The sunken two-pixel edge of the framework's colour wells.
void DrawSunken(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    qDrawWinPanel(&painter, rect, palette, true);
}

// The inside of a sunken well.
QRect Inside(const QRect& rect) { return rect.adjusted(2, 2, -2, -2); }

// Maps 0..from onto 0..to, rounded to the nearest: Scale(3, 7, 240) is (720 + 3) / 7 = 103, where
// plain division gives 102. It expects values that are not negative and a `from` above 0, hence
// the std::max(1, ...) where a pixel extent is passed.
int Scale(int value, int from, int to) { return (value * to + from / 2) / from; }

} // namespace

// ---------------------------------------------------------------------------------------
// The swatches and their grids.

ColorSwatch::ColorSwatch(ColorSwatchGrid& grid, int index)
    : QAbstractButton(&grid), m_grid(grid), m_index(index)
{
    setCheckable(true);
}

void ColorSwatch::SetColor(win::COLORREF color)
{
    m_color = color;
    setAccessibleName(SpokenColor(color));
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect cell = rect();
    if (hasFocus()) {
        // Three nested rings: focus dots on the outermost pixels, the check frame one pixel in,
        // the well three pixels in. drawRect with a one-pixel pen covers one pixel more than the
        // rectangle's size, hence the extra -1 on the right and bottom.
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    if (isChecked()) {
        painter.setPen(Qt::black);
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
    const QRect well = cell.adjusted(3, 3, -3, -3);
    DrawSunken(painter, well, palette());
    // The sunken edge takes two more pixels, so a cell 20 wide shows 20 - 2 * 5 = 10 pixels of
    // colour.
    painter.fillRect(well.adjusted(2, 2, -2, -2), ToColor(m_color));
}

void ColorSwatch::keyPressEvent(QKeyEvent* event)
{
    // Keys that the grid does not use, such as Space, and those held with Alt or Ctrl go to the
    // button, which keeps its usual handling.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)
        || !m_grid.Move(m_index, event->key())) {
        QAbstractButton::keyPressEvent(event);
    }
}

void ColorSwatch::focusInEvent(QFocusEvent* event)
{
    // Focus makes a swatch the current one without choosing its colour.
    if (m_grid.Current() != m_index) {
        m_grid.SetCurrent(m_index);
    }
    QAbstractButton::focusInEvent(event);
}

ColorSwatchGrid::ColorSwatchGrid(
    int columns, int rows, std::span<const win::COLORREF> colors, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_rows(rows)
{
    // Lets the grid take the focus, as from its label's mnemonic, without being a Tab stop;
    // focusInEvent hands it on to the current swatch.
    setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        auto* swatch = new ColorSwatch(*this, i);
        swatch->SetColor(colors[static_cast<std::size_t>(i)]);
        // A click on a checked swatch unchecks it before this signal arrives; Choose then checks
        // it again, so the choice stays.
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { Choose(i); });
        m_swatches.push_back(swatch);
    }
    SetCurrent(0);
}

void ColorSwatchGrid::SetCurrent(int index)
{
    // Only the current swatch accepts Tab, so Tab enters and leaves the grid in one step and the
    // arrow keys move inside it. The index must name a real swatch, because focusInEvent uses it
    // for a lookup.
    m_current = index;
    for (ColorSwatch* swatch : m_swatches) {
        swatch->setFocusPolicy(swatch->Index() == index ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void ColorSwatchGrid::Select(int index)
{
    for (ColorSwatch* swatch : m_swatches) {
        // An index that no swatch has, such as -1, unchecks them all. setChecked does not emit
        // clicked, so the callback is not run from here.
        swatch->setChecked(swatch->Index() == index);
    }
}

int ColorSwatchGrid::Find(win::COLORREF color) const
{
    // With duplicates the first one wins: RGB(64, 0, 64) is at 38 and 46 in the basic colours, and
    // 38 is returned.
    const auto found = std::find_if(m_swatches.begin(), m_swatches.end(),
        [color](const ColorSwatch* swatch) { return swatch->Color() == color; });
    return found == m_swatches.end() ? -1 : static_cast<int>(found - m_swatches.begin());
}

void ColorSwatchGrid::Choose(int index)
{
    SetCurrent(index);
    Select(index);
    if (chosen) {
        chosen(index);
    }
}

bool ColorSwatchGrid::Move(int from, int key)
{
    // Adding count before subtracting keeps the remainder from going negative. With 48 swatches in
    // 8 columns, Left from 0 goes to 47, Up from 3 to (3 + 48 - 8) % 48 = 43, and Right from 7 to
    // 8, the start of the next row.
    const int count = Count();
    int to = from;
    switch (key) {
    case Qt::Key_Left:
        to = (from + count - 1) % count;
        break;
    case Qt::Key_Right:
        to = (from + 1) % count;
        break;
    case Qt::Key_Up:
        to = (from + count - m_columns) % count;
        break;
    case Qt::Key_Down:
        to = (from + m_columns) % count;
        break;
    default:
        return false;
    }
    // An arrow key chooses the colour as well as moving. Choose comes first, so the swatch is
    // already the current one when the focus reaches it.
    Choose(to);
    Swatch(to)->setFocus(Qt::TabFocusReason);
    return true;
}

void ColorSwatchGrid::focusInEvent(QFocusEvent* event)
{
    Swatch(m_current)->setFocus(event->reason());
}

void ColorSwatchGrid::resizeEvent(QResizeEvent*)
{
    const int columns = m_columns;
    for (ColorSwatch* swatch : m_swatches) {
        const int column = swatch->Index() % columns;
        const int row = swatch->Index() / columns;
        // Both edges of a cell come from the full width, which spreads the remainder without gaps:
        // 100 pixels in 8 columns put the edges at 0, 12, 25, 37, 50 and so on up to 100.
        const int left = column * width() / columns;
        const int top = row * height() / m_rows;
        swatch->setGeometry(left, top, (column + 1) * width() / columns - left,
            (row + 1) * height() / m_rows - top);
    }
}

// ---------------------------------------------------------------------------------------
// The spectrum, the luminance bar and the preview.

ColorSpectrum::ColorSpectrum(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(ToQString(Tr(ZT_TEXT("zaptile3", "色调和饱和度"))));
}

void ColorSpectrum::SetMark(int hue, int sat)
{
    m_hue = hue;
    m_sat = sat;
    update();
}

QPoint ColorSpectrum::Point(int hue, int sat) const
{
    // Hue runs from left to right and saturation from bottom to top, so full saturation is the top
    // row.
    const QRect inside = Inside(rect());
    return {inside.left() + Scale(hue, kHueCount - 1, inside.width() - 1),
        inside.top() + Scale(kHLSMax - sat, kHLSMax, inside.height() - 1)};
}

void ColorSpectrum::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawSunken(painter, rect(), palette());
    const QRect inside = Inside(rect());
    // The picture depends only on the size, because luminance is fixed at half its maximum. It is
    // kept between paints, and moving the mark redraws only the cross over it.
    if (m_image.size() != inside.size()) {
        m_image = QImage(inside.size(), QImage::Format_RGB32);
        for (int y = 0; y < inside.height(); ++y) {
            const int sat = kHLSMax - Scale(y, std::max(1, inside.height() - 1), kHLSMax);
            for (int x = 0; x < inside.width(); ++x) {
                const int hue = Scale(x, std::max(1, inside.width() - 1), kHueCount - 1);
                m_image.setPixel(x, y, ToColor(HLStoRGB({hue, kHLSMax / 2, sat})).rgb());
            }
        }
    }
    painter.drawImage(inside.topLeft(), m_image);
    // A cross with an open middle, so the colour under it stays visible.
    painter.setClipRect(inside);
    painter.setPen(Qt::black);
    // Near a border the clip cuts the arms off, so they do not run over the sunken edge.
    const QPoint at = Point(m_hue, m_sat);
    constexpr int kGap = 3;
    constexpr int kArm = 7;
    painter.drawLine(at.x() - kGap - kArm, at.y(), at.x() - kGap, at.y());
    painter.drawLine(at.x() + kGap, at.y(), at.x() + kGap + kArm, at.y());
    painter.drawLine(at.x(), at.y() - kGap - kArm, at.x(), at.y() - kGap);
    painter.drawLine(at.x(), at.y() + kGap, at.x(), at.y() + kGap + kArm);
}

void ColorSpectrum::mousePressEvent(QMouseEvent* event) { Pick(event->position().toPoint()); }

void ColorSpectrum::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        Pick(event->position().toPoint());
    }
}

void ColorSpectrum::Pick(QPoint point)
{
    const QRect inside = Inside(rect());
    // A drag that leaves the widget still reports positions; clamping holds the pick at the
    // nearest edge. The scaling below is the reverse of Point.
    const int x = std::clamp(point.x() - inside.left(), 0, inside.width() - 1);
    const int y = std::clamp(point.y() - inside.top(), 0, inside.height() - 1);
    if (picked) {
        picked(Scale(x, std::max(1, inside.width() - 1), kHueCount - 1),
            kHLSMax - Scale(y, std::max(1, inside.height() - 1), kHLSMax));
    }
}

LuminanceBar::LuminanceBar(int barWidth, QWidget* parent) : QWidget(parent), m_barWidth(barWidth)
{
    setAccessibleName(ToQString(Tr(ZT_TEXT("zaptile3", "亮度"))));
}

void LuminanceBar::Set(const HLS& hls)
{
    // Hue and saturation are needed as well as luminance, since they colour the whole bar.
    m_hls = hls;
    update();
}

int LuminanceBar::Y(int lum) const
{
    const QRect inside = Inside(Bar());
    return inside.top() + Scale(kHLSMax - lum, kHLSMax, inside.height() - 1);
}

void LuminanceBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawSunken(painter, Bar(), palette());
    const QRect inside = Inside(Bar());
    // One line per pixel row, lightest at the top, drawn anew on every paint because the colours
    // change with hue and saturation.
    for (int y = 0; y < inside.height(); ++y) {
        const int lum = kHLSMax - Scale(y, std::max(1, inside.height() - 1), kHLSMax);
        painter.fillRect(inside.left(), inside.top() + y, inside.width(), 1,
            ToColor(HLStoRGB({m_hls.hue, lum, m_hls.sat})));
    }
    const int y = Y(m_hls.lum);
    const int left = Bar().right() + 2;
    // The arrow shrinks to fit the space beside the bar: with the bar's right edge at 15 and a
    // widget 22 wide, left is 17 and size is min(22 - 17 - 1, 6) = 4.
    const int size = std::min(width() - left - 1, 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(
        QPolygon({QPoint(left, y), QPoint(left + size, y - size), QPoint(left + size, y + size)}));
}

void LuminanceBar::mousePressEvent(QMouseEvent* event) { Pick(event->position().toPoint()); }

void LuminanceBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        Pick(event->position().toPoint());
    }
}

void LuminanceBar::Pick(QPoint point)
{
    const QRect inside = Inside(Bar());
    // Only the height counts, so a press on the arrow's side of the widget picks a luminance too.
    const int y = std::clamp(point.y() - inside.top(), 0, inside.height() - 1);
    if (picked) {
        picked(kHLSMax - Scale(y, std::max(1, inside.height() - 1), kHLSMax));
    }
}

ColorPreview::ColorPreview(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(ToQString(Tr(ZT_TEXT("zaptile3", "颜色"))));
}

void ColorPreview::SetColor(win::COLORREF color)
{
    m_color = color;
    // The name stays fixed and the colour goes into the description, which is renewed with each
    // change.
    setAccessibleDescription(SpokenColor(color));
    update();
}

void ColorPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawSunken(painter, rect(), palette());
    painter.fillRect(Inside(rect()), ToColor(m_color));
}

} // namespace platform
