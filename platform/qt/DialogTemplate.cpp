/*
 * Turns a dialog template into a fixed-size Qt dialog and runs it. The constructor builds the
 * controls in template order, and m_controls keeps that order, so one index serves both lists.
 * Showing the dialog loads its fields through OnInitDialog. OK saves them and closes only if no
 * value is refused, while Cancel closes without saving; both finish in EndDialog, whose result
 * DoModal returns.
 */
#include "platform/qt/DialogTemplate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "platform/Translate.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/QtText.h"

namespace platform {

TemplateDialog::TemplateDialog(
    const DialogTemplate& dialogTemplate, QWidget* parent, DialogResources resources)
    : QDialog(parent), m_template(dialogTemplate), m_resources(std::move(resources))
{
    // CustomizeWindowHint drops the default title bar hints, so a template without WS_SYSMENU asks
    // for no close button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.style & style::WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setWindowTitle(ToQString(Tr(m_template.caption)));

    // Without a font of its own a dialog is laid out in the dialog manager's font.
    const bool ownFont = (m_template.style & style::DS_SETFONT) && !m_template.fontName.empty();
    setFont(DialogFont(ownFont ? m_template.fontName : kSystemFontName, m_template.pointSize));
    // The units are measured from the font just set, and the size and every control below depend
    // on them, so this order matters.
    m_units = BaseUnitsOf(QFontMetrics(font(), this));
    setFixedSize(m_units.X(m_template.cx), m_units.Y(m_template.cy));

    m_controls.reserve(m_template.controls.size());
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = BuildControl(control, *this, m_units, m_resources);
        WireButton(widget, control);
        m_controls.push_back(widget);
        // Controls without WS_TABSTOP have at most click focus, so they stay out of the chain
        // linked here.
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

void TemplateDialog::WireButton(QWidget* widget, const ControlTemplate& control)
{
    auto* button = qobject_cast<QPushButton*>(widget);
    if (!button) {
        return;
    }
    // Only the first such button in the template becomes the default.
    if (control.kind == ControlTemplate::Kind::DefPushButton && !m_defaultButton) {
        button->setDefault(true);
        m_defaultButton = button;
    }
    if (control.id == static_cast<int>(IDOK)) {
        connect(button, &QPushButton::clicked, this, [this] { OnOK(); });
    } else if (control.id == static_cast<int>(IDCANCEL)) {
        connect(button, &QPushButton::clicked, this, [this] { OnCancel(); });
    }
}

int TemplateDialog::DoModal()
{
    // Cleared so that a result from an earlier run can't be returned again.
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
    // Qt's code only tells accepted from rejected; the exact number is kept here, so EndDialog(7)
    // makes DoModal return 7 although Qt sees Rejected.
    m_endResult = result;
    QDialog::done(result == IDOK ? Accepted : Rejected);
}

QWidget* TemplateDialog::Control(int id) const
{
    // If several controls share an id, the first in the template is found.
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
        // Nothing here turns tristate off again, so a box once shown indeterminate keeps offering
        // three states to clicks.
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
        // Set before OnInitDialog runs, so a nested call to show the dialog doesn't initialise it
        // twice.
        m_initialised = true;
        // When OnInitDialog returns false, the focus is left as it stands.
        if (OnInitDialog()) {
            const auto first
                = std::find_if(m_controls.begin(), m_controls.end(), [](const QWidget* widget) {
                      // The dialog isn't on screen yet, so isVisible would be false for every
                      // control; isHidden tells only of those hidden explicitly.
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

// Escape and the window's close button arrive here through QDialog, so they take the same path as
// the Cancel button.
void TemplateDialog::reject() { OnCancel(); }

// With nothing to exchange, saving can't fail and OK simply closes the dialog.
void TemplateDialog::DoDataExchange(DataExchange&) { }

bool TemplateDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void TemplateDialog::OnOK()
{
    // After a refusal the dialog stays open, but the fields exchanged before it have already been
    // written to their variables.
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void TemplateDialog::OnCancel() { EndDialog(IDCANCEL); }

} // namespace platform
