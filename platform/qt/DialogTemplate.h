#pragma once

// Dialogs built from the templates in res/: every control where its template puts it, in
// pixels worked out from the dialog font the way the Windows dialog manager does it, so
// that the layouts the dialogs were drawn with come out the same.

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "CString.h"
#include "DialogTemplates.h"

class QFontMetrics;
class QPushButton;

namespace platform {

class DataExchange;

// number * numerator / denominator, rounded half away from zero; -1 for a zero denominator.
constexpr int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const long long num = product < 0 ? -product : product;
    const long long den = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    const long long quotient = (num + den / 2) / den;
    return static_cast<int>(negative ? -quotient : quotient);
}

// The dialog font's average character width and its height, in pixels: four horizontal and
// eight vertical dialog units.
struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;

    constexpr int X(int dialogUnits) const { return MulDiv(dialogUnits, cx, 4); }
    constexpr int Y(int dialogUnits) const { return MulDiv(dialogUnits, cy, 8); }
    constexpr QRect Map(int x, int y, int width, int height) const
    {
        return QRect(X(x), Y(y), X(width), Y(height));
    }

    friend constexpr bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

// Measured as Windows measures it: the width of the 52 Latin letters, averaged and rounded
// half up, and the line height.
DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics);

// The families tried for a template's font, best first. The fonts the dialogs were laid out
// in are rarely installed here, so each has stand-ins of the same look that carry the
// Chinese glyphs.
QStringList DialogFontFamilies(std::string_view fontName);

// The template's font, made of the installed families among DialogFontFamilies.
QFont DialogFont(std::string_view fontName, int pointSize);

// The text a control shows (an edit box's contents, a button's or label's caption, a group
// box's title), and how to change it.
QString WindowText(const QWidget* control);
void SetWindowText(QWidget* control, const QString& text);

// Where a dialog gets what its template only names: the pictures of icon and bitmap
// controls, and the hot-key controls.
struct DialogResources {
    std::function<QPixmap(int pictureId)> picture;
    // Builds a hot-key control as a child of the given dialog; nullptr falls back to a
    // read-only field that takes no keys.
    std::function<QWidget*(const res::ControlTemplate&, QWidget* parent)> hotKey;
};

class TemplateDialog : public QDialog {
public:
    explicit TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* parent = nullptr,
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

    const res::DialogTemplate& Template() const { return m_template; }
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
    QWidget* CreateControl(const res::ControlTemplate& control);
    QWidget* CreatePicture(const res::ControlTemplate& control);
    void ApplyFocusPolicy(QWidget* widget, const res::ControlTemplate& control) const;

    res::DialogTemplate m_template;
    DialogResources m_resources;
    DialogBaseUnits m_units;
    std::vector<QWidget*> m_controls;
    QPushButton* m_defaultButton = nullptr;
    std::optional<int> m_endResult;
    bool m_initialised = false;
};

} // namespace platform
