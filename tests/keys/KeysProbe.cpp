// A program that reports, one line at a time on standard output, what the key services see
// on the display it runs on, so that a test can drive that display from outside:
//
//   keys_probe locks N   the lock state now ("caps=0 num=0 scroll=0"), then each change
//                        the watcher reports; quits after N changes
//   keys_probe keys N    "ready" once its window has the keyboard focus, then for each key
//                        press "vk=... hotkey=..."; quits after N presses
//
// It gives up after a minute whatever happens, so a test that failed never leaves it behind.

#include <QApplication>
#include <QKeyEvent>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "platform/qt/KeyMap.h"
#include "platform/qt/KeyNames.h"
#include "platform/qt/LockKeys.h"

namespace {

constexpr int kGiveUpMs = 60'000;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

void PrintLocks(const platform::LockState& state)
{
    Out() << "caps=" << int{state.caps} << " num=" << int{state.num}
          << " scroll=" << int{state.scroll} << Qt::endl;
}

class KeyEcho final : public QWidget {
public:
    explicit KeyEcho(int presses) : m_left(presses)
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(200, 100);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Out() << "vk=" << platform::VirtualKeyFromEvent(*event)
              << " hotkey=" << platform::HotKeyFromEvent(*event) << Qt::endl;
        if (--m_left <= 0) {
            QApplication::quit();
        }
    }

private:
    int m_left;
};

int WatchLocks(QApplication& app, int changes)
{
    platform::LockKeyWatcher watcher;
    PrintLocks(platform::CurrentLockState());
    if (changes <= 0) {
        return 0;
    }
    QObject::connect(
        &watcher, &platform::LockKeyWatcher::changed, &app, [&changes](platform::LockState state) {
            PrintLocks(state);
            if (--changes <= 0) {
                QApplication::quit();
            }
        });
    return app.exec();
}

int EchoKeys(QApplication& app, int presses)
{
    KeyEcho window(presses);
    bool ready = false;
    QObject::connect(
        &app, &QGuiApplication::focusWindowChanged, &window, [&window, &ready](QWindow* focus) {
            if (!ready && focus && focus == window.windowHandle()) {
                ready = true;
                Out() << "ready" << Qt::endl;
            }
        });
    window.show();
    window.activateWindow();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.value(1);
    const int count = arguments.value(2).toInt();
    QTimer::singleShot(kGiveUpMs, &app, [] { QApplication::exit(3); });

    if (mode == u"locks") {
        return WatchLocks(app, count);
    }
    if (mode == u"keys") {
        return EchoKeys(app, count);
    }
    std::fprintf(stderr, "usage: keys_probe locks|keys COUNT\n");
    return 2;
}
