#include "platform/qt/ColorDialog.h"

#include <QAbstractButton>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>
#include <span>

#include "platform/qt/QtText.h"

namespace platform {

// ---------------------------------------------------------------------------------------
// Colour arithmetic on the dialog's 0..240 scale, in whole numbers, rounding as the dialog
// shows its fields.

namespace {

constexpr int kRGBMax = 255;
// The hue a grey shows.
constexpr int kUndefinedHue = kHLSMax * 2 / 3;
constexpr int kHueCount = kHLSMax; // hues run 0..239: 240 is 0 again

int HueToRGB(int n1, int n2, int hue)
{
    if (hue < 0) {
        hue += kHLSMax;
    }
    if (hue > kHLSMax) {
        hue -= kHLSMax;
    }
    if (hue < kHLSMax / 6) {
        return n1 + (((n2 - n1) * hue + kHLSMax / 12) / (kHLSMax / 6));
    }
    if (hue < kHLSMax / 2) {
        return n2;
    }
    if (hue < kHLSMax * 2 / 3) {
        return n1 + (((n2 - n1) * (kHLSMax * 2 / 3 - hue) + kHLSMax / 12) / (kHLSMax / 6));
    }
    return n1;
}

std::uint8_t ToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, kRGBMax)); }

} // namespace

HLS RGBtoHLS(win::COLORREF color)
{
    const int r = win::GetRValue(color);
    const int g = win::GetGValue(color);
    const int b = win::GetBValue(color);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    HLS hls;
    hls.lum = ((high + low) * kHLSMax + kRGBMax) / (2 * kRGBMax);
    if (high == low) {
        hls.hue = kUndefinedHue;
        return hls;
    }
    const int range = high - low;
    if (hls.lum <= kHLSMax / 2) {
        hls.sat = (range * kHLSMax + (high + low) / 2) / (high + low);
    } else {
        const int rest = 2 * kRGBMax - high - low;
        hls.sat = (range * kHLSMax + rest / 2) / rest;
    }
    const auto delta
        = [&](int component) { return ((high - component) * (kHLSMax / 6) + range / 2) / range; };
    if (r == high) {
        hls.hue = delta(b) - delta(g);
    } else if (g == high) {
        hls.hue = kHLSMax / 3 + delta(r) - delta(b);
    } else {
        hls.hue = kHLSMax * 2 / 3 + delta(g) - delta(r);
    }
    if (hls.hue < 0) {
        hls.hue += kHLSMax;
    }
    if (hls.hue >= kHLSMax) {
        hls.hue -= kHLSMax;
    }
    return hls;
}

win::COLORREF HLStoRGB(const HLS& hls)
{
    if (hls.sat == 0) {
        // Rounded, so that a grey read back from its luminance is the grey it came from.
        const std::uint8_t grey = ToByte((hls.lum * kRGBMax + kHLSMax / 2) / kHLSMax);
        return win::RGB(grey, grey, grey);
    }
    const int magic2 = hls.lum <= kHLSMax / 2
        ? (hls.lum * (kHLSMax + hls.sat) + kHLSMax / 2) / kHLSMax
        : hls.lum + hls.sat - (hls.lum * hls.sat + kHLSMax / 2) / kHLSMax;
    const int magic1 = 2 * hls.lum - magic2;
    const auto component = [&](int hue) {
        return ToByte((HueToRGB(magic1, magic2, hue) * kRGBMax + kHLSMax / 2) / kHLSMax);
    };
    return win::RGB(
        component(hls.hue + kHLSMax / 3), component(hls.hue), component(hls.hue - kHLSMax / 3));
}

// ---------------------------------------------------------------------------------------
// The controls the template only holds places for.

namespace {

QColor ToColor(win::COLORREF color)
{
    return QColor(win::GetRValue(color), win::GetGValue(color), win::GetBValue(color));
}

// What a screen reader says for a swatch.
QString SpokenColor(win::COLORREF color)
{
    return QStringLiteral("红 %1，绿 %2，蓝 %3")
        .arg(win::GetRValue(color))
        .arg(win::GetGValue(color))
        .arg(win::GetBValue(color));
}

// A label's text without its mnemonic and colon: "色调(&E):" reads "色调".
QString Spoken(const QString& label)
{
    QString text = label;
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    return text.trimmed();
}

// The sunken two-pixel edge of the framework's colour wells.
void DrawSunken(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    qDrawWinPanel(&painter, rect, palette, true);
}

} // namespace

// One colour of a grid: a sunken well, framed in black while it is the chosen colour and
// with a dotted focus rectangle while it has the keyboard. The whole cell takes clicks.
class ColorSwatch final : public QAbstractButton {
public:
    ColorSwatch(ColorSwatchGrid& grid, int index);

    win::COLORREF Color() const { return m_color; }
    void SetColor(win::COLORREF color)
    {
        m_color = color;
        setAccessibleName(SpokenColor(color));
        update();
    }
    int Index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect cell = rect();
        if (hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        if (isChecked()) {
            painter.setPen(Qt::black);
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
        }
        const QRect well = cell.adjusted(3, 3, -3, -3);
        DrawSunken(painter, well, palette());
        painter.fillRect(well.adjusted(2, 2, -2, -2), ToColor(m_color));
    }
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A click always chooses: it never unchecks the chosen swatch.
    void nextCheckState() override { setChecked(true); }

private:
    ColorSwatchGrid& m_grid;
    int m_index;
    win::COLORREF m_color = 0;
};

// A grid of swatches, one tab stop: the arrows move through it and choose as they go. The
// grid itself only passes the focus on (its label's mnemonic gives it), and stays out of
// the tab chain.
class ColorSwatchGrid final : public QWidget {
public:
    ColorSwatchGrid(int rows, std::span<const win::COLORREF> colors, QWidget* parent)
        : QWidget(parent), m_rows(rows)
    {
        setFocusPolicy(Qt::ClickFocus);
        for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
            auto* swatch = new ColorSwatch(*this, i);
            swatch->SetColor(colors[static_cast<std::size_t>(i)]);
            connect(swatch, &QAbstractButton::clicked, this, [this, i] { Choose(i); });
            m_swatches.push_back(swatch);
        }
        SetCurrent(0);
    }

    // Told the index of each swatch the player chooses.
    std::function<void(int)> chosen;

    int Count() const { return static_cast<int>(m_swatches.size()); }
    ColorSwatch* Swatch(int index) const { return m_swatches[static_cast<std::size_t>(index)]; }
    int Current() const { return m_current; }

    // Where the keyboard is in the grid: the one swatch that Tab reaches.
    void SetCurrent(int index)
    {
        m_current = index;
        for (ColorSwatch* swatch : m_swatches) {
            swatch->setFocusPolicy(swatch->Index() == index ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
    // Frames the swatch of the chosen colour; -1 frames none.
    void Select(int index)
    {
        for (ColorSwatch* swatch : m_swatches) {
            swatch->setChecked(swatch->Index() == index);
        }
    }
    int Find(win::COLORREF color) const
    {
        const auto found = std::find_if(m_swatches.begin(), m_swatches.end(),
            [color](const ColorSwatch* swatch) { return swatch->Color() == color; });
        return found == m_swatches.end() ? -1 : static_cast<int>(found - m_swatches.begin());
    }

    void Choose(int index)
    {
        SetCurrent(index);
        Select(index);
        if (chosen) {
            chosen(index);
        }
    }

    // Left and Right run on through the rows, Up and Down wrap within the column.
    bool Move(int from, int key)
    {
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
            to = (from + count - color_dialog::kBasicColumns) % count;
            break;
        case Qt::Key_Down:
            to = (from + color_dialog::kBasicColumns) % count;
            break;
        default:
            return false;
        }
        Choose(to);
        Swatch(to)->setFocus(Qt::TabFocusReason);
        return true;
    }

protected:
    void focusInEvent(QFocusEvent* event) override { Swatch(m_current)->setFocus(event->reason()); }
    void resizeEvent(QResizeEvent*) override
    {
        const int columns = color_dialog::kBasicColumns;
        for (ColorSwatch* swatch : m_swatches) {
            const int column = swatch->Index() % columns;
            const int row = swatch->Index() / columns;
            const int left = column * width() / columns;
            const int top = row * height() / m_rows;
            swatch->setGeometry(left, top, (column + 1) * width() / columns - left,
                (row + 1) * height() / m_rows - top);
        }
    }

private:
    int m_rows;
    int m_current = 0;
    std::vector<ColorSwatch*> m_swatches;
};

ColorSwatch::ColorSwatch(ColorSwatchGrid& grid, int index)
    : QAbstractButton(&grid), m_grid(grid), m_index(index)
{
    setCheckable(true);
}

void ColorSwatch::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)
        || !m_grid.Move(m_index, event->key())) {
        QAbstractButton::keyPressEvent(event);
    }
}

void ColorSwatch::focusInEvent(QFocusEvent* event)
{
    if (m_grid.Current() != m_index) {
        m_grid.SetCurrent(m_index);
    }
    QAbstractButton::focusInEvent(event);
}

namespace {

// The inside of a sunken well.
QRect Inside(const QRect& rect) { return rect.adjusted(2, 2, -2, -2); }

int Scale(int value, int from, int to) { return (value * to + from / 2) / from; }

} // namespace

// Hue across, saturation up, at half luminance; the cross marks the current colour.
class ColorSpectrum final : public QWidget {
public:
    explicit ColorSpectrum(QWidget* parent) : QWidget(parent)
    {
        setAccessibleName(QStringLiteral("色调和饱和度"));
    }

    std::function<void(int hue, int sat)> picked;

    void SetMark(int hue, int sat)
    {
        m_hue = hue;
        m_sat = sat;
        update();
    }
    QPoint Point(int hue, int sat) const
    {
        const QRect inside = Inside(rect());
        return {inside.left() + Scale(hue, kHueCount - 1, inside.width() - 1),
            inside.top() + Scale(kHLSMax - sat, kHLSMax, inside.height() - 1)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DrawSunken(painter, rect(), palette());
        const QRect inside = Inside(rect());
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
        const QPoint at = Point(m_hue, m_sat);
        constexpr int kGap = 3;
        constexpr int kArm = 7;
        painter.drawLine(at.x() - kGap - kArm, at.y(), at.x() - kGap, at.y());
        painter.drawLine(at.x() + kGap, at.y(), at.x() + kGap + kArm, at.y());
        painter.drawLine(at.x(), at.y() - kGap - kArm, at.x(), at.y() - kGap);
        painter.drawLine(at.x(), at.y() + kGap, at.x(), at.y() + kGap + kArm);
    }
    void mousePressEvent(QMouseEvent* event) override { Pick(event->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton) {
            Pick(event->position().toPoint());
        }
    }

private:
    void Pick(QPoint point)
    {
        const QRect inside = Inside(rect());
        const int x = std::clamp(point.x() - inside.left(), 0, inside.width() - 1);
        const int y = std::clamp(point.y() - inside.top(), 0, inside.height() - 1);
        if (picked) {
            picked(Scale(x, std::max(1, inside.width() - 1), kHueCount - 1),
                kHLSMax - Scale(y, std::max(1, inside.height() - 1), kHLSMax));
        }
    }

    QImage m_image;
    int m_hue = 0;
    int m_sat = 0;
};

// The current hue and saturation from white at the top to black at the bottom, with an
// arrow beside it at the current luminance.
class LuminanceBar final : public QWidget {
public:
    LuminanceBar(int barWidth, QWidget* parent) : QWidget(parent), m_barWidth(barWidth)
    {
        setAccessibleName(QStringLiteral("亮度"));
    }

    std::function<void(int lum)> picked;

    void Set(const HLS& hls)
    {
        m_hls = hls;
        update();
    }
    int Y(int lum) const
    {
        const QRect inside = Inside(Bar());
        return inside.top() + Scale(kHLSMax - lum, kHLSMax, inside.height() - 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DrawSunken(painter, Bar(), palette());
        const QRect inside = Inside(Bar());
        for (int y = 0; y < inside.height(); ++y) {
            const int lum = kHLSMax - Scale(y, std::max(1, inside.height() - 1), kHLSMax);
            painter.fillRect(inside.left(), inside.top() + y, inside.width(), 1,
                ToColor(HLStoRGB({m_hls.hue, lum, m_hls.sat})));
        }
        const int y = Y(m_hls.lum);
        const int left = Bar().right() + 2;
        const int size = std::min(width() - left - 1, 6);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygon(
            {QPoint(left, y), QPoint(left + size, y - size), QPoint(left + size, y + size)}));
    }
    void mousePressEvent(QMouseEvent* event) override { Pick(event->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton) {
            Pick(event->position().toPoint());
        }
    }

private:
    QRect Bar() const { return QRect(0, 0, m_barWidth, height()); }
    void Pick(QPoint point)
    {
        const QRect inside = Inside(Bar());
        const int y = std::clamp(point.y() - inside.top(), 0, inside.height() - 1);
        if (picked) {
            picked(kHLSMax - Scale(y, std::max(1, inside.height() - 1), kHLSMax));
        }
    }

    int m_barWidth;
    HLS m_hls;
};

// The current colour, beside the solid colour nearest to it (the same on a display of
// millions of colours).
class ColorPreview final : public QWidget {
public:
    explicit ColorPreview(QWidget* parent) : QWidget(parent)
    {
        setAccessibleName(QStringLiteral("颜色"));
    }
    void SetColor(win::COLORREF color)
    {
        m_color = color;
        setAccessibleDescription(SpokenColor(color));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DrawSunken(painter, rect(), palette());
        painter.fillRect(Inside(rect()), ToColor(m_color));
    }

private:
    win::COLORREF m_color = 0;
};

// ---------------------------------------------------------------------------------------
// The dialog.

namespace {

namespace ids = color_dialog;
using Kind = ControlTemplate::Kind;
using namespace style;

// The parts behind "规定自定义颜色" start hidden.
constexpr std::uint32_t kHidden = WS_CHILD;
constexpr std::uint32_t kLabel = kChild | SS_LEFT;
constexpr std::uint32_t kRightLabel = kChild | SS_RIGHT;
constexpr std::uint32_t kHiddenRightLabel = kHidden | SS_RIGHT;
constexpr std::uint32_t kHiddenLabel = kHidden | SS_LEFT;
constexpr std::uint32_t kButton = kChild | WS_TABSTOP | WS_GROUP;
constexpr std::uint32_t kField = kHidden | WS_BORDER | WS_TABSTOP | WS_GROUP;

// The wells sit where the template's empty statics are. Without a help button (no flags ask
// for one) 确定 and 取消 keep their places.
constexpr std::array<ControlTemplate, 25> kControls{{
    {Kind::Static, ids::kBasicLabel, "基本颜色(&B):", 4, 4, 140, 9, kLabel},
    {Kind::Static, ids::kBasicBox, "", 4, 14, 140, 86, kChild},
    {Kind::Static, ids::kCustomLabel, "自定义颜色(&C):", 4, 106, 140, 9, kLabel},
    {Kind::Static, ids::kCustomBox, "", 4, 116, 140, 28, kChild},
    {Kind::PushButton, ids::kMix, "规定自定义颜色(&D) >>", 4, 150, 140, 14, kButton},
    {Kind::DefPushButton, static_cast<int>(IDOK), "确定", 4, 166, 44, 14,
        kButton | BS_DEFPUSHBUTTON},
    {Kind::PushButton, static_cast<int>(IDCANCEL), "取消", 52, 166, 44, 14, kButton},
    {Kind::Static, ids::kRainbow, "", 152, 4, 118, 116, kHidden},
    {Kind::Static, ids::kLumScroll, "", 280, 4, 8, 116, kHidden},
    {Kind::Static, ids::kCurrent, "", 152, 124, 40, 26, kHidden},
    {Kind::Static, ids::kSolidLeft, "颜色", 152, 151, 20, 9, kHiddenRightLabel},
    {Kind::Static, ids::kSolidRight, "|纯色(O)", 172, 151, 32, 9, kHiddenLabel},
    {Kind::Static, ids::kHueLabel, "色调(&E):", 196, 126, 41, 9, kHiddenRightLabel},
    {Kind::Edit, ids::kHue, "", 238, 124, 18, 12, kField},
    {Kind::Static, ids::kSatLabel, "饱和度(&S):", 196, 140, 41, 9, kHiddenRightLabel},
    {Kind::Edit, ids::kSat, "", 238, 138, 18, 12, kField},
    {Kind::Static, ids::kLumLabel, "亮度(&L):", 196, 154, 41, 9, kHiddenRightLabel},
    {Kind::Edit, ids::kLum, "", 238, 152, 18, 12, kField},
    {Kind::Static, ids::kRedLabel, "红(&R):", 258, 126, 25, 9, kHiddenRightLabel},
    {Kind::Edit, ids::kRed, "", 284, 124, 18, 12, kField},
    {Kind::Static, ids::kGreenLabel, "绿(&G):", 258, 140, 25, 9, kHiddenRightLabel},
    {Kind::Edit, ids::kGreen, "", 284, 138, 18, 12, kField},
    {Kind::Static, ids::kBlueLabel, "蓝(&U):", 258, 154, 25, 9, kHiddenRightLabel},
    {Kind::Edit, ids::kBlue, "", 284, 152, 18, 12, kField},
    {Kind::PushButton, ids::kAdd, "添加到自定义颜色(&A)", 152, 166, 150, 14,
        kHidden | WS_TABSTOP | WS_GROUP},
}};

constexpr DialogTemplate kTemplate{
    0, "颜色", 2, 0, ids::kUnfoldedWidth, ids::kHeight, kModalDialog, "宋体", 9, kControls};

// The fields with their labels and the largest value each takes.
struct FieldInfo {
    int id;
    int label;
    int max;
};
constexpr std::array<FieldInfo, 6> kFields{{
    {ids::kHue, ids::kHueLabel, kHueCount - 1},
    {ids::kSat, ids::kSatLabel, kHLSMax},
    {ids::kLum, ids::kLumLabel, kHLSMax},
    {ids::kRed, ids::kRedLabel, kRGBMax},
    {ids::kGreen, ids::kGreenLabel, kRGBMax},
    {ids::kBlue, ids::kBlueLabel, kRGBMax},
}};

// What unfolding shows.
constexpr std::array kUnfoldedIds{ids::kSolidLeft, ids::kSolidRight, ids::kHueLabel, ids::kHue,
    ids::kSatLabel, ids::kSat, ids::kLumLabel, ids::kLum, ids::kRedLabel, ids::kRed,
    ids::kGreenLabel, ids::kGreen, ids::kBlueLabel, ids::kBlue, ids::kAdd};

} // namespace

std::array<win::COLORREF, color_dialog::kCustomCount>& CColorDialog::GetSavedCustomColors()
{
    static std::array<win::COLORREF, color_dialog::kCustomCount> colors = [] {
        std::array<win::COLORREF, color_dialog::kCustomCount> white{};
        white.fill(win::RGB(255, 255, 255));
        return white;
    }();
    return colors;
}

CColorDialog::CColorDialog(win::COLORREF initial, win::DWORD /*flags*/, QWidget* parent)
    : TemplateDialog(kTemplate, parent)
{
    // A fixed frame: no sizing border, no minimise or maximise button.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    m_basic = static_cast<ColorSwatchGrid*>(
        Replace(ids::kBasicBox, new ColorSwatchGrid(ids::kBasicRows, ids::kBasicColors, this)));
    m_custom = static_cast<ColorSwatchGrid*>(Replace(
        ids::kCustomBox, new ColorSwatchGrid(ids::kCustomRows, GetSavedCustomColors(), this)));
    m_spectrum = static_cast<ColorSpectrum*>(Replace(ids::kRainbow, new ColorSpectrum(this)));
    m_lumBar = static_cast<LuminanceBar*>(
        Replace(ids::kLumScroll, new LuminanceBar(BaseUnits().X(8), this)));
    // The arrow goes beside the bar, in the dialog's right margin.
    m_lumBar->resize(BaseUnits().X(16), m_lumBar->height());
    m_preview = static_cast<ColorPreview*>(Replace(ids::kCurrent, new ColorPreview(this)));

    const auto buddy = [this](int labelId, QWidget* target) {
        auto* label = static_cast<QLabel*>(Control(labelId));
        label->setBuddy(target);
        target->setAccessibleName(Spoken(label->text()));
    };
    buddy(ids::kBasicLabel, m_basic);
    buddy(ids::kCustomLabel, m_custom);
    m_basic->chosen = [this](int index) {
        m_custom->Select(-1);
        ChooseRGB(m_basic->Swatch(index)->Color(), Source::Swatch);
    };
    m_custom->chosen = [this](int index) {
        m_basic->Select(-1);
        ChooseRGB(m_custom->Swatch(index)->Color(), Source::Swatch);
    };
    m_spectrum->picked = [this](int hue, int sat) {
        ChooseHLS({hue, m_hls.lum, sat}, Source::Other);
    };
    m_lumBar->picked = [this](int lum) { ChooseHLS({m_hls.hue, lum, m_hls.sat}, Source::Other); };

    const QRegularExpression digits(QStringLiteral("[0-9]{0,3}"));
    for (const FieldInfo& info : kFields) {
        QLineEdit* field = Field(info.id);
        buddy(info.label, field);
        field->setMaxLength(3);
        field->setValidator(new QRegularExpressionValidator(digits, field));
        connect(field, &QLineEdit::textEdited, this, [this, field] { FieldEdited(field); });
    }
    connect(static_cast<QPushButton*>(Control(ids::kMix)), &QPushButton::clicked, this,
        [this] { Unfold(); });
    connect(static_cast<QPushButton*>(Control(ids::kAdd)), &QPushButton::clicked, this,
        [this] { AddCustomColor(); });

    // The grids come first, as in the template, then the buttons, then the fields.
    std::vector<QWidget*> order;
    for (const ColorSwatchGrid* grid : {m_basic, m_custom}) {
        for (int i = 0; i < grid->Count(); ++i) {
            order.push_back(grid->Swatch(i));
        }
    }
    for (const int id : {ids::kMix, static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) {
        order.push_back(Control(id));
    }
    for (const FieldInfo& info : kFields) {
        order.push_back(Field(info.id));
    }
    order.push_back(Control(ids::kAdd));
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    setFixedSize(BaseUnits().X(ids::kFoldedWidth), BaseUnits().Y(ids::kHeight));
    SetCurrentColor(initial);
}

CColorDialog::~CColorDialog() = default;

QWidget* CColorDialog::Replace(int placeholderId, QWidget* widget)
{
    QWidget* placeholder = Control(placeholderId);
    widget->setGeometry(placeholder->geometry());
    widget->setFont(font());
    widget->setVisible(!placeholder->isHidden());
    placeholder->hide();
    return widget;
}

void CColorDialog::SetCurrentColor(win::COLORREF color)
{
    color &= 0xFFFFFF;
    const int basic = m_basic->Find(color);
    const int custom = basic < 0 ? m_custom->Find(color) : -1;
    m_basic->Select(basic);
    m_custom->Select(custom);
    if (basic >= 0) {
        m_basic->SetCurrent(basic);
    } else if (custom >= 0) {
        m_custom->SetCurrent(custom);
    }
    ChooseRGB(color, Source::Swatch);
}

bool CColorDialog::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    m_basic->Swatch(m_basic->Current())->setFocus(Qt::TabFocusReason);
    return false;
}

void CColorDialog::ChooseRGB(win::COLORREF color, Source source, const QLineEdit* editing)
{
    m_color = color;
    m_hls = RGBtoHLS(color);
    if (source != Source::Swatch) {
        m_basic->Select(-1);
        m_custom->Select(-1);
    }
    ShowColor(editing);
}

void CColorDialog::ChooseHLS(const HLS& hls, Source source, const QLineEdit* editing)
{
    // The fields keep what was picked, a grey's hue and saturation included.
    m_hls = hls;
    m_color = HLStoRGB(hls);
    if (source != Source::Swatch) {
        m_basic->Select(-1);
        m_custom->Select(-1);
    }
    ShowColor(editing);
}

void CColorDialog::ShowColor(const QLineEdit* editing)
{
    const std::array values{m_hls.hue, m_hls.sat, m_hls.lum, int{win::GetRValue(m_color)},
        int{win::GetGValue(m_color)}, int{win::GetBValue(m_color)}};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        QLineEdit* field = Field(kFields[i].id);
        // The field being typed in keeps its text and caret.
        if (field != editing) {
            field->setText(QString::number(values[i]));
        }
    }
    m_spectrum->SetMark(m_hls.hue, m_hls.sat);
    m_lumBar->Set(m_hls);
    m_preview->SetColor(m_color);
}

void CColorDialog::FieldEdited(QLineEdit* field)
{
    const auto info = std::find_if(
        kFields.begin(), kFields.end(), [&](const FieldInfo& f) { return Field(f.id) == field; });
    int value = field->text().toInt();
    if (value > info->max) {
        value = info->max;
        field->setText(QString::number(value));
    }
    HLS hls = m_hls;
    win::COLORREF color = m_color;
    const auto r = win::GetRValue(color);
    const auto g = win::GetGValue(color);
    const auto b = win::GetBValue(color);
    const auto byte = static_cast<std::uint8_t>(value);
    switch (info->id) {
    case ids::kHue:
        hls.hue = value;
        break;
    case ids::kSat:
        hls.sat = value;
        break;
    case ids::kLum:
        hls.lum = value;
        break;
    case ids::kRed:
        color = win::RGB(byte, g, b);
        break;
    case ids::kGreen:
        color = win::RGB(r, byte, b);
        break;
    case ids::kBlue:
        color = win::RGB(r, g, byte);
        break;
    default:
        break;
    }
    if (info->id == ids::kHue || info->id == ids::kSat || info->id == ids::kLum) {
        ChooseHLS(hls, Source::Fields, field);
    } else {
        ChooseRGB(color, Source::Fields, field);
    }
}

void CColorDialog::Unfold()
{
    if (m_unfolded) {
        return;
    }
    m_unfolded = true;
    setFixedSize(BaseUnits().X(ids::kUnfoldedWidth), BaseUnits().Y(ids::kHeight));
    for (const int id : kUnfoldedIds) {
        Control(id)->show();
    }
    m_spectrum->show();
    m_lumBar->show();
    m_preview->show();
    Field(ids::kHue)->setFocus(Qt::TabFocusReason);
    Field(ids::kHue)->selectAll();
    Control(ids::kMix)->setEnabled(false);
}

void CColorDialog::AddCustomColor()
{
    const int slot = m_custom->Current();
    GetSavedCustomColors()[static_cast<std::size_t>(slot)] = m_color;
    m_custom->Swatch(slot)->SetColor(m_color);
    // The next colour added goes into the next well.
    m_custom->SetCurrent((slot + 1) % m_custom->Count());
}

QAbstractButton* CColorDialog::BasicSwatch(int index) const { return m_basic->Swatch(index); }
QAbstractButton* CColorDialog::CustomSwatch(int index) const { return m_custom->Swatch(index); }
QWidget* CColorDialog::BasicGrid() const { return m_basic; }
QWidget* CColorDialog::CustomGrid() const { return m_custom; }
QWidget* CColorDialog::Spectrum() const { return m_spectrum; }
QWidget* CColorDialog::LumBar() const { return m_lumBar; }
QWidget* CColorDialog::Preview() const { return m_preview; }
QLineEdit* CColorDialog::Field(int id) const { return static_cast<QLineEdit*>(Control(id)); }
QPoint CColorDialog::SpectrumPoint(int hue, int sat) const { return m_spectrum->Point(hue, sat); }
int CColorDialog::LumBarY(int lum) const { return m_lumBar->Y(lum); }

} // namespace platform
