#pragma once

#include <QString>

class QWidget;

namespace platform {

// The text a control shows (an edit box's contents, a button's or label's caption, a group
// box's title, a window's title), and how to change it.
QString WindowText(const QWidget* control);
void SetWindowText(QWidget* control, const QString& text);

} // namespace platform
