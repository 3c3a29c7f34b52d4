#pragma once

#include <cstddef>
#include <optional>

#include "platform/CString.h"
#include "platform/qt/DialogTemplate.h"
#include "scores/ScoreTable.h"

class QLabel;
class QTreeWidget;

namespace window {

// Starts following when keys are let go anywhere in the program, so that the name dialog
// can tell a key still held since the game from one pressed in it. Called at start.
void WatchKeyReleases();

// Asks the player of a game that made the ten best for a name. It opens on a name already
// filled in; Enter takes what the field holds, Escape keeps the name it opened on. A key
// still held from the game when it opens types nothing: only keys pressed in it count.
class NameDialog final : public platform::TemplateDialog {
public:
    NameDialog(const CString& defaultName, QWidget* pParent = nullptr);

    // The name to enter, once the dialog has closed either way.
    CString Name() const;

    CString m_strName;

protected:
    void DoDataExchange(platform::DataExchange& exchange) override;

private:
    CString m_strDefault;
};

// The ten best games: rank, name, score, speed and date; while there is none, a line in the
// list says so and 观看 is off. 观看 (or Enter, or a double click) closes it with IDOK and
// the chosen game; Close and Escape with IDCANCEL. A game that enters the table while it is
// open is shown at once, the chosen game staying chosen.
class ScoresDialog final : public platform::TemplateDialog {
public:
    ScoresDialog(const scores::ScoreTable& table, QWidget* pParent = nullptr);

    // Shows the table as it is now.
    void ShowTable(const scores::ScoreTable& table);
    const scores::ScoreTable& Table() const { return m_table; }

    // The index in Table() of the game chosen, when the dialog ended with IDOK.
    std::optional<std::size_t> Chosen() const { return m_chosen; }

    QTreeWidget* List() const { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList();

    scores::ScoreTable m_table;
    QTreeWidget* m_list = nullptr;
    QLabel* m_emptyNote = nullptr; // the line the list shows while the table is empty
    std::optional<std::size_t> m_chosen;
};

} // namespace window
