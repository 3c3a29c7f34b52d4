#include "window/zaptile3.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>

#include "cli/Messages.h"
#include "platform/SystemErrors.h"
#include "platform/Translate.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/DataFolder.h"
#include "platform/qt/HotKeyCtrl.h"
#include "platform/qt/QtText.h"
#include "replay/EventStream.h"
#include "res/DialogTemplates.h"
#include "res/Maker.h"
#include "res/Resource.h"
#include "res/ScoreFileTexts.h"
#include "res/ScoreTexts.h"
#include "res/StringTable.h"
#include "res/Texts.h"
#include "scores/ScoreCheck.h"
#include "window/MainFrm.h"
#include "window/ScoreDialogs.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

constexpr std::array<CommandEntry<CZaptile3App>, 4> kMessageMap{{
    {ID_APP_ABOUT, &CZaptile3App::OnAppAbout},
    {ID_APP_EXIT, &CZaptile3App::OnAppExit},
    {ID_GAME_SCORES, &CZaptile3App::OnGameScores},
    {ID_GAME_DEMO, &CZaptile3App::OnGameDemo},
}};

// Shift, Ctrl, Alt and the like pressed on their own.
bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

} // namespace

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
    // The program's icon, named as the program, and its makers' logo, as they are.
    resources.pictureName = [](int id) {
        switch (id) {
        case IDR_MAINFRAME:
            return platform::ToQString(res::LoadString(AFX_IDS_APP_TITLE));
        case IDB_LOGO:
            return platform::ToQString(platform::Tr(res::kMakerName));
        default:
            return QString();
        }
    };
    resources.hotKey = &platform::CreateHotKeyCtrl;
    return resources;
}

CAboutDlg::CAboutDlg() : platform::TemplateDialog(res::kAboutBox, nullptr, ProgramDialogResources())
{
    // The web address is one word, wider than its field: broken after "https://", the rest
    // would be cut off below. It shows whole on one line instead, in the room to its right.
    const QString address = platform::ToQString(res::kMakerAddress);
    for (QWidget* control : Controls()) {
        auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && label->text() == address) {
            label->setWordWrap(false);
            label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        }
    }
}

void CAboutDlg::keyPressEvent(QKeyEvent* event)
{
    // Alt combinations are the system's keys: Alt+F4 closes the box, as it closes any
    // window, and none of them is the box's to answer.
    if (event->modifiers() & Qt::AltModifier) {
        if (event->key() == Qt::Key_F4) {
            reject();
            return;
        }
        platform::TemplateDialog::keyPressEvent(event);
        return;
    }
    // These move the focus or press a button: the dialog's own keyboard handling has them.
    // A modifier alone is no key of its own either.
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
    default:
        if (!IsModifierKey(event->key())) {
            platform::ShowMessageBox(this, platform::ToQString(res::text::kAboutKeyAnswer));
        }
        break;
    }
    platform::TemplateDialog::keyPressEvent(event);
}

CZaptile3App::CZaptile3App(platform::SoundPlayer* sounds) : CZaptile3App(sounds, sounds) { }

// The framework's own texts (every message box's caption, what a refused field says) are
// the program's.
CZaptile3App::CZaptile3App(platform::SoundPlayer* sounds, platform::SoundPlayer* watchedSounds)
    : m_sounds(sounds), m_watchedSounds(watchedSounds)
{
    platform::SetFrameworkTexts(res::text::kFrameworkTexts);
}
CZaptile3App::~CZaptile3App() = default;

bool CZaptile3App::InitInstance(const cli::CommandLineInfo& commandLine)
{
    if (const QString problem = m_recentFiles.Load(); !problem.isEmpty()) {
        cli::TellError(problem);
    }

    // The document first: building its game deals the first next piece.
    m_document = std::make_unique<CZaptile3Doc>(m_sounds);
    if (commandLine.fileName.isEmpty()) {
        m_document->OnNewDocument();
    } else {
        QString error;
        if (!m_document->OnOpenDocument(commandLine.fileName, error)) {
            cli::TellError(
                cli::Text(ZT_TEXT("zaptile3", "无法打开 %1：%2")).arg(commandLine.fileName, error));
            return false;
        }
        if (!m_recentFiles.Add(m_document->GetPathName(), error)) {
            m_settingsError = error;
            cli::TellError(cli::Text(ZT_TEXT("zaptile3", "无法保存最近文件列表：%1")).arg(error));
        }
    }

    window::WatchKeyReleases();
    m_frame = std::make_unique<CMainFrame>(*m_document, *this, m_watchedSounds);
    m_bestScores = std::make_unique<window::HallOfFame>(
        scores::Store(scores::Store::DefaultFolder()), [this](const QString& text) {
            platform::ShowMessageBox(m_frame.get(), text, platform::MB_ICONEXCLAMATION);
        });
    m_bestScores->SetChangeListener([this] { ShowTableChanged(); });
    m_frame->View().SetEventLog([this](const replay::GameEvent& event) { OnEvent(event); });
    m_document->m_session.AddOutcomeListener([this](const engine::Outcome& outcome) {
        if (m_chronicle.Notice(outcome)) {
            m_gameClock.start();
        }
    });
    m_document->m_session.SetGameOverListener([this](const CGameBoard&) { OnGameOver(); });
    if (!commandLine.record.isEmpty()) {
        // Attached before the window shows, so that its first paint is written too.
        m_recordPath = commandLine.record;
        m_recorder = std::make_unique<replay::ScriptRecorder>(
            QFile::encodeName(m_recordPath).toStdString());
        if (!m_recorder->IsOpen()) {
            cli::TellError(cli::Text(ZT_TEXT("zaptile3", "无法写入 %1：%2"))
                               .arg(m_recordPath, QString::fromStdString(m_recorder->Error())));
            return false;
        }
    }
    m_frame->ListenToPads(
        {m_gamepadModule.isEmpty() ? platform::GamepadModuleFile() : m_gamepadModule});
    m_frame->show();
    return true;
}

QString CZaptile3App::RecordingError() const
{
    return m_recordingFailed ? QString::fromStdString(m_recorder->Error()) : QString();
}

void CZaptile3App::FinishRecording()
{
    if (m_recorder && !m_recorder->Finish()) {
        m_recordingFailed = true;
    }
}

void CZaptile3App::ReportRecordingFailure()
{
    const QString error = RecordingError();
    cli::TellError(cli::Text(ZT_TEXT("zaptile3", "录像 %1 已中断：%2；游戏继续，此后不再录像"))
                       .arg(m_recordPath, error));
    // The game goes on while the box waits, as it does with the settings dialogs.
    auto* box = new QMessageBox(QMessageBox::Warning,
        platform::ToQString(res::LoadString(AFX_IDS_APP_TITLE)),
        platform::ToQString(platform::Tr(res::text::kRecordingStopped))
            .arg(m_recordPath,
                QString::fromStdString(platform::DescribeSystemError(m_recorder->ErrorCode()))),
        QMessageBox::Ok, m_frame.get());
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool CZaptile3App::OnCmdMsg(win::UINT id)
{
    return DispatchCommand<CZaptile3App>(*this, kMessageMap, id);
}

void CZaptile3App::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CZaptile3App::OnAppExit()
{
    // Nothing is ever modified, so there is nothing to ask: the window closes and the run ends.
    if (m_frame) {
        m_frame->close();
    }
}

void CZaptile3App::OnEvent(const replay::GameEvent& event)
{
    if (m_recorder && !m_recorder->Record(event) && !m_recordingFailed) {
        m_recordingFailed = true;
        // Not from inside the handler that is logging: a box waiting for the player runs its
        // own event loop, and events handled in it would be out of order.
        QTimer::singleShot(0, m_frame.get(), [this] { ReportRecordingFailure(); });
    }
    m_chronicle.Record(event);
}

void CZaptile3App::OnGameOver()
{
    // Taken now, before anything else happens to the game.
    const scores::FinishedGame game = m_chronicle.Finish(m_document->m_game);
    const std::int64_t when = QDateTime::currentSecsSinceEpoch();
    const std::int64_t lengthMs = m_gameClock.isValid() ? m_gameClock.elapsed() : 0;
    // The name dialog waits until the key or tick that ended the game has been handled.
    QTimer::singleShot(
        0, m_frame.get(), [this, game, when, lengthMs] { EnterGame(game, when, lengthMs); });
}

void CZaptile3App::EnterGame(
    const scores::FinishedGame& game, std::int64_t when, std::int64_t lengthMs)
{
    // A game that placed no piece (a Start on the full well a game left, which ends at once)
    // is no game to keep: it would only push real ones out.
    if (!game.PlacedAPiece() || !m_bestScores->RankFor(game.score, when)) {
        return;
    }
    window::NameDialog dialog(CString(m_bestScores->DefaultName().toStdString()), m_frame.get());
    dialog.DoModal();
    const std::optional<std::size_t> rank
        = m_bestScores->Enter(game, platform::ToQString(dialog.Name().str()), when, lengthMs);
    if (rank) {
        m_frame->ShowNote(
            platform::ToQString(scores::Format(res::scores::kEnteredAt, static_cast<int>(*rank))));
    }
}

void CZaptile3App::ShowTableChanged()
{
    // The table may be open (the game goes on while it is): it shows the table as it is.
    if (m_scoresDialog) {
        m_scoresDialog->ShowTable(m_bestScores->Table());
    }
}

void CZaptile3App::OnGameDemo() { m_frame->WatchComputer(); }

void CZaptile3App::OnGameScores()
{
    window::ScoresDialog dialog(m_bestScores->Table(), m_frame.get());
    m_scoresDialog = &dialog;
    // Another window may enter a game meanwhile: the table's folder says when.
    QFileSystemWatcher folder;
    if (QFileInfo(m_bestScores->Folder()).isDir()) {
        folder.addPath(m_bestScores->Folder());
    }
    QObject::connect(
        &folder, &QFileSystemWatcher::directoryChanged, &dialog, [this] { ShowTableChanged(); });
    const bool chosen = dialog.DoModal() == IDOK && dialog.Chosen();
    m_scoresDialog = nullptr;
    if (!chosen) {
        return;
    }
    // The rank and the game as the dialog last showed them.
    const std::size_t index = *dialog.Chosen();
    const scores::ScoreEntry entry = dialog.Table().Entries().at(index);
    // Read as it is played, however long the stored game: a script not written yet from
    // memory, else its file.
    const window::HallOfFame::StoredScript script = m_bestScores->Script(entry);
    std::unique_ptr<replay::EventStream> events;
    if (script.text) {
        events = replay::ScriptStream::FromText(*script.text);
    } else if (script.path) {
        events = replay::ScriptStream::OpenFile(*script.path);
    } else {
        const std::string why
            = scores::Format(res::scores::files::kNotAScriptName, entry.scriptFile.c_str());
        platform::ShowMessageBox(m_frame.get(),
            platform::ToQString(scores::Format(res::scores::kWatchScriptUnreadable, why.c_str())),
            platform::MB_ICONEXCLAMATION);
        return;
    }
    const int rank = static_cast<int>(index + 1);
    m_frame->Watch(std::move(events), entry.firstEvent,
        platform::ToQString(
            scores::Format(res::scores::kWatching, rank, entry.name.c_str(), entry.score)),
        platform::ToQString(
            scores::Format(res::scores::kWatchDone, rank, entry.name.c_str(), entry.score)));
}
