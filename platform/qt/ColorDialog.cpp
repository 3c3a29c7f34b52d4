/*
 * Builds the colour dialog from a template and keeps the current colour in two forms, RGB in
 * m_color and hue, luminance and saturation in m_hls. Swatches, spectrum, luminance bar and typed
 * fields all end in ChooseRGB or ChooseHLS, which store one form, derive the other and let
 * ShowColor refresh the fields and widgets. The custom colours live in an array that outlasts the
 * dialog: the constructor fills the custom grid from it and AddCustomColor writes to both.
 */
#include "platform/qt/ColorDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "platform/Translate.h"
#include "platform/qt/ColorWidgets.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// A label's text without its mnemonic and colon: ZT_TEXT("zaptile3", "色调(&E):") reads "色调".
QString Spoken(const QString& label)
{
    QString text = label;
    // The bracketed mnemonic has to go first: once the ampersand alone is removed, "(E)" would no
    // longer match and would stay in the text.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    return text.trimmed();
}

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
    {Kind::Static, ids::kBasicLabel, ZT_TEXT("zaptile3", "基本颜色(&B):"), 4, 4, 140, 9, kLabel},
    {Kind::Static, ids::kBasicBox, "", 4, 14, 140, 86, kChild},
    {Kind::Static, ids::kCustomLabel, ZT_TEXT("zaptile3", "自定义颜色(&C):"), 4, 106, 140, 9,
        kLabel},
    {Kind::Static, ids::kCustomBox, "", 4, 116, 140, 28, kChild},
    {Kind::PushButton, ids::kMix, ZT_TEXT("zaptile3", "规定自定义颜色(&D) >>"), 4, 150, 140, 14,
        kButton},
    {Kind::DefPushButton, static_cast<int>(IDOK), ZT_TEXT("zaptile3", "确定"), 4, 166, 44, 14,
        kButton | BS_DEFPUSHBUTTON},
    {Kind::PushButton, static_cast<int>(IDCANCEL), ZT_TEXT("zaptile3", "取消"), 52, 166, 44, 14,
        kButton},
    {Kind::Static, ids::kRainbow, "", 152, 4, 118, 116, kHidden},
    {Kind::Static, ids::kLumScroll, "", 280, 4, 8, 116, kHidden},
    {Kind::Static, ids::kCurrent, "", 152, 124, 40, 26, kHidden},
    {Kind::Static, ids::kSolidLeft, "", 152, 151, 20, 9, kHiddenRightLabel},
    {Kind::Static, ids::kSolidRight, "", 172, 151, 32, 9, kHiddenLabel},
    {Kind::Static, ids::kHueLabel, ZT_TEXT("zaptile3", "色调(&E):"), 196, 126, 41, 9,
        kHiddenRightLabel},
    {Kind::Edit, ids::kHue, "", 238, 124, 18, 12, kField},
    {Kind::Static, ids::kSatLabel, ZT_TEXT("zaptile3", "饱和度(&S):"), 196, 140, 41, 9,
        kHiddenRightLabel},
    {Kind::Edit, ids::kSat, "", 238, 138, 18, 12, kField},
    {Kind::Static, ids::kLumLabel, ZT_TEXT("zaptile3", "亮度(&L):"), 196, 154, 41, 9,
        kHiddenRightLabel},
    {Kind::Edit, ids::kLum, "", 238, 152, 18, 12, kField},
    {Kind::Static, ids::kRedLabel, ZT_TEXT("zaptile3", "红(&R):"), 258, 126, 25, 9,
        kHiddenRightLabel},
    {Kind::Edit, ids::kRed, "", 284, 124, 18, 12, kField},
    {Kind::Static, ids::kGreenLabel, ZT_TEXT("zaptile3", "绿(&G):"), 258, 140, 25, 9,
        kHiddenRightLabel},
    {Kind::Edit, ids::kGreen, "", 284, 138, 18, 12, kField},
    {Kind::Static, ids::kBlueLabel, ZT_TEXT("zaptile3", "蓝(&U):"), 258, 154, 25, 9,
        kHiddenRightLabel},
    {Kind::Edit, ids::kBlue, "", 284, 152, 18, 12, kField},
    {Kind::PushButton, ids::kAdd, ZT_TEXT("zaptile3", "添加到自定义颜色(&A)"), 152, 166, 150, 14,
        kHidden | WS_TABSTOP | WS_GROUP},
}};

// The caption under the preview, one text split at its bar between two labels: the bar
// stands where the preview's halves meet, the colour as chosen left of it, the nearest solid
// colour right of it.
constexpr std::string_view kSolidCaption = ZT_TEXT("zaptile3", "颜色|纯色(O)");

// The template has the full unfolded width. The constructor fixes the window at 150 units, so the
// controls that start at 152 lie beyond its right edge until Unfold widens it.
constexpr DialogTemplate kTemplate{0, ZT_TEXT("zaptile3", "颜色"), 2, 0, ids::kUnfoldedWidth,
    ids::kHeight, kModalDialog, "宋体", 9, kControls};

// The fields with their labels and the largest value each takes.
struct FieldInfo {
    int id;
    int label;
    int max;
};
// ShowColor pairs this table with its values by position, so the order here (hue, saturation,
// luminance, red, green, blue) must match the array there. It is also the tab order of the fields.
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
    // Filled with white on the first call only. Callers get a reference, so what they write is
    // still there when the next dialog is built.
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

    // The new widgets have the dialog as their parent, so Qt deletes them with it and the members
    // are plain pointers.
    m_basic = static_cast<ColorSwatchGrid*>(Replace(ids::kBasicBox,
        new ColorSwatchGrid(ids::kBasicColumns, ids::kBasicRows, ids::kBasicColors, this)));
    m_custom = static_cast<ColorSwatchGrid*>(Replace(ids::kCustomBox,
        new ColorSwatchGrid(ids::kBasicColumns, ids::kCustomRows, GetSavedCustomColors(), this)));
    m_spectrum = static_cast<ColorSpectrum*>(Replace(ids::kRainbow, new ColorSpectrum(this)));
    m_lumBar = static_cast<LuminanceBar*>(
        Replace(ids::kLumScroll, new LuminanceBar(BaseUnits().X(8), this)));
    // The arrow goes beside the bar, in the dialog's right margin.
    m_lumBar->resize(BaseUnits().X(16), m_lumBar->height());
    m_preview = static_cast<ColorPreview*>(Replace(ids::kCurrent, new ColorPreview(this)));

    const QString solid = ToQString(Tr(kSolidCaption));
    // The bar itself stays at the start of the right label: "颜色|纯色(O)" splits at 2 into "颜色" and
    // "|纯色(O)". A translation without a bar gives -1, which is raised to 0, so the whole text goes
    // to the right label and the left one is empty.
    const qsizetype bar = std::max<qsizetype>(solid.indexOf(QLatin1Char('|')), 0);
    SetWindowText(Control(ids::kSolidLeft), solid.left(bar));
    SetWindowText(Control(ids::kSolidRight), solid.mid(bar));

    // Ties a label to its widget: the label's mnemonic then moves the focus there, and the label's
    // text without its mnemonic becomes the name a screen reader says.
    const auto buddy = [this](int labelId, QWidget* target) {
        auto* label = static_cast<QLabel*>(Control(labelId));
        label->setBuddy(target);
        target->setAccessibleName(Spoken(label->text()));
    };
    buddy(ids::kBasicLabel, m_basic);
    buddy(ids::kCustomLabel, m_custom);
    // The grid has already checked its own swatch when it calls this. Clearing the other grid
    // leaves at most one swatch checked in the two, and Source::Swatch keeps ChooseRGB from
    // clearing the one just checked.
    m_basic->chosen = [this](int index) {
        m_custom->Select(-1);
        ChooseRGB(m_basic->Swatch(index)->Color(), Source::Swatch);
    };
    m_custom->chosen = [this](int index) {
        m_basic->Select(-1);
        ChooseRGB(m_custom->Swatch(index)->Color(), Source::Swatch);
    };
    // The spectrum supplies hue and saturation and the bar below supplies luminance; each takes
    // the remaining parts from m_hls, so a pick in one leaves the other's setting alone.
    m_spectrum->picked = [this](int hue, int sat) {
        ChooseHLS({hue, m_hls.lum, sat}, Source::Other);
    };
    m_lumBar->picked = [this](int lum) { ChooseHLS({m_hls.hue, lum, m_hls.sat}, Source::Other); };

    // Allows an empty field and up to three digits. The upper limits differ from field to field
    // and are applied in FieldEdited.
    const QRegularExpression digits(QStringLiteral("[0-9]{0,3}"));
    for (const FieldInfo& info : kFields) {
        QLineEdit* field = Field(info.id);
        buddy(info.label, field);
        field->setMaxLength(3);
        field->setValidator(new QRegularExpressionValidator(digits, field));
        // textEdited reports only what the user types, not setText. With textChanged, the values
        // ShowColor writes into the other fields would come back here as edits.
        connect(field, &QLineEdit::textEdited, this, [this, field] { FieldEdited(field); });
    }
    connect(static_cast<QPushButton*>(Control(ids::kMix)), &QPushButton::clicked, this,
        [this] { Unfold(); });
    connect(static_cast<QPushButton*>(Control(ids::kAdd)), &QPushButton::clicked, this,
        [this] { AddCustomColor(); });

    // The grids come first, as in the template, then the buttons, then the fields.
    std::vector<QWidget*> order;
    // Every swatch is put in the chain, although Tab stops only at the current one of each grid.
    // The current swatch changes, and this way the chain need not be rebuilt.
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
    // Comes last because it writes to the grids, fields and widgets set up above.
    SetCurrentColor(initial);
}

CColorDialog::~CColorDialog() = default;

QWidget* CColorDialog::Replace(int placeholderId, QWidget* widget)
{
    // Puts a widget where the template has an empty static, with the dialog's font and the same
    // initial visibility. It asks isHidden rather than isVisible because the dialog is not on
    // screen yet, and isVisible would be false for every child. The placeholder is hidden, not
    // deleted.
    QWidget* placeholder = Control(placeholderId);
    widget->setGeometry(placeholder->geometry());
    widget->setFont(font());
    widget->setVisible(!placeholder->isHidden());
    placeholder->hide();
    return widget;
}

void CColorDialog::SetCurrentColor(win::COLORREF color)
{
    // A COLORREF holds its colour in the low 24 bits, and Find compares whole values. With the top
    // byte cleared, 0x02FFFFFF is found as the white swatch.
    color &= 0xFFFFFF;
    const int basic = m_basic->Find(color);
    // The basic grid wins when both hold the colour: white checks the basic swatch and none of the
    // custom ones, though those start white too. A colour in neither grid leaves everything
    // unchecked.
    const int custom = basic < 0 ? m_custom->Find(color) : -1;
    m_basic->Select(basic);
    m_custom->Select(custom);
    if (basic >= 0) {
        // Besides being checked, the match becomes the grid's Tab stop. In the custom grid it also
        // becomes the well that AddCustomColor fills next.
        m_basic->SetCurrent(basic);
    } else if (custom >= 0) {
        m_custom->SetCurrent(custom);
    }
    // Passed as a swatch choice so that the selection just made is not cleared.
    ChooseRGB(color, Source::Swatch);
}

bool CColorDialog::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    // The focus goes to the basic grid even when the opening colour was found among the custom
    // ones. Answering false follows the Windows dialog convention for a focus that has already
    // been set.
    m_basic->Swatch(m_basic->Current())->setFocus(Qt::TabFocusReason);
    return false;
}

void CColorDialog::ChooseRGB(win::COLORREF color, Source source, const QLineEdit* editing)
{
    m_color = color;
    // Hue, luminance and saturation are all worked out afresh, so anything picked earlier for them
    // is lost here, unlike in ChooseHLS.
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
    // Only the RGB side is derived. Converting it back into m_hls could shift the picked numbers
    // through rounding.
    m_color = HLStoRGB(hls);
    if (source != Source::Swatch) {
        m_basic->Select(-1);
        m_custom->Select(-1);
    }
    ShowColor(editing);
}

void CColorDialog::ShowColor(const QLineEdit* editing)
{
    // Same order as kFields, since the loop below pairs the two by index.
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
    // The search finds an entry because only the fields listed in kFields are connected to this
    // method.
    const auto info = std::find_if(
        kFields.begin(), kFields.end(), [&](const FieldInfo& f) { return Field(f.id) == field; });
    // An emptied field reads as 0 and is applied as 0, while the field itself stays empty until
    // another change refreshes it.
    int value = field->text().toInt();
    // Typing 300 for red turns the text into 255 at once. The clamp has to come before the cast to
    // a byte below, which would make 44 of 300.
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
    // A hue, saturation or luminance edit starts from the stored m_hls and a red, green or blue
    // edit from m_color, so the two parts not typed stay exact. The field is passed along so that
    // ShowColor leaves it alone; otherwise "07" would become "7" while the user is still typing.
    if (info->id == ids::kHue || info->id == ids::kSat || info->id == ids::kLum) {
        ChooseHLS(hls, Source::Fields, field);
    } else {
        ChooseRGB(color, Source::Fields, field);
    }
}

void CColorDialog::Unfold()
{
    // Unfolding goes one way: nothing folds the dialog again, and the button that led here ends up
    // disabled.
    if (m_unfolded) {
        return;
    }
    m_unfolded = true;
    setFixedSize(BaseUnits().X(ids::kUnfoldedWidth), BaseUnits().Y(ids::kHeight));
    for (const int id : kUnfoldedIds) {
        Control(id)->show();
    }
    // The widgets that took the place of placeholders are shown through their members;
    // kUnfoldedIds leaves out their ids, as showing those would bring back the empty statics.
    m_spectrum->show();
    m_lumBar->show();
    m_preview->show();
    // The focus moves before the button is disabled, since Qt moves the focus on by itself when
    // the focused widget is disabled.
    Field(ids::kHue)->setFocus(Qt::TabFocusReason);
    Field(ids::kHue)->selectAll();
    Control(ids::kMix)->setEnabled(false);
}

void CColorDialog::AddCustomColor()
{
    // The current well is the last one focused or chosen, or the first if none was, so the user
    // can pick the slot by clicking it before adding.
    const int slot = m_custom->Current();
    // The grid copied its colours when it was built, so the colour is written twice: here for
    // later dialogs and below for the swatch on screen.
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
// The cast is unchecked: the id must be that of one of the six edit controls.
QLineEdit* CColorDialog::Field(int id) const { return static_cast<QLineEdit*>(Control(id)); }
QPoint CColorDialog::SpectrumPoint(int hue, int sat) const { return m_spectrum->Point(hue, sat); }
int CColorDialog::LumBarY(int lum) const { return m_lumBar->Y(lum); }

} // namespace platform
