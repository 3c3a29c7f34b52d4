#pragma once

// The real program on an X server of the test's own, with its settings, runtime and
// temporary folders in a private home, so that a test can tell what the program left behind.
// The server can be taken away in the middle of a game; the program and the server end with
// the test, whatever its outcome.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include "Desktop.h"
#include "replay/GameScript.h"

namespace faults {

using e2e::Desktop;
using e2e::StepDeadline;
using e2e::WindowId;
using testing_support::XServer;

// What a run printed and how it ended.
struct Ended {
    bool normal = false; // false: it crashed, was killed or still runs
    int status = -1;
    QString output;
    QString errors;
};

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Files of the test: the folder they go in holds nothing else.
    QString OutFile(const QString& name) const { return m_out.filePath(name); }
    // Where the game is recorded: game.zts among the test's files unless a test says.
    QString Recording() const
    {
        return m_recording.isEmpty() ? OutFile(QStringLiteral("game.zts")) : m_recording;
    }
    void SetRecording(const QString& path) { m_recording = path; }
    QDir ConfigFolder() const;
    QDir TempFolder() const { return QDir(m_home.filePath(QStringLiteral("tmp"))); }

    // Starts the program; runs the modifier in the child before it starts (a limit to set).
    void Start(const QStringList& arguments, std::function<void()> childSetup = {});
    // Waits for the window with this caption and gives it the keyboard focus.
    WindowId WaitForWindow(const QString& caption);
    void Focus(WindowId window);
    void Press(const QString& keys);
    void PressRepeatedly(const QString& key, int times);
    // Starts a game (Ctrl+S) and waits until the recording shows it and a tick after it.
    void StartGameAndWaitForATick();
    // The events recorded so far; the test fails if the script does not read.
    std::vector<replay::GameEvent> Recorded();
    // Waits until the recorded events satisfy the condition.
    void WaitForRecording(
        const std::function<bool(const std::vector<replay::GameEvent>&)>& ok, const char* what);

    Ended WaitForEnd();
    void TakeTheDisplayAway();
    // The final state line of the recording played through without a window.
    QString ReplayedState(const QString& script);

    QTemporaryDir m_home;
    QDir m_out;
    std::unique_ptr<XServer> m_server;
    std::unique_ptr<Desktop> m_desktop;
    QProcess m_game;
    QString m_recording;
};

} // namespace faults
