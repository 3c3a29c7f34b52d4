#pragma once

#include <QAccessibleWidget>
#include <QString>

#include <vector>

#include "engine/GameOutcome.h"

class CGameBoard;
class CZaptile3View;
class QWidget;

namespace window {

// What a screen reader is told of a board: the state of its game, the score, the speed and
// the next piece. The board is a picture; this is its text.
struct BoardStatus {
    enum class State { NotStarted, Running, Paused, Stopped, Ended };

    State state = State::NotStarted;
    int score = 0;
    int speed = 0;
    int nextShape = 0;

    // The status once `outcome` has left `game` as it is. The board alone cannot tell a game
    // ended by itself from one stopped, nor a fresh board from a stopped one: the outcome
    // and the status before tell.
    static BoardStatus After(
        const BoardStatus& before, const CGameBoard& game, const engine::Outcome& outcome);

    // "游戏：运行中", or "电脑演示：运行中" for the computer's game: changes with the state
    // alone, so that it is what a screen reader says when the game starts, pauses, resumes or
    // ends.
    QString Name(bool computers = false) const;
    // "积分: 120，速度: 8": changes with the score and the speed.
    QString Description() const;
    // Everything, a line each, as the board's status panel and preview show it.
    QString Text() const;

    friend bool operator==(const BoardStatus&, const BoardStatus&) = default;
};

// What tells assistive technologies of a change from one status to the next: the name for
// the state, the description for the score and the speed, and the text for either. A new
// next piece alone is not told: it comes with every landing, and would be chatter.
std::vector<QAccessible::Event> BoardChanges(const BoardStatus& before, const BoardStatus& after);

// Sends those events for the view's board, when an assistive technology listens.
void AnnounceBoardChange(QWidget& view, const BoardStatus& before, const BoardStatus& after);

// The board as assistive technologies see it: a canvas named after the game's state, with
// the score and speed as its description and the whole status as its text.
class BoardAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit BoardAccessible(CZaptile3View& view);

    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: read-only text, no caret, no selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Makes every view's accessible one of these; once per program is enough.
    static void Install();

private:
    const CZaptile3View& View() const;
    const BoardStatus& Status() const;
};

} // namespace window
