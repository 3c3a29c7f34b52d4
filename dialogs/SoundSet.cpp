/*
 * Runs a dialog that sets four sound files and a mute switch, and defines a chooser for opening a
 * file. The constructor ties each button to its handler through a table; a browse handler passes
 * its own member and field to Browse, which updates both from the chosen path. Typed text reaches
 * the members only through DoDataExchange at OK. The defaults button fills the fields and then
 * takes that same way out.
 */
#include "dialogs/SoundSet.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <string_view>

#include "engine/GameRules.h"
#include "platform/Translate.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/QtText.h"
#include "res/DialogTemplates.h"
#include "res/Texts.h"

namespace {

using namespace std::string_view_literals;
using platform::ToQString;

struct ButtonHandler {
    win::UINT id;
    void (CSoundSet::*handler)();
};

constexpr std::array<ButtonHandler, 5> kMessageMap{{
    {IDC_BROWSE_OPER, &CSoundSet::OnBrowseOper},
    {IDC_BROWSE_ADD, &CSoundSet::OnBrowseAdd},
    {IDC_BROWSE_PASS, &CSoundSet::OnBrowsePass},
    {IDC_BROWSE_OVER, &CSoundSet::OnBrowseOver},
    {IDC_SOUND_DEFAULT, &CSoundSet::OnDefault},
}};

struct DefaultName {
    win::UINT field;
    std::string_view name;
};

// The sounds the game ships with, beside the program.
constexpr std::array<DefaultName, 4> kDefaultNames{{
    {IDC_SOUND_OPER, engine::rules::kDefaultOperWav},
    {IDC_SOUND_ADD, engine::rules::kDefaultAddWav},
    {IDC_SOUND_PASS, engine::rules::kDefaultPassWav},
    {IDC_SOUND_OVER, engine::rules::kDefaultOverWav},
}};

constexpr std::string_view kDefaultExtension = "*.wav"sv;

struct BrowseField {
    win::UINT button;
    win::UINT field;
};

// Used only to describe the buttons to a screen reader. The browse handlers name their fields
// themselves, so a changed pairing must be changed in both places.
constexpr std::array<BrowseField, 4> kBrowseFields{{
    {IDC_BROWSE_OPER, IDC_SOUND_OPER},
    {IDC_BROWSE_ADD, IDC_SOUND_ADD},
    {IDC_BROWSE_PASS, IDC_SOUND_PASS},
    {IDC_BROWSE_OVER, IDC_SOUND_OVER},
}};

} // namespace

std::optional<QString> dialogs::ChooseFileToOpen(QWidget* parent, const FileOpenRequest& request)
{
    QFileDialog dialog(parent, ToQString(platform::Tr(res::text::kOpenCaption)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist, so a returned path is no proof of a file.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    // "*.wav" names the extension the way the pattern does; the dialog wants it bare.
    QString suffix = request.defaultExtension;
    // "*.wav" becomes ".wav" here and "wav" below. With that suffix set, a typed "ding" comes back
    // as "ding.wav".
    suffix.remove(QLatin1Char('*'));
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    if (!request.initialName.isEmpty()) {
        // A relative name is resolved against the current folder: "sounds/a.wav" opens the folder
        // sounds below it with a.wav selected.
        const QFileInfo initial(request.initialName);
        dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

// The caller says whether sound is on, the check box whether it is off, so the value is turned
// round: a bSound of 0 gives an m_bMute of 1, and any other value gives 0.
CSoundSet::CSoundSet(win::BOOL bSound, CString strOper, CString strAdd, CString strPass,
    CString strOver, QWidget* pParent)
    : platform::TemplateDialog(res::kSoundSet, pParent), m_bMute(bSound == 0 ? 1 : 0),
      m_strAdd(std::move(strAdd)), m_strPass(std::move(strPass)), m_strOper(std::move(strOper)),
      m_strOver(std::move(strOver))
{
    for (const ButtonHandler& entry : kMessageMap) {
        if (auto* button = qobject_cast<QPushButton*>(Control(static_cast<int>(entry.id)))) {
            connect(button, &QPushButton::clicked, this, entry.handler);
        }
    }
    // Four buttons are called 浏览: a screen reader tells them apart by the label of the
    // field each fills.
    for (const QLabel* label : findChildren<QLabel*>()) {
        for (const BrowseField& pair : kBrowseFields) {
            QWidget* browse = Control(static_cast<int>(pair.button));
            const QWidget* field = Control(static_cast<int>(pair.field));
            // `field` is tested before the comparison because a label without a buddy answers
            // null, which would match a missing field.
            if (browse && field && label->buddy() == field) {
                browse->setAccessibleDescription(label->text());
            }
        }
    }
}

void CSoundSet::DoDataExchange(platform::DataExchange& exchange)
{
    platform::TemplateDialog::DoDataExchange(exchange);
    exchange.DDX_Check(IDC_SOUND_MUTE, m_bMute);
    exchange.DDX_Text(IDC_SOUND_ADD, m_strAdd);
    exchange.DDX_Text(IDC_SOUND_PASS, m_strPass);
    exchange.DDX_Text(IDC_SOUND_OPER, m_strOper);
    exchange.DDX_Text(IDC_SOUND_OVER, m_strOver);
}

void CSoundSet::Browse(CString& name, int fieldId)
{
    // The members are read back from the fields only at OK, so the dialog opens on the name
    // this dialog opened with or the one last browsed for, not on text typed since.
    const dialogs::FileOpenRequest request{ToQString(kDefaultExtension), ToQString(name),
        ToQString(platform::Tr(res::text::kWaveFilter))};
    if (!m_chooseFile) {
        return;
    }
    // A cancelled choice leaves the member and the field as they were. A chosen path goes into
    // both: the field is what OK reads, and the member is where the next browse starts.
    if (const std::optional<QString> path = m_chooseFile(this, request)) {
        name = platform::ToCString(*path);
        SetDlgItemText(fieldId, name);
    }
}

void CSoundSet::OnBrowseOper() { Browse(m_strOper, IDC_SOUND_OPER); }

void CSoundSet::OnBrowseAdd() { Browse(m_strAdd, IDC_SOUND_ADD); }

void CSoundSet::OnBrowsePass() { Browse(m_strPass, IDC_SOUND_PASS); }

void CSoundSet::OnBrowseOver() { Browse(m_strOver, IDC_SOUND_OVER); }

void CSoundSet::OnDefault()
{
    // Only the fields are set here; the members get the default names when OK reads the fields
    // back, so this must come before the OK below.
    for (const DefaultName& entry : kDefaultNames) {
        SetDlgItemText(static_cast<int>(entry.field), CString(entry.name));
    }
    CheckDlgButton(IDC_SOUND_MUTE, 0);
    // The ordinary OK reads the fields just set and closes.
    platform::TemplateDialog::OnOK();
}
