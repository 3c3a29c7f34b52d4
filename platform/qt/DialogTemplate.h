#pragma once

// Dialogs built from the templates in res/: every control where its template puts it, in
// pixels worked out from the dialog font the way the Windows dialog manager does it.

#include <QDialog>

#include <optional>
#include <span>
#include <vector>

#include "platform/CString.h"
#include "platform/DialogTemplateTypes.h"
#include "platform/qt/ControlBuilder.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/WindowText.h"

class QPushButton;

namespace platform {

class DataExchange;

// A modal dialog built from a template: the controls come from the control builder, in the
// template's font and units; this class runs the dialog's life (data exchange, OK, Cancel,
// the result of DoModal).
class TemplateDialog : public QDialog {
public:
    explicit TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr,
        DialogResources resources = {});

    // Shows the dialog and waits; IDOK or IDCANCEL (or what EndDialog was given).
    int DoModal();

    // Fills the controls from the members (false) or reads and validates them back (true);
    // false if a value was refused, after telling the user.
    bool UpdateData(bool saveAndValidate = true);

    // Closes the dialog; DoModal answers the result.
    void EndDialog(int result);

    // The first control with that id, or nullptr.
    QWidget* Control(int id) const;
    // The controls, in template order: the n-th belongs to the n-th control template.
    std::span<QWidget* const> Controls() const { return m_controls; }
    QPushButton* DefaultButton() const { return m_defaultButton; }

    const DialogTemplate& Template() const { return m_template; }
    const DialogBaseUnits& BaseUnits() const { return m_units; }

    void SetDlgItemText(int id, const CString& text);
    // 0 unchecked, 1 checked, 2 indeterminate.
    void CheckDlgButton(int id, int check);

    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

protected:
    virtual void DoDataExchange(DataExchange& exchange);
    // Runs just before the dialog first shows; fills the controls. Answering true puts the
    // focus on the first control in the tab order.
    virtual bool OnInitDialog();
    // OK, Enter on the default OK button: reads the controls back and closes only if every
    // value was taken.
    virtual void OnOK();
    // Cancel, Escape and the close box: closes and changes nothing.
    virtual void OnCancel();

private:
    // Makes a button of the template work: OK and Cancel close, the first default button
    // answers Enter.
    void WireButton(QWidget* widget, const ControlTemplate& control);

    DialogTemplate m_template;
    DialogResources m_resources;
    DialogBaseUnits m_units;
    std::vector<QWidget*> m_controls;
    QPushButton* m_defaultButton = nullptr;
    std::optional<int> m_endResult;
    bool m_initialised = false;
};

} // namespace platform
