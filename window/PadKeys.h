#pragma once

// Gamepads play as the keyboard does: each press is the press of the key bound to its action
// at that moment, or the frame's command, so that a game played with a pad is recorded,
// ranked and verified as any other.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>

#include "platform/GamepadLoader.h"
#include "platform/PadControls.h"
#include "platform/PadRepeat.h"

class CMainFrame;
class QFileSystemWatcher;

namespace window {

// Where the pads are looked for: the gamepad module, and the system's input devices that
// tell whether there is a pad at all.
struct PadPlaces {
    QString module;
    QString devices = QStringLiteral("/dev/input");
    QString classes = QStringLiteral("/sys/class/input");
};

// Reads the pads for `frame`'s game, once there is one: ZAPTILE3_GAMEPAD=1 loads the module
// at once, 0 never; otherwise it is loaded when a pad shows among the input devices (a
// joystick device, or an event device with a pad's buttons), which are watched until then.
// From there SDL tells of the pads that come and go. Only the board listens: while a menu or
// a dialog is open, or the window is not the active one, the pads do nothing to the game,
// and a direction held meanwhile moves again only once it is pressed again.
class PadKeys final : public QObject {
    Q_OBJECT

public:
    PadKeys(CMainFrame& frame, PadPlaces places);
    ~PadKeys() override;

    // Whether the pads are being read (the module is loaded).
    bool Reading() const { return static_cast<bool>(m_pads); }

    // How often the pads are asked what happened, in milliseconds: often while one is
    // connected, so that a press acts at once; seldom while none is, when only a pad coming
    // can happen, so that a module loaded without a pad costs next to nothing.
    static constexpr int kPollInterval = 10;
    static constexpr int kIdlePollInterval = 250;

private:
    struct Pad {
        platform::gamepad::PadControls controls;
        platform::gamepad::DirectionRepeat repeat;
    };

    void LookForPads();
    void Load();
    void Poll();
    void Repeat();
    void ScheduleRepeat();
    // True while the game is not the one listening.
    bool Blocked() const;
    void Take(const platform::gamepad::Event& event);
    void Change(Pad& pad, const platform::gamepad::ControlChange& change);
    // What a press of `control` does to the game.
    void Act(platform::gamepad::Control control);
    void PressKey(int code);
    void Trigger(unsigned id);
    void LostPad();
    platform::gamepad::Milliseconds Now() const;

    CMainFrame& m_frame;
    const PadPlaces m_places;
    QFileSystemWatcher* m_watcher = nullptr;
    platform::gamepad::PadsHandle m_pads{nullptr, nullptr};
    std::map<int, Pad> m_known;
    QTimer m_poll;
    QTimer m_repeat;
    QElapsedTimer m_clock;
};

} // namespace window
