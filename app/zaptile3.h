#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "CmdTarget.h"
#include "DialogTemplate.h"
#include "RecentFileList.h"
#include "ScriptRecorder.h"

class CMainFrame;
class CZaptile3Doc;

// What the command line asks for.
struct CommandLineInfo {
    enum class Action { Run, Replay, ShowHelp, ShowVersion, Error };
    Action action = Action::Run;
    QString fileName;   // a document to open, or empty for a new one
    QString message;    // the help or version text, or what is wrong
    QString record;     // where to write the game's events as they happen
    QString replay;     // the game script to play through instead of a window
    QString screenshot; // where to write the final board as PNG
    bool dumpState = false;
};

// Reads the command line (the program's name first). Needs no application object, so that
// --help works without a display.
CommandLineInfo ParseCommandLine(const QStringList& arguments);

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
    CZaptile3App();
    ~CZaptile3App() override;

    // Makes the document, the frame with its view and bars, and shows the window. Answers
    // false when the program must end at once (the file could not be opened); the reason
    // has then been written to standard error.
    bool InitInstance(const CommandLineInfo& commandLine);

    bool OnCmdMsg(UINT id) override;
    void OnAppAbout();
    void OnAppExit();

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CZaptile3Doc* Document() const { return m_document.get(); }
    const RecentFileList& RecentFiles() const { return m_recentFiles; }

private:
    // The document outlives the frame and its view, which refer to it.
    std::unique_ptr<CZaptile3Doc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<replay::ScriptRecorder> m_recorder;
    RecentFileList m_recentFiles;
};
