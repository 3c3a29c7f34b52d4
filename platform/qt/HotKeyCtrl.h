#pragma once

#include <QLineEdit>

#include <optional>

#include "platform/DialogTemplateTypes.h"
#include "platform/WinTypes.h"

namespace platform {

// A field that takes one key press, with the modifiers held with it, and shows its name
// ("Ctrl + Shift + A"). Its value has the virtual-key code in the low byte and the
// HOTKEYF_* flags in the next, 0 while it holds no key.
//
// Tab, Shift+Tab, Enter and Escape still belong to the dialog (focus, OK, Cancel), and
// Backspace empties the field; every other key is taken, Space and the arrows included,
// since the game may be played with any of them. Holding only modifiers shows them ("Shift
// + ") until a key comes; letting them go without one brings the old value back.
class CHotKeyCtrl final : public QLineEdit {
    Q_OBJECT

public:
    explicit CHotKeyCtrl(QWidget* parent = nullptr);

    win::DWORD GetHotKey() const { return static_cast<win::DWORD>(m_hotKey); }
    void SetHotKey(win::UINT virtualKey, win::UINT modifiers);

Q_SIGNALS:
    void hotKeyChanged(int hotKey);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Store(int hotKey);
    // Shows only the modifiers held, remembering what to go back to.
    void ShowModifiers(int flags);
    void EndModifiers();

    int m_hotKey = 0;
    // The value from before a run of modifier-only presses; empty outside such a run.
    std::optional<int> m_beforeModifiers;
};

// The hot-key factory for dialog templates: a CHotKeyCtrl in the template's place.
QWidget* CreateHotKeyCtrl(const ControlTemplate& control, QWidget* parent);

} // namespace platform
