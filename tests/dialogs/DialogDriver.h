#pragma once

// Drives modal dialogs the way a player does: keys go to whatever window has the focus,
// through the window system's path (shortcuts first, then the focus widget), and clicks go
// to the buttons. The dialogs run their own event loops, so the driving happens from inside
// them, as soon as each dialog is up.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/DataExchange.h"
#include "platform/qt/DialogTemplate.h"

namespace dialog_testing {

// Runs `act` on the modal dialog of type Dialog as soon as it is up and has the keyboard,
// inside its own event loop. A dialog still open long after (never driven, or left open by a failed
// step) is cancelled, so that a broken test fails instead of hanging.
template <class Dialog> class WhenShown {
public:
    explicit WhenShown(std::function<void(Dialog&)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(5);
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [] { CancelStuckDialogs(); });
        m_watchdog.start(kGiveUpMs);
    }
    ~WhenShown()
    {
        m_poll.stop();
        m_watchdog.stop();
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    bool Ran() const { return m_ran; }

private:
    static constexpr int kGiveUpMs = 20000;

    void Poll()
    {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()
            || QGuiApplication::focusWindow() != dialog->windowHandle()) {
            return;
        }
        m_poll.stop();
        m_ran = true;
        m_act(*dialog);
    }

    static void CancelStuckDialogs()
    {
        while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a dialog was left open: " << dialog->windowTitle().toStdString();
            dialog->reject();
            if (QApplication::activeModalWidget() == dialog) {
                dialog->done(QDialog::Rejected);
            }
        }
    }

    std::function<void(Dialog&)> m_act;
    QTimer m_poll;
    QTimer m_watchdog;
    bool m_ran = false;
};

// The window the keyboard feeds now.
inline QWindow* FocusWindow() { return QGuiApplication::focusWindow(); }

// One key press and release, sent as the window system sends it: to the focus window.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* window = FocusWindow();
    ASSERT_NE(window, nullptr) << "no window has the keyboard";
    QTest::keyClick(window, key, modifiers);
}

// Types printable ASCII text into whatever has the focus.
inline void Type(const std::string& text)
{
    for (const char c : text) {
        QWindow* window = FocusWindow();
        ASSERT_NE(window, nullptr) << "no window has the keyboard";
        QTest::keyClick(window, c);
    }
}

inline void Click(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The ways a player closes a dialog.
enum class Finish { Ok, Enter, Cancel, Escape, Defaults };

// Closes a dialog the way given; Defaults clicks the button with that id.
inline void Close(platform::TemplateDialog& dialog, Finish finish, int defaultsButton)
{
    switch (finish) {
    case Finish::Ok:
        Click(dialog.Control(IDOK));
        break;
    case Finish::Enter:
        Press(Qt::Key_Return);
        break;
    case Finish::Cancel:
        Click(dialog.Control(IDCANCEL));
        break;
    case Finish::Escape:
        Press(Qt::Key_Escape);
        break;
    case Finish::Defaults:
        Click(dialog.Control(defaultsButton));
        break;
    }
}

// Clicks into a field, selects what it holds and types over it, as a player replaces a
// value: an empty text leaves the field empty.
inline void Retype(QWidget* field, const std::string& text)
{
    Click(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
    Type(text);
}

inline QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Message boxes are written down and answered OK at once instead of being shown.
class MessageBoxes {
public:
    MessageBoxes()
        : m_handler([this](QWidget* owner, const QString& text, const QString&, win::UINT) {
              texts.push_back(text);
              owners.push_back(owner);
              return static_cast<int>(IDOK);
          })
    { }

    std::vector<QString> texts;
    std::vector<QWidget*> owners;

private:
    platform::ScopedMessageBoxHandler m_handler;
};

} // namespace dialog_testing
