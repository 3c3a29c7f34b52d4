#include "SpeedSet.h"

#include "DataExchange.h"
#include "DialogTemplates.h"

namespace {

constexpr int kSlowest = 1;
constexpr int kFastest = 20;

} // namespace

CSpeedSet::CSpeedSet(QWidget* pParent) : platform::TemplateDialog(res::kSpeedSet, pParent) { }

void CSpeedSet::DoDataExchange(platform::DataExchange& exchange)
{
    platform::TemplateDialog::DoDataExchange(exchange);
    exchange.DDX_Text(IDC_SPEED, m_nNewSpeed);
    exchange.DDV_MinMaxInt(m_nNewSpeed, kSlowest, kFastest);
}
