#include "DialogTemplate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>

#include "DataExchange.h"
#include "QtText.h"

namespace platform {

namespace {

using Kind = res::ControlTemplate::Kind;
using namespace std::string_view_literals;
namespace style = res::style;

// The dialog manager's own font. It is a bitmap font that no scalable font list carries,
// so it goes straight to the stand-ins.
constexpr std::string_view kSystemFont = "System"sv;

constexpr std::array kSongFonts{"宋体"sv, "SimSun"sv, "新宋体"sv, "NSimSun"sv};

// Ming-style faces for the Song fonts; AR PL UMing at 9 points has the same 6 by 12 pixel
// cell as the font the about box was drawn in.
constexpr std::array kSerifStandIns{"SimSun"sv, "宋体"sv, "AR PL UMing CN"sv, "AR PL SungtiL GB"sv,
    "Noto Serif CJK SC"sv, "Source Han Serif SC"sv, "Songti SC"sv};

// Every dialog ends its list with these, so that Chinese text always finds its glyphs.
constexpr std::array kSansStandIns{"WenQuanYi Micro Hei"sv, "Noto Sans CJK SC"sv,
    "Source Han Sans SC"sv, "Microsoft YaHei"sv, "PingFang SC"sv, "Droid Sans Fallback"sv};

bool IsSongFont(std::string_view name)
{
    return std::find(kSongFonts.begin(), kSongFonts.end(), name) != kSongFonts.end();
}

Qt::Alignment StaticAlignment(std::uint32_t controlStyle)
{
    switch (controlStyle & style::SS_TYPEMASK) {
    case style::SS_CENTER:
        return Qt::AlignHCenter | Qt::AlignTop;
    case style::SS_RIGHT:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

Qt::Alignment GroupTitleAlignment(std::uint32_t controlStyle)
{
    switch (controlStyle & style::BS_CENTER) {
    case style::BS_CENTER:
        return Qt::AlignHCenter;
    case style::BS_RIGHT:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

bool TakesFocus(Kind kind)
{
    switch (kind) {
    case Kind::DefPushButton:
    case Kind::PushButton:
    case Kind::Edit:
    case Kind::CheckBox:
    case Kind::HotKey:
        return true;
    case Kind::Static:
    case Kind::GroupBox:
    case Kind::Icon:
    case Kind::Bitmap:
        return false;
    }
    return false;
}

} // namespace

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics)
{
    static const QString letters
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return DialogBaseUnits{(metrics.horizontalAdvance(letters) / 26 + 1) / 2, metrics.height()};
}

QStringList DialogFontFamilies(std::string_view fontName)
{
    QStringList families;
    const auto add = [&families](std::string_view family) {
        const QString name = ToQString(family);
        if (!name.isEmpty() && !families.contains(name)) {
            families << name;
        }
    };
    if (fontName != kSystemFont) {
        add(fontName);
    }
    if (IsSongFont(fontName)) {
        std::for_each(kSerifStandIns.begin(), kSerifStandIns.end(), add);
    }
    std::for_each(kSansStandIns.begin(), kSansStandIns.end(), add);
    return families;
}

QFont DialogFont(std::string_view fontName, int pointSize)
{
    QStringList installed;
    for (const QString& family : DialogFontFamilies(fontName)) {
        if (QFontDatabase::hasFamily(family)) {
            installed << family;
        }
    }
    QFont font;
    if (!installed.isEmpty()) {
        font.setFamilies(installed);
    }
    font.setStyleHint(IsSongFont(fontName) ? QFont::Serif : QFont::SansSerif);
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    return font;
}

QString WindowText(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    return control && control->isWindow() ? control->windowTitle() : QString();
}

void SetWindowText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (control && control->isWindow()) {
        control->setWindowTitle(text);
    }
}

TemplateDialog::TemplateDialog(
    const res::DialogTemplate& dialogTemplate, QWidget* parent, DialogResources resources)
    : QDialog(parent), m_template(dialogTemplate), m_resources(std::move(resources))
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.style & style::WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setWindowTitle(ToQString(m_template.caption));

    // Without a font of its own a dialog is laid out in the dialog manager's font.
    const bool ownFont = (m_template.style & style::DS_SETFONT) && !m_template.fontName.empty();
    setFont(DialogFont(ownFont ? m_template.fontName : kSystemFont, m_template.pointSize));
    m_units = BaseUnitsOf(QFontMetrics(font(), this));
    setFixedSize(m_units.X(m_template.cx), m_units.Y(m_template.cy));

    m_controls.reserve(m_template.controls.size());
    QWidget* previousTabStop = nullptr;
    for (const res::ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control);
        m_controls.push_back(widget);
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop) {
                setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
    }
    // A group box is only a frame drawn around its neighbours; kept at the bottom it never
    // hides them or takes their clicks.
    for (QWidget* widget : m_controls) {
        if (qobject_cast<QGroupBox*>(widget)) {
            widget->lower();
        }
    }
}

QWidget* TemplateDialog::CreateControl(const res::ControlTemplate& control)
{
    const QString text = ToQString(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case Kind::DefPushButton:
    case Kind::PushButton: {
        auto* button = new QPushButton(text, this);
        if (control.kind == Kind::DefPushButton && !m_defaultButton) {
            button->setDefault(true);
            m_defaultButton = button;
        }
        if (control.id == IDOK) {
            connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
        } else if (control.id == IDCANCEL) {
            connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
        }
        widget = button;
        break;
    }
    case Kind::Edit: {
        auto* edit = new QLineEdit(text, this);
        edit->setFrame(control.style & style::WS_BORDER);
        widget = edit;
        break;
    }
    case Kind::Static: {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(StaticAlignment(control.style));
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case Kind::GroupBox: {
        auto* group = new QGroupBox(text, this);
        group->setAlignment(GroupTitleAlignment(control.style));
        widget = group;
        break;
    }
    case Kind::CheckBox:
        widget = new QCheckBox(text, this);
        break;
    case Kind::Icon:
    case Kind::Bitmap:
        widget = CreatePicture(control);
        break;
    case Kind::HotKey:
        if (m_resources.hotKey) {
            widget = m_resources.hotKey(control, this);
        }
        if (!widget) {
            auto* placeholder = new QLineEdit(this);
            placeholder->setReadOnly(true);
            placeholder->setFrame(control.style & style::WS_BORDER);
            widget = placeholder;
        }
        if (widget->parentWidget() != this) {
            widget->setParent(this);
        }
        break;
    }

    widget->setFont(font());
    if (control.kind != Kind::Icon && control.kind != Kind::Bitmap) {
        widget->setGeometry(m_units.Map(control.x, control.y, control.cx, control.cy));
    }
    ApplyFocusPolicy(widget, control);
    widget->setEnabled(!(control.style & style::WS_DISABLED));
    if (!(control.style & style::WS_VISIBLE)) {
        widget->hide();
    }
    return widget;
}

QWidget* TemplateDialog::CreatePicture(const res::ControlTemplate& control)
{
    auto* label = new QLabel(this);
    QRect rect = m_units.Map(control.x, control.y, control.cx, control.cy);
    const QPixmap picture = m_resources.picture ? m_resources.picture(control.picture) : QPixmap();
    if (!picture.isNull()) {
        // A picture control takes the size of its picture; only the position is the
        // template's.
        label->setPixmap(picture);
        rect.setSize(picture.deviceIndependentSize().toSize());
    }
    label->setGeometry(rect);
    return label;
}

void TemplateDialog::ApplyFocusPolicy(QWidget* widget, const res::ControlTemplate& control) const
{
    if (!TakesFocus(control.kind)) {
        widget->setFocusPolicy(Qt::NoFocus);
    } else if (control.style & style::WS_TABSTOP) {
        widget->setFocusPolicy(Qt::StrongFocus);
    } else {
        widget->setFocusPolicy(Qt::ClickFocus);
    }
}

int TemplateDialog::DoModal()
{
    m_endResult.reset();
    const int code = exec();
    return m_endResult.value_or(code == Accepted ? IDOK : IDCANCEL);
}

bool TemplateDialog::UpdateData(bool saveAndValidate)
{
    DataExchange exchange(
        *this, saveAndValidate ? DataExchange::Direction::Save : DataExchange::Direction::Load);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

void TemplateDialog::EndDialog(int result)
{
    m_endResult = result;
    QDialog::done(result == IDOK ? Accepted : Rejected);
}

QWidget* TemplateDialog::Control(int id) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_template.controls[i].id == id) {
            return m_controls[i];
        }
    }
    return nullptr;
}

void TemplateDialog::SetDlgItemText(int id, const CString& text)
{
    SetWindowText(Control(id), ToQString(text));
}

void TemplateDialog::CheckDlgButton(int id, int check)
{
    if (auto* box = qobject_cast<QCheckBox*>(Control(id))) {
        if (check == 2) {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            box->setCheckState(check == 1 ? Qt::Checked : Qt::Unchecked);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) {
        button->setChecked(check == 1);
    }
}

void TemplateDialog::setVisible(bool visible)
{
    // Each showing is a fresh start, as a modal dialog's window is made anew each time.
    if (visible && !m_initialised) {
        m_initialised = true;
        if (OnInitDialog()) {
            const auto first
                = std::find_if(m_controls.begin(), m_controls.end(), [](const QWidget* widget) {
                      return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
                          && !widget->isHidden();
                  });
            if (first != m_controls.end()) {
                (*first)->setFocus(Qt::TabFocusReason);
                if (auto* edit = qobject_cast<QLineEdit*>(*first)) {
                    edit->selectAll();
                }
            }
        }
    } else if (!visible) {
        m_initialised = false;
    }
    QDialog::setVisible(visible);
}

void TemplateDialog::accept() { OnOK(); }

void TemplateDialog::reject() { OnCancel(); }

void TemplateDialog::DoDataExchange(DataExchange&) { }

bool TemplateDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void TemplateDialog::OnOK()
{
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void TemplateDialog::OnCancel() { EndDialog(IDCANCEL); }

} // namespace platform
