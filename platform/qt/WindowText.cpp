/*
 * Reads and writes a widget's text by trying its Qt class against one fixed list, the same in both
 * directions, so what is set on a control can be read back from it.
 */
#include "platform/qt/WindowText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace platform {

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
    // A null control fails every cast above and ends here, giving an empty string, as does a child
    // widget of another class.
    return control && control->isWindow() ? control->windowTitle() : QString();
}

void SetWindowText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // This emits textChanged but not textEdited, and drops the box's undo history.
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        // Null and unlisted child widgets are left untouched.
        group->setTitle(text);
    } else if (control && control->isWindow()) {
        control->setWindowTitle(text);
    }
}

} // namespace platform
