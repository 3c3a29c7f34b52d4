#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "platform/qt/DialogTemplate.h"

namespace dialogs {

// What a browse button asks of the file-open dialog.
struct FileOpenRequest {
    QString defaultExtension;
    // The name it opens on: a bare name is looked for in the current folder.
    QString initialName;
    // One entry, "description(patterns)".
    QString filter;
};

// Shows a file-open dialog over parent and answers the full path chosen, or nothing when
// the player cancels.
using FileOpenChooser
    = std::function<std::optional<QString>(QWidget* parent, const FileOpenRequest& request)>;

// The platform's file-open dialog. Any name is taken, even of a file that is not there:
// a sound that cannot be played is the sound player's business.
std::optional<QString> ChooseFileToOpen(QWidget* parent, const FileOpenRequest& request);

} // namespace dialogs

// Switches the game's sounds off or on and names the four files played: on a key action,
// on clearing rows, on a speed rise and at the end of a game. Names may be typed or browsed
// for and are taken as they are. Defaults puts back the names the game starts with, turns
// the sounds on and closes at once.
class CSoundSet final : public platform::TemplateDialog {
public:
    CSoundSet(win::BOOL bSound, CString strOper, CString strAdd, CString strPass, CString strOver,
        QWidget* pParent = nullptr);

    // Replaces the file-open dialog of the browse buttons.
    void SetFileChooser(dialogs::FileOpenChooser chooser) { m_chooseFile = std::move(chooser); }

    void OnBrowseOper();
    void OnBrowseAdd();
    void OnBrowsePass();
    void OnBrowseOver();
    void OnDefault();

    win::BOOL m_bMute = 0;
    CString m_strAdd;
    CString m_strPass;
    CString m_strOper;
    CString m_strOver;

protected:
    void DoDataExchange(platform::DataExchange& exchange) override;

private:
    // A chosen path replaces both the member and whatever its field holds; a cancelled
    // choice changes neither.
    void Browse(CString& name, int fieldId);

    dialogs::FileOpenChooser m_chooseFile = &dialogs::ChooseFileToOpen;
};
