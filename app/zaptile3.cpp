/*
 * Turns the command line into a description of what to do, and starts the windowed game from it.
 * InitInstance builds the document, then the frame that works on it, then an optional recorder fed
 * by the view's events, and shows the window last. After that, the application's own commands
 * arrive by id through OnCmdMsg and are matched against a table of member functions. The About box
 * and the resources its template needs are defined here as well.
 */
#include "zaptile3.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QKeyEvent>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "DataExchange.h"
#include "DialogTemplates.h"
#include "HotKeyCtrl.h"
#include "MainFrm.h"
#include "Resource.h"
#include "zaptile3Doc.h"
#include "zaptile3View.h"

namespace {

// A new application command needs an entry here, and the array size has to change with it.
constexpr std::array<CommandEntry<CZaptile3App>, 2> kMessageMap{{
    {ID_APP_ABOUT, &CZaptile3App::OnAppAbout},
    {ID_APP_EXIT, &CZaptile3App::OnAppExit},
}};

} // namespace

// Supplies two hooks to the general dialog code: one turns a picture id into a pixmap, the other
// creates hot key controls. An id without a picture gives a null pixmap, not an error.
platform::DialogResources ProgramDialogResources()
{
    platform::DialogResources resources;
    resources.picture = [](int id) {
        switch (id) {
        case IDR_MAINFRAME:
            return QPixmap(QStringLiteral(":/res/zaptile3-32.png"));
        case IDB_LOGO:
            return QPixmap(QStringLiteral(":/res/logo.png"));
        default:
            return QPixmap();
        }
    };
    resources.hotKey = &platform::CreateHotKeyCtrl;
    return resources;
}

CAboutDlg::CAboutDlg() : platform::TemplateDialog(res::kAboutBox, nullptr, ProgramDialogResources())
{ }

void CAboutDlg::keyPressEvent(QKeyEvent* event)
{
    // These move the focus or press a button: the dialog's own keyboard handling has them.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        break;
    // Any other key, even Shift pressed alone, brings up the message and is then still passed to
    // the base class.
    default:
        platform::ShowMessageBox(this, QStringLiteral("what??"));
        break;
    }
    platform::TemplateDialog::keyPressEvent(event);
}

// Prints nothing and does not exit; the caller acts on info.action. The checks run in order and
// the first match wins: a parse error, then help, version and too many files. So --help together
// with --replay still gives ShowHelp.
CommandLineInfo ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A falling-block puzzle game: steer, turn and drop the pieces, fill rows to clear them."));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Show the version and exit."));
    const QCommandLineOption record(QStringLiteral("record"),
        QStringLiteral("Write every event of the game to FILE as it happens, to replay it later."),
        QStringLiteral("FILE"));
    const QCommandLineOption replay(QStringLiteral("replay"),
        QStringLiteral("Play the game script FILE through without a window, then exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("At the end, write the board as a PNG picture to OUT."),
        QStringLiteral("OUT"));
    const QCommandLineOption dumpState(QStringLiteral("dump-state"),
        QStringLiteral("At the end, print the game's state as JSON."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(record);
    parser.addOption(replay);
    parser.addOption(screenshot);
    parser.addOption(dumpState);
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A file to open as the document (its name becomes the caption; "
                       "nothing is read from it)."),
        QStringLiteral("[file]"));

    CommandLineInfo info;
    // parse() only reports an error, where process() would print it and end the program. The first
    // argument is taken as the program's name and skipped.
    if (!parser.parse(arguments)) {
        info.action = CommandLineInfo::Action::Error;
        info.message = parser.errorText();
        return info;
    }
    if (parser.isSet(help)) {
        info.action = CommandLineInfo::Action::ShowHelp;
        info.message = parser.helpText();
        return info;
    }
    if (parser.isSet(version)) {
        info.action = CommandLineInfo::Action::ShowVersion;
        info.message = QStringLiteral("zaptile3 %1\n").arg(QStringLiteral(ZAPTILE3_VERSION));
        return info;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        info.action = CommandLineInfo::Action::Error;
        info.message = QStringLiteral("only one file can be opened");
        return info;
    }
    if (!files.isEmpty()) {
        info.fileName = files.first();
    }
    // An option that was not given has an empty value, and InitInstance takes an empty record to
    // mean that nothing is recorded.
    info.record = parser.value(record);
    info.screenshot = parser.value(screenshot);
    info.dumpState = parser.isSet(dumpState);
    if (parser.isSet(replay)) {
        info.replay = parser.value(replay);
        // Testing isSet() and not the value means that even an empty --record= is refused. A
        // screenshot or a state dump may still go with a replay.
        if (!info.fileName.isEmpty() || parser.isSet(record)) {
            info.action = CommandLineInfo::Action::Error;
            info.message = QStringLiteral("--replay takes no file to open and no --record");
            return info;
        }
        info.action = CommandLineInfo::Action::Replay;
    }
    return info;
}

// Both are defined here, where the included headers make the owned classes complete, as deleting
// through a unique_ptr requires.
CZaptile3App::CZaptile3App() = default;
CZaptile3App::~CZaptile3App() = default;

bool CZaptile3App::InitInstance(const CommandLineInfo& commandLine)
{
    // Must come before Add(), which writes the whole list back: without the load, the stored files
    // would be replaced by the new one alone.
    m_recentFiles.Load();

    // The document first: building its game deals the first next piece.
    m_document = std::make_unique<CZaptile3Doc>();
    if (commandLine.fileName.isEmpty()) {
        m_document->OnNewDocument();
    } else {
        QString error;
        if (!m_document->OnOpenDocument(commandLine.fileName, error)) {
            std::fprintf(stderr, "zaptile3: cannot open %s: %s\n", qPrintable(commandLine.fileName),
                qPrintable(error));
            return false;
        }
        // Reached only after the document has opened, so a file that fails to open does not enter
        // the list.
        m_recentFiles.Add(m_document->GetPathName());
    }

    m_frame = std::make_unique<CMainFrame>(*m_document, *this);
    if (!commandLine.record.isEmpty()) {
        // Attached before the window shows, so that its first paint is written too.
        m_recorder = std::make_unique<replay::ScriptRecorder>(commandLine.record.toStdString());
        if (!m_recorder->IsOpen()) {
            std::fprintf(stderr, "zaptile3: cannot write %s: %s\n", qPrintable(commandLine.record),
                std::strerror(errno));
            return false;
        }
        // The callback borrows the recorder through a raw pointer while m_recorder keeps
        // ownership, so the recorder has to stay alive for as long as the view can report events.
        m_frame->View().SetEventLog([recorder = m_recorder.get()](const replay::GameEvent& event) {
            recorder->Record(event);
        });
    }
    m_frame->show();
    return true;
}

bool CZaptile3App::OnCmdMsg(UINT id)
{
    return DispatchCommand<CZaptile3App>(*this, kMessageMap, id);
}

void CZaptile3App::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

// Does nothing until InitInstance has made the frame.
void CZaptile3App::OnAppExit()
{
    // Nothing is ever modified, so there is nothing to ask: the window closes and the run ends.
    if (m_frame) {
        m_frame->close();
    }
}
