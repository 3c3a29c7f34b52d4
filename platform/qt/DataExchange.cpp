#include "platform/qt/DataExchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QtGlobal>

#include <limits>
#include <utility>

#include "platform/Translate.h"
#include "platform/qt/DialogTemplate.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// Room beside a caption for a frame's icon, its three buttons and their gaps, in lines of the
// caption's font.
constexpr int kCaptionAllowance = 6;

QMessageBox::Icon IconOf(win::UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowRealMessageBox(QWidget* owner, const QString& text, const QString& caption, win::UINT type)
{
    QMessageBox box(IconOf(type), caption, text, QMessageBox::Ok, owner);
    // Messages carry names and lines read from files: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    // As wide as its caption needs, as a message box always is: a short message ("what??")
    // would otherwise leave the window manager no room to show the caption beside the
    // frame's icon and buttons. The box sizes itself from its layout, so the width goes in
    // as a row of the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const QFontMetrics title(titleFont);
        const int width = title.horizontalAdvance(caption) + kCaptionAllowance * title.height();
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    return IDOK;
}

MessageBoxHandler& CurrentHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

FrameworkTexts& Texts()
{
    static FrameworkTexts texts;
    return texts;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

void SetFrameworkTexts(const FrameworkTexts& texts) { Texts() = texts; }

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

int ShowMessageBox(QWidget* owner, const QString& text, win::UINT type)
{
    const QString caption = ToQString(Tr(Texts().applicationName));
    if (const MessageBoxHandler& handler = CurrentHandler()) {
        return handler(owner, text, caption, type);
    }
    return ShowRealMessageBox(owner, text, caption, type);
}

std::optional<int> ParseDialogInt(std::string_view text)
{
    constexpr long long kLargestMagnitude
        = -static_cast<long long>(std::numeric_limits<int>::min());

    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kLargestMagnitude) {
            return std::nullopt;
        }
    }
    if (i == firstDigit) {
        return std::nullopt;
    }
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

DataExchange::DataExchange(TemplateDialog& dialog, Direction direction)
    : m_dialog(dialog), m_direction(direction)
{ }

QWidget* DataExchange::Prepare(int id)
{
    if (m_failed) {
        return nullptr;
    }
    m_lastControl = m_dialog.Control(id);
    if (!m_lastControl) {
        qWarning("dialog %d has no control %d to exchange", m_dialog.Template().id, id);
    }
    return m_lastControl;
}

void DataExchange::Fail(const QString& message)
{
    m_failed = true;
    ShowMessageBox(&m_dialog, message, MB_ICONEXCLAMATION);
    // Back into the refused field, its text selected so that typing replaces it. Not every
    // window system hands the activation back to the dialog when the box goes away.
    if (m_dialog.isVisible()) {
        m_dialog.activateWindow();
    }
    if (m_lastControl) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl)) {
            edit->selectAll();
        }
    }
}

void DataExchange::DDX_Text(int id, int& value)
{
    QWidget* control = Prepare(id);
    if (!control) {
        return;
    }
    if (!IsSaving()) {
        SetWindowText(control, QString::number(value));
        return;
    }
    if (const std::optional<int> parsed = ParseDialogInt(WindowText(control).toStdString())) {
        value = *parsed;
    } else {
        Fail(ToQString(Tr(Texts().notAnInteger)));
    }
}

void DataExchange::DDX_Text(int id, CString& value)
{
    QWidget* control = Prepare(id);
    if (!control) {
        return;
    }
    if (IsSaving()) {
        value = ToCString(WindowText(control));
    } else {
        SetWindowText(control, QString::fromStdString(value.str()));
    }
}

void DataExchange::DDX_Check(int id, int& value)
{
    QWidget* control = Prepare(id);
    if (!control) {
        return;
    }
    if (!IsSaving()) {
        if (value < 0 || value > 2) {
            qWarning("check box %d given %d; shown unchecked", id, value);
            value = 0;
        }
        m_dialog.CheckDlgButton(id, value);
        return;
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        switch (box->checkState()) {
        case Qt::Unchecked:
            value = 0;
            break;
        case Qt::Checked:
            value = 1;
            break;
        case Qt::PartiallyChecked:
            value = 2;
            break;
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        value = button->isChecked() ? 1 : 0;
    }
}

void DataExchange::DDV_MinMaxInt(int value, int min, int max)
{
    if (m_failed || !IsSaving()) {
        return;
    }
    if (value < min || value > max) {
        Fail(ToQString(Tr(Texts().integerRange)).arg(QString::number(min), QString::number(max)));
    }
}

} // namespace platform
