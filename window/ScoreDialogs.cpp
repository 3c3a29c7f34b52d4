#include "window/ScoreDialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

#include "platform/qt/DataExchange.h"
#include "platform/qt/QtText.h"
#include "res/DialogTemplates.h"
#include "res/ScoreTexts.h"

namespace window {

namespace {

using platform::Translated;

// When each key was last let go, wherever in the program: a key held down repeats as a
// release and a press at the same moment, and the release may reach the game's window while
// the press reaches a dialog that has just opened.
class KeyReleases final : public QObject {
public:
    static KeyReleases& Instance()
    {
        static KeyReleases* releases = [] {
            auto* watcher = new KeyReleases(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watcher);
            return watcher;
        }();
        return *releases;
    }

    // Whether this press is the system repeating a key that was already down.
    bool Repeats(const QKeyEvent& press) const
    {
        // A press with no time of its own (made up by a program, not a keyboard) is new.
        const auto last = m_lastRelease.find(press.key());
        return press.isAutoRepeat()
            || (press.timestamp() != 0 && last != m_lastRelease.end()
                && last->second == press.timestamp());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_lastRelease[key->key()] = key->timestamp();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;

    std::map<int, quint64> m_lastRelease;
};

// Lets through only the keys pressed while the dialog is up: a key held down since the game
// (a turn or a drop as the last piece landed) goes on repeating into whatever has the focus,
// and would type itself into the name.
class HeldKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* press = static_cast<QKeyEvent*>(event);
        if (KeyReleases::Instance().Repeats(*press)) {
            return !m_pressedHere.contains(press->key());
        }
        m_pressedHere.insert(press->key());
        return false;
    }

private:
    QSet<int> m_pressedHere;
};

} // namespace

void WatchKeyReleases() { KeyReleases::Instance(); }

NameDialog::NameDialog(const CString& defaultName, QWidget* pParent)
    : platform::TemplateDialog(res::kScoreName, pParent), m_strName(defaultName),
      m_strDefault(defaultName)
{
    auto* filter = new HeldKeyFilter(this);
    installEventFilter(filter);
    if (auto* field = qobject_cast<QLineEdit*>(Control(IDC_SCORE_NAME))) {
        field->setMaxLength(static_cast<int>(scores::kMaxNameLength));
        field->installEventFilter(filter);
    }
}

void NameDialog::DoDataExchange(platform::DataExchange& exchange)
{
    platform::TemplateDialog::DoDataExchange(exchange);
    exchange.DDX_Text(IDC_SCORE_NAME, m_strName);
}

CString NameDialog::Name() const
{
    // A field emptied, or a dialog escaped from, leaves the name it opened on.
    return m_strName.IsEmpty() ? m_strDefault : m_strName;
}

ScoresDialog::ScoresDialog(const scores::ScoreTable& table, QWidget* pParent)
    : platform::TemplateDialog(res::kScores, pParent), m_table(table)
{
    m_list = qobject_cast<QTreeWidget*>(Control(IDC_SCORE_LIST));
    // The table has no label of its own: the dialog's caption names it.
    m_list->setAccessibleName(windowTitle());
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { OnOK(); });
    // The rows are painted, not widgets: the note laid out on the list's face covers none.
    m_emptyNote = new QLabel(Translated(res::scores::kTableEmpty), m_list->viewport());
    m_emptyNote->setTextFormat(Qt::PlainText);
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->setWordWrap(true);
    m_emptyNote->setHidden(true);
    auto* layout = new QVBoxLayout(m_list->viewport());
    layout->addWidget(m_emptyNote);
}

bool ScoresDialog::OnInitDialog()
{
    FillList();
    platform::TemplateDialog::OnInitDialog();
    return true;
}

void ScoresDialog::ShowTable(const scores::ScoreTable& table)
{
    // The game chosen stays chosen wherever it now ranks; its script names it.
    std::string chosen;
    if (QTreeWidgetItem* item = m_list->currentItem()) {
        const auto row = static_cast<std::size_t>(m_list->indexOfTopLevelItem(item));
        if (row < m_table.Entries().size()) {
            chosen = m_table.Entries()[row].scriptFile;
        }
    }
    m_table = table;
    FillList();
    const auto& entries = m_table.Entries();
    for (std::size_t row = 0; row < entries.size() && !chosen.empty(); ++row) {
        if (entries[row].scriptFile == chosen) {
            m_list->setCurrentItem(m_list->topLevelItem(static_cast<int>(row)));
        }
    }
}

void ScoresDialog::FillList()
{
    namespace texts = res::scores;
    m_list->clear();
    m_list->setHeaderLabels({Translated(texts::kColumnRank), Translated(texts::kColumnName),
        Translated(texts::kColumnScore), Translated(texts::kColumnSpeed),
        Translated(texts::kColumnDate), Translated(texts::kColumnHint)});
    int rank = 0;
    for (const scores::ScoreEntry& entry : m_table.Entries()) {
        const QString date = QDateTime::fromSecsSinceEpoch(entry.when)
                                 .toLocalTime()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        auto* item = new QTreeWidgetItem(m_list,
            {QString::number(++rank), QString::fromStdString(entry.name),
                QString::number(entry.score), QString::number(entry.speed), date,
                entry.hinted ? Translated(texts::kHintMark) : QString()});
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
    // Nothing to watch in an empty table: it says so.
    Control(IDOK)->setEnabled(!m_table.Empty());
    m_emptyNote->setHidden(!m_table.Empty());
}

void ScoresDialog::OnOK()
{
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0) {
        return;
    }
    m_chosen = static_cast<std::size_t>(row);
    EndDialog(IDOK);
}

} // namespace window
