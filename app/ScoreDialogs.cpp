/*
 * Runs two template dialogs: one asks for the name to go with a score, the other lists the best
 * scores and notes which game was picked. List rows are made in the order of the table's entries,
 * so a row number doubles as an index into m_table. Filling, reselecting and choosing all depend
 * on that match.
 */
#include "app/ScoreDialogs.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

#include "platform/qt/DataExchange.h"
#include "res/DialogTemplates.h"
#include "res/ScoreTexts.h"

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lets through only the keys pressed while the dialog is up: a key held down since the game
// (a turn or a drop as the last piece landed) goes on repeating into whatever has the focus,
// and would type itself into the name.
class HeldKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event. A key held since before the dialog opened sends repeats
    // while its code is absent from m_pressedHere, so they are dropped; once let go and pressed
    // again, it is recorded and its repeats pass.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tested before the bookkeeping because some platforms also send releases marked as
        // repeats while a key is held, and those must not take the key out of the set.
        if (key->isAutoRepeat()) {
            return !m_pressedHere.contains(key->key());
        }
        if (event->type() == QEvent::KeyPress) {
            m_pressedHere.insert(key->key());
        } else {
            m_pressedHere.remove(key->key());
        }
        return false;
    }

private:
    QSet<int> m_pressedHere;
};

} // namespace

// The name is kept twice: m_strName is exchanged with the field and may end up empty, while
// m_strDefault stays unchanged as the fallback for Name().
CNameDlg::CNameDlg(const CString& defaultName, QWidget* pParent)
    : platform::TemplateDialog(res::kScoreName, pParent), m_strName(defaultName),
      m_strDefault(defaultName)
{
    // One filter serves both the dialog and the field, so they share a single set of pressed keys.
    // As a child of the dialog it is deleted with it.
    auto* filter = new HeldKeyFilter(this);
    installEventFilter(filter);
    if (auto* field = qobject_cast<QLineEdit*>(Control(IDC_SCORE_NAME))) {
        field->setMaxLength(static_cast<int>(scores::kMaxNameLength));
        field->installEventFilter(filter);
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
    FillList();
    platform::TemplateDialog::OnInitDialog();
    return true;
}

void CScoresDlg::ShowTable(const scores::ScoreTable& table)
{
    // The game chosen stays chosen wherever it now ranks; its script names it.
    std::string chosen;
    // The selection must be read before m_table is replaced, while row numbers still match the old
    // entries.
    if (QTreeWidgetItem* item = m_list->currentItem()) {
        const auto row = static_cast<std::size_t>(m_list->indexOfTopLevelItem(item));
        if (row < m_table.Entries().size()) {
            chosen = m_table.Entries()[row].scriptFile;
        }
    }
    m_table = table;
    FillList();
    const auto& entries = m_table.Entries();
    // FillList has just selected the first row. If a better game pushes the chosen one from row 0
    // to row 1, its script name is found there and row 1 becomes current; if the game has left the
    // table, the first row stays selected.
    for (std::size_t row = 0; row < entries.size() && !chosen.empty(); ++row) {
        if (entries[row].scriptFile == chosen) {
            m_list->setCurrentItem(m_list->topLevelItem(static_cast<int>(row)));
        }
    }
}

void CScoresDlg::FillList()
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
        // Giving the list as parent appends the item, which keeps rows in table order; ranks start
        // at 1.
        auto* item = new QTreeWidgetItem(m_list,
            {QString::number(++rank), QString::fromStdString(entry.name),
                QString::number(entry.score), QString::number(entry.speed), date});
        for (int column : {0, 2, 3}) {
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Widths depend on the contents, so they are fitted after the rows are in.
    for (int column = 0; column < m_list->columnCount(); ++column) {
        m_list->resizeColumnToContents(column);
    }
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
    // Nothing to watch in an empty table.
    Control(IDOK)->setEnabled(!m_table.Empty());
}

void CScoresDlg::OnOK()
{
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    // With no current row there is no game to return, so the dialog stays open.
    if (row < 0) {
        return;
    }
    m_chosen = static_cast<std::size_t>(row);
    EndDialog(IDOK);
}
