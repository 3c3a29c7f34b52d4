#pragma once

#include "platform/qt/DialogTemplate.h"

namespace platform {
class CHotKeyCtrl;
}

// Rebinds the four game keys. Each field takes one key press; on OK every action whose
// field holds a key takes that key's code, and the others keep theirs. The fields open
// empty rather than showing the current keys. Defaults hands back the four keys the game
// starts with, whatever the fields hold.
class CKeySet final : public platform::TemplateDialog {
public:
    explicit CKeySet(QWidget* pParent = nullptr);

    void OnDefault();

    // The codes chosen, 0 where a field was left empty. Only meaningful after OK.
    int m_nDown = 0;
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nRotate = 0;

    // The fields; the dialog owns them.
    platform::CHotKeyCtrl* m_hkDown = nullptr;
    platform::CHotKeyCtrl* m_hkRotate = nullptr;
    platform::CHotKeyCtrl* m_hkRight = nullptr;
    platform::CHotKeyCtrl* m_hkLeft = nullptr;

protected:
    void OnOK() override;
};
