/*
 * Ties the speed field to m_nNewSpeed, then bounds it by the game's speed limits, so the check
 * sees the number just exchanged.
 */
#include "dialogs/SpeedSet.h"

#include "engine/GameRules.h"
#include "platform/qt/DataExchange.h"
#include "res/DialogTemplates.h"

CSpeedSet::CSpeedSet(QWidget* pParent) : platform::TemplateDialog(res::kSpeedSet, pParent) { }

void CSpeedSet::DoDataExchange(platform::DataExchange& exchange)
{
    platform::TemplateDialog::DoDataExchange(exchange);
    exchange.DDX_Text(IDC_SPEED, m_nNewSpeed);
    exchange.DDV_MinMaxInt(m_nNewSpeed, engine::rules::kLowestSpeed, engine::rules::kTopSpeed);
}
