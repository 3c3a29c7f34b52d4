#include "dialogs/KeySet.h"

#include <QPushButton>

#include "engine/GameRules.h"
#include "platform/VirtualKeys.h"
#include "platform/qt/HotKeyCtrl.h"
#include "res/DialogTemplates.h"

namespace {

platform::DialogResources KeyFields()
{
    platform::DialogResources resources;
    resources.hotKey = &platform::CreateHotKeyCtrl;
    return resources;
}

// The key a field holds, without the modifiers that were held with it: in play, Shift+A is
// the A key.
int KeyCode(const platform::CHotKeyCtrl* field)
{
    return field ? static_cast<int>(field->GetHotKey() & 0xFF) : 0;
}

} // namespace

CKeySet::CKeySet(QWidget* pParent) : platform::TemplateDialog(res::kKeySet, pParent, KeyFields())
{
    m_hkDown = qobject_cast<platform::CHotKeyCtrl*>(Control(IDC_KEY_DOWN));
    m_hkRotate = qobject_cast<platform::CHotKeyCtrl*>(Control(IDC_KEY_ROTATE));
    m_hkRight = qobject_cast<platform::CHotKeyCtrl*>(Control(IDC_KEY_RIGHT));
    m_hkLeft = qobject_cast<platform::CHotKeyCtrl*>(Control(IDC_KEY_LEFT));
    if (auto* defaults = qobject_cast<QPushButton*>(Control(IDC_KEY_DEFAULT))) {
        connect(defaults, &QPushButton::clicked, this, &CKeySet::OnDefault);
    }
}

void CKeySet::OnOK()
{
    m_nLeft = KeyCode(m_hkLeft);
    m_nRight = KeyCode(m_hkRight);
    m_nDown = KeyCode(m_hkDown);
    m_nRotate = KeyCode(m_hkRotate);
    platform::TemplateDialog::OnOK();
}

void CKeySet::OnDefault()
{
    m_nDown = engine::rules::kDefaultKeyDown;
    m_nLeft = engine::rules::kDefaultKeyLeft;
    m_nRight = engine::rules::kDefaultKeyRight;
    m_nRotate = engine::rules::kDefaultKeyRotate;
    // Straight to the closing, past this dialog's own OK, which would read the fields.
    platform::TemplateDialog::OnOK();
}
