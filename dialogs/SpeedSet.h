#pragma once

#include "platform/qt/DialogTemplate.h"

// Asks for the speed a new game starts at, 1 to 20. It always offers 1, whatever the game
// runs at now: the player types the speed wanted rather than adjusting the current one.
class CSpeedSet final : public platform::TemplateDialog {
public:
    explicit CSpeedSet(QWidget* pParent = nullptr);

    int m_nNewSpeed = 1;

protected:
    void DoDataExchange(platform::DataExchange& exchange) override;
};
