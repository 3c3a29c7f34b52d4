/*
 * Turns gamepad events into the key presses and menu commands that the keyboard produces. The
 * constructor settles whether the gamepad module is loaded at once, not at all, or when a pad is
 * found in the watched device folder. After loading, m_poll drives Poll, which passes events
 * through Take and Change to Act, while the single-shot m_repeat drives Repeat, which reaches Act
 * for held directions. Both paths share the per-pad state in m_known and ask Blocked before
 * acting. Poll uses m_pads without a check, so m_poll must not start before that handle is filled.
 */
#include "window/PadKeys.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenuBar>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/PadDetection.h"
#include "platform/Translate.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "window/MainFrm.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace window {

namespace {

using platform::gamepad::Control;
using platform::gamepad::Event;

// What the status bar says as a pad comes and goes.
constexpr std::string_view kConnected = ZT_TEXT("zaptile3", "手柄已连接：%1");
constexpr std::string_view kDisconnected = ZT_TEXT("zaptile3", "手柄已断开");
// On standard error when the gamepad module cannot be used; why not.
constexpr std::string_view kPadsOff = ZT_TEXT("zaptile3", "手柄已停用：%1");

std::filesystem::path PathOf(const QString& file)
{
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

} // namespace

PadKeys::PadKeys(CMainFrame& frame, PadPlaces places)
    : QObject(&frame), m_frame(frame), m_places(std::move(places))
{
    // The clock and both timers are set up before the switch below, because Load polls at once and
    // that poll may already read Now and arm m_repeat.
    m_clock.start();
    m_poll.setInterval(kIdlePollInterval);
    connect(&m_poll, &QTimer::timeout, this, &PadKeys::Poll);
    m_repeat.setSingleShot(true);
    m_repeat.setTimerType(Qt::PreciseTimer);
    connect(&m_repeat, &QTimer::timeout, this, &PadKeys::Repeat);

    std::string warning;
    const auto choice
        = platform::gamepad::ParseSwitch(qgetenv(platform::gamepad::kSwitchVariable), warning);
    if (!warning.empty()) {
        std::fprintf(stderr, "zaptile3: %s\n", warning.c_str());
    }
    switch (choice) {
    case platform::gamepad::Switch::Off:
        // With no watcher made and m_poll not started, the object stays idle for the whole run.
        return;
    case platform::gamepad::Switch::On:
        Load();
        return;
    case platform::gamepad::Switch::Detect:
        break;
    }
    // Devices come and go in that folder; where there is none, there are no pads to find.
    if (QFileInfo(m_places.devices).isDir()) {
        m_watcher = new QFileSystemWatcher({m_places.devices}, this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &PadKeys::LookForPads);
        // The watcher reports only later changes, so a pad that is already plugged in has to be
        // looked for here.
        LookForPads();
    }
}

PadKeys::~PadKeys() = default;

platform::gamepad::Milliseconds PadKeys::Now() const
{
    return platform::gamepad::Milliseconds(m_clock.elapsed());
}

void PadKeys::LookForPads()
{
    if (platform::gamepad::AnyPad(PathOf(m_places.devices), PathOf(m_places.classes))) {
        Load();
    }
}

void PadKeys::Load()
{
    // One try: SDL watches the devices itself from here on, and a module that cannot load
    // is said once.
    if (m_watcher != nullptr) {
        // Load may be running inside this watcher's own directoryChanged signal, so the watcher is
        // deleted later, from the event loop, and not under its own feet.
        m_watcher->deleteLater();
        m_watcher = nullptr;
    }
    std::string error;
    m_pads = platform::gamepad::OpenPads(PathOf(m_places.module), error);
    if (!m_pads) {
        std::fprintf(stderr, "zaptile3: %s\n",
            platform::ToQString(platform::Tr(kPadsOff))
                .arg(QString::fromStdString(error))
                .toUtf8()
                .constData());
        return;
    }
    m_poll.start();
    // Pads already connected are taken now instead of after the first idle interval of 250 ms.
    Poll();
}

bool PadKeys::Blocked() const
{
    // A menu bar in its keyboard mode has the keys, as an open menu or a dialog has.
    return !m_frame.isActiveWindow() || QApplication::activePopupWidget() != nullptr
        || QApplication::activeModalWidget() != nullptr || m_frame.menuBar()->hasFocus();
}

void PadKeys::Poll()
{
    if (Blocked()) {
        for (auto& [id, pad] : m_known) {
            pad.repeat.Forget();
        }
    }
    for (const Event& event : m_pads->Poll()) {
        Take(event);
    }
    ScheduleRepeat();
    // The first Connected event shortens the wait from 250 ms to 10 ms, and losing the last pad
    // lengthens it again. Setting the interval of a running timer restarts it, so it is touched
    // only when it differs.
    if (const int interval = m_known.empty() ? kIdlePollInterval : kPollInterval;
        m_poll.interval() != interval) {
        m_poll.setInterval(interval);
    }
}

void PadKeys::Take(const Event& event)
{
    switch (event.kind) {
    case Event::Kind::Connected:
        // Assigning a fresh Pad also clears any state left under the same id.
        m_known[event.pad] = Pad{};
        m_frame.ShowNote(
            platform::ToQString(platform::Tr(kConnected)).arg(QString::fromStdString(event.name)));
        return;
    case Event::Kind::Disconnected:
        // A pad that was not in m_known gives neither a note nor a call to LostPad.
        if (m_known.erase(event.pad) != 0) {
            m_frame.ShowNote(platform::ToQString(platform::Tr(kDisconnected)));
            LostPad();
        }
        return;
    default:
        break;
    }
    const auto found = m_known.find(event.pad);
    // Input counts only between a pad's Connected and Disconnected events; anything else is
    // dropped here.
    if (found == m_known.end()) {
        return;
    }
    for (const auto& change : found->second.controls.Take(event)) {
        Change(found->second, change);
    }
}

void PadKeys::Change(Pad& pad, const platform::gamepad::ControlChange& change)
{
    // Releases are handled before Blocked is asked, so a direction let go while a menu is open
    // does not stay held.
    if (!change.pressed) {
        pad.repeat.Release(change.control);
        return;
    }
    const bool blocked = Blocked();
    switch (change.control) {
    case Control::Left:
    case Control::Right:
    case Control::Down: {
        // The press is noted even while blocked, then forgotten without acting, so holding the
        // direction does not start moving pieces when the menu or dialog closes.
        const auto moves = pad.repeat.Press(change.control, Now());
        if (blocked) {
            pad.repeat.Forget();
            return;
        }
        for (const Control move : moves) {
            Act(move);
        }
        return;
    }
    case Control::Rotate:
    case Control::Start:
    case Control::Back:
        if (!blocked) {
            Act(change.control);
        }
        return;
    }
}

void PadKeys::Repeat()
{
    const bool blocked = Blocked();
    for (auto& [id, pad] : m_known) {
        if (blocked) {
            pad.repeat.Forget();
            continue;
        }
        for (const Control move : pad.repeat.Advance(Now())) {
            Act(move);
        }
    }
    // m_repeat fires once per start, so each run has to arm it again for the next due move.
    ScheduleRepeat();
}

// One timer serves all pads: it is set for the earliest due time among them, and stopped when no
// direction is waiting to repeat.
void PadKeys::ScheduleRepeat()
{
    std::optional<platform::gamepad::Milliseconds> next;
    for (const auto& [id, pad] : m_known) {
        if (const auto due = pad.repeat.NextDue(); due && (!next || *due < *next)) {
            next = due;
        }
    }
    if (!next) {
        m_repeat.stop();
        return;
    }
    // With moves due at 1200 and 1150 and the clock at 1100, the timer is started for 50 ms. A due
    // time already past gives 0, which fires on the next pass of the event loop, as a timer takes
    // no negative interval.
    m_repeat.start(static_cast<int>(std::max<qint64>((*next - Now()).count(), 0)));
}

void PadKeys::Act(Control control)
{
    // The bound keys are read at each press, so a changed binding takes effect from the next one.
    const CGameSettings& keys = m_frame.View().GetDocument()->m_game.m_settings;
    switch (control) {
    case Control::Left:
        PressKey(keys.m_nKeyLeft);
        break;
    case Control::Right:
        PressKey(keys.m_nKeyRight);
        break;
    case Control::Down:
        PressKey(keys.m_nKeyDown);
        break;
    case Control::Rotate:
        PressKey(keys.m_nKeyRotate);
        break;
    case Control::Start:
        // Start also pauses the game it started, and resumes it.
        Trigger(m_frame.View().GetDocument()->m_game.m_bRunning ? ID_GAME_PAUSE : ID_GAME_START);
        break;
    case Control::Back:
        Trigger(ID_GAME_STOP);
        break;
    }
}

void PadKeys::PressKey(int code)
{
    // The player's game takes keys only while it is the one shown.
    CZaptile3View& view = m_frame.View();
    if (!m_frame.Watching() && view.GetDriver() == CZaptile3View::Driver::Player) {
        view.OnKeyDown(static_cast<win::UINT>(code), 1, 0);
    }
}

void PadKeys::Trigger(unsigned id)
{
    // As its accelerator does: nothing while the command is off.
    if (QAction* action = m_frame.Action(id); action != nullptr && action->isEnabled()) {
        // Triggering the action runs the handler connected in CreateActions, so the command goes
        // through RouteCommand just as it does from the menu.
        action->trigger();
    }
}

void PadKeys::LostPad()
{
    // The player may have had no other way to play it.
    if (m_frame.View().GetDocument()->m_game.m_bRunning && !m_frame.Watching()) {
        Trigger(ID_GAME_PAUSE);
    }
}

} // namespace window
