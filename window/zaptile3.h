#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "cli/CommandLine.h"
#include "platform/CmdTarget.h"
#include "platform/qt/DialogTemplate.h"
#include "replay/ScriptRecorder.h"
#include "scores/GameChronicle.h"
#include "window/HallOfFame.h"
#include "window/RecentFileList.h"

class CMainFrame;
namespace window {
class ScoresDialog;
} // namespace window
class CZaptile3Doc;

namespace platform {
class SoundPlayer;
}

// The about box: the program's icon, name and version, its makers and their logo.
class CAboutDlg final : public platform::TemplateDialog {
public:
    CAboutDlg();

protected:
    // A key that reaches the box itself, past its button and its own keyboard handling, is
    // answered with a puzzled message before it is handled as usual.
    void keyPressEvent(QKeyEvent* event) override;
};

// Where the dialogs find the pictures their templates name: the program's icon and logo.
platform::DialogResources ProgramDialogResources();

// The application: it makes the document, the main window and the view at start, and
// handles the About and Exit commands.
class CZaptile3App final : public CCmdTarget {
public:
    // The games sound on `sounds` (not owned), the program's player; none, no sound.
    explicit CZaptile3App(platform::SoundPlayer* sounds = nullptr);
    // The player's game sounds on `sounds`, what is watched in the window (a stored game,
    // the computer's game) on `watchedSounds`: only the player's game reaches a log of the
    // player's sounds put in front of the program's player.
    CZaptile3App(platform::SoundPlayer* sounds, platform::SoundPlayer* watchedSounds);
    ~CZaptile3App() override;

    // Makes the document, the frame with its view and bars, and shows the window. Answers
    // false when the program must end at once (the file could not be opened); the reason
    // has then been written to standard error.
    bool InitInstance(const cli::CommandLineInfo& commandLine);

    // The gamepad module to load in place of the program's own (a build's tests); before
    // InitInstance.
    void UseGamepadModule(const QString& file) { m_gamepadModule = file; }

    bool OnCmdMsg(win::UINT id) override;
    void OnAppAbout();
    void OnAppExit();
    // The best-scores table; 观看 there shows the chosen game in the main window, the game
    // in progress paused first.
    void OnGameScores();
    // The computer plays a game of its own in the main window, the game in progress paused
    // first.
    void OnGameDemo();

    window::HallOfFame& BestScores() { return *m_bestScores; }

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CZaptile3Doc* Document() const { return m_document.get(); }
    const window::RecentFileList& RecentFiles() const { return m_recentFiles; }
    // Why the recording stopped before the game did, or empty if it is complete (or none).
    QString RecordingError() const;
    // Flushes the recording to the disk and closes it, once the game is over.
    void FinishRecording();
    // Why the recent-file list could not be saved, or empty.
    const QString& SettingsError() const { return m_settingsError; }

private:
    // Told once, on the standard error and in a box, when the recording cannot go on.
    void ReportRecordingFailure();
    // Every event the view handles: written to the recording, if there is one, and kept for
    // the best-scores table.
    void OnEvent(const replay::GameEvent& event);
    // A game ended by itself: if it ranks, the player is asked for a name (once the handler
    // that ended it has returned) and it is entered.
    void OnGameOver();
    void EnterGame(const scores::FinishedGame& game, std::int64_t when, std::int64_t lengthMs);
    // The table changed: the open table dialog shows it as it now is.
    void ShowTableChanged();

    platform::SoundPlayer* m_sounds; // the program's, handed to the document
    platform::SoundPlayer* m_watchedSounds;
    // The document outlives the frame and its view, which refer to it.
    std::unique_ptr<CZaptile3Doc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<replay::ScriptRecorder> m_recorder;
    QString m_recordPath;
    bool m_recordingFailed = false;
    window::RecentFileList m_recentFiles;
    QString m_settingsError;
    QString m_gamepadModule;
    std::unique_ptr<window::HallOfFame> m_bestScores;
    // The best-scores table while it is open, so that a game entered meanwhile shows in it.
    window::ScoresDialog* m_scoresDialog = nullptr;
    scores::GameChronicle m_chronicle;
    QElapsedTimer m_gameClock;
};
