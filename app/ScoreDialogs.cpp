#include "app/ScoreDialogs.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/qt/DataExchange.h"
#include "res/DialogTemplates.h"
#include "res/ScoreTexts.h"

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CNameDlg::CNameDlg(const CString& defaultName, QWidget* pParent)
    : platform::TemplateDialog(res::kScoreName, pParent), m_strName(defaultName),
      m_strDefault(defaultName)
{
    if (auto* field = qobject_cast<QLineEdit*>(Control(IDC_SCORE_NAME))) {
        field->setMaxLength(static_cast<int>(scores::kMaxNameLength));
    }
}

void CNameDlg::DoDataExchange(platform::DataExchange& exchange)
{
    platform::TemplateDialog::DoDataExchange(exchange);
    exchange.DDX_Text(IDC_SCORE_NAME, m_strName);
}

CString CNameDlg::Name() const
{
    // A field emptied, or a dialog escaped from, leaves the name it opened on.
    return m_strName.IsEmpty() ? m_strDefault : m_strName;
}

CScoresDlg::CScoresDlg(const scores::ScoreTable& table, QWidget* pParent)
    : platform::TemplateDialog(res::kScores, pParent), m_table(table)
{
    m_list = qobject_cast<QTreeWidget*>(Control(IDC_SCORE_LIST));
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { OnOK(); });
}

bool CScoresDlg::OnInitDialog()
{
    namespace texts = res::scores;
    m_list->clear();
    m_list->setHeaderLabels({Text(texts::kColumnRank), Text(texts::kColumnName),
        Text(texts::kColumnScore), Text(texts::kColumnSpeed), Text(texts::kColumnDate)});
    int rank = 0;
    for (const scores::ScoreEntry& entry : m_table.Entries()) {
        const QString date = QDateTime::fromSecsSinceEpoch(entry.when)
                                 .toLocalTime()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        auto* item = new QTreeWidgetItem(m_list,
            {QString::number(++rank), QString::fromStdString(entry.name),
                QString::number(entry.score), QString::number(entry.speed), date});
        for (int column : {0, 2, 3}) {
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    for (int column = 0; column < m_list->columnCount(); ++column) {
        m_list->resizeColumnToContents(column);
    }
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
    // Nothing to watch in an empty table.
    Control(IDOK)->setEnabled(!m_table.Empty());
    platform::TemplateDialog::OnInitDialog();
    return true;
}

void CScoresDlg::OnOK()
{
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0) {
        return;
    }
    m_chosen = static_cast<std::size_t>(row);
    EndDialog(IDOK);
}
