#include "platform/qt/HotKeyCtrl.h"

#include <QKeyEvent>

#include "platform/qt/KeyMap.h"
#include "platform/qt/KeyNames.h"

namespace platform {

namespace {

// The modifier flag a modifier key stands for; 0 for every other key.
int ModifierFlagOf(int virtualKey)
{
    switch (virtualKey) {
    case win::VK_SHIFT:
        return win::HOTKEYF_SHIFT;
    case win::VK_CONTROL:
        return win::HOTKEYF_CONTROL;
    case win::VK_MENU:
        return win::HOTKEYF_ALT;
    default:
        return 0;
    }
}

// Keys the dialog needs for itself: moving between fields, OK and Cancel.
bool BelongsToDialog(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return !(held & (Qt::ControlModifier | Qt::AltModifier));
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return held == Qt::NoModifier;
    default:
        return false;
    }
}

} // namespace

CHotKeyCtrl::CHotKeyCtrl(QWidget* parent) : QLineEdit(parent)
{
    // Read-only keeps out typing, pasting and input methods; the keys come in through
    // keyPressEvent all the same.
    setReadOnly(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
}

void CHotKeyCtrl::SetHotKey(win::UINT virtualKey, win::UINT modifiers)
{
    m_beforeModifiers.reset();
    Store(static_cast<int>((virtualKey & 0xFF) | ((modifiers & 0xFF) << 8)));
}

void CHotKeyCtrl::Store(int hotKey)
{
    const bool changed = hotKey != m_hotKey;
    m_hotKey = hotKey;
    setText(HotKeyName(hotKey));
    if (changed) {
        Q_EMIT hotKeyChanged(hotKey);
    }
}

void CHotKeyCtrl::ShowModifiers(int flags)
{
    if (!m_beforeModifiers) {
        m_beforeModifiers = m_hotKey;
    }
    Store(flags << 8);
}

void CHotKeyCtrl::EndModifiers()
{
    if (m_beforeModifiers) {
        const int previous = *m_beforeModifiers;
        m_beforeModifiers.reset();
        Store(previous);
    }
}

bool CHotKeyCtrl::event(QEvent* event)
{
    // Ask for every key before any shortcut can claim it: Ctrl+C here is a key to bind, not
    // a copy.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!BelongsToDialog(*key)) {
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CHotKeyCtrl::keyPressEvent(QKeyEvent* event)
{
    if (BelongsToDialog(*event)) {
        event->ignore();
        return;
    }
    event->accept();
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Backspace && held == Qt::NoModifier) {
        m_beforeModifiers.reset();
        Store(0);
        return;
    }
    const int virtualKey = VirtualKeyFromEvent(*event);
    if (const int flag = ModifierFlagOf(virtualKey)) {
        // Some window systems report a modifier's own press without its flag.
        ShowModifiers(HotKeyModifiersFromQt(held) | flag);
        return;
    }
    // Keys with no code, and the Windows keys, which are no game keys, leave the field as
    // it is.
    if (virtualKey == 0 || virtualKey == win::VK_LWIN || virtualKey == win::VK_RWIN) {
        return;
    }
    m_beforeModifiers.reset();
    Store(HotKeyFromEvent(*event));
}

void CHotKeyCtrl::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    const int flag = ModifierFlagOf(VirtualKeyFromEvent(*event));
    if (flag == 0 || !m_beforeModifiers) {
        return;
    }
    // Some window systems report a modifier's release with its flag still set.
    const int stillHeld = HotKeyModifiersFromQt(event->modifiers()) & ~flag;
    if (stillHeld != 0) {
        Store(stillHeld << 8);
    } else {
        EndModifiers();
    }
}

void CHotKeyCtrl::focusOutEvent(QFocusEvent* event)
{
    // Modifiers still held when the focus leaves never get their key.
    EndModifiers();
    QLineEdit::focusOutEvent(event);
}

QWidget* CreateHotKeyCtrl(const ControlTemplate& /*control*/, QWidget* parent)
{
    return new CHotKeyCtrl(parent);
}

} // namespace platform
