#pragma once

#include <QColor>
#include <QRegion>

#include <vector>

#include "engine/GameOutcome.h"
#include "platform/WinTypes.h"
#include "player/ComputerPlayer.h"

class CGameBoard;
class QPainter;

namespace window {

// The hint: an outline in the well of where the computer player would land the falling piece
// from where it now is, drawn by the window over the board the game paints. It follows the
// piece as it moves and turns and with each new piece, shows only while the game runs, and
// leaves the piece's own cells alone where the two meet. The game never hears of it.
class HintOutline {
public:
    bool On() const { return m_on; }
    // Off at first; what it shows changes with the next Follow.
    void SetOn(bool on) { m_on = on; }

    // Looks at the game after each of its events; answers what the view must paint again:
    // where the outline was and where it now is, or nothing when it stayed.
    QRegion Follow(const CGameBoard& game);

    // The cells outlined now, none while off or while the game does not run.
    const std::vector<engine::Cell>& Cells() const { return m_cells; }

    // Draws the outline in the view's pixels, over the board painted in `block` colour.
    void Paint(QPainter& painter, win::COLORREF block) const;

private:
    player::ComputerPlayer m_player;
    bool m_on = false;
    std::vector<engine::Cell> m_cells;
};

// The outline's colour over blocks of colour `block` on the board's white: the blocks' own
// colour where it stands out from white, so that the outline reads as the piece's; a dark grey
// where it does not (a white or pale block colour).
QColor OutlineColour(win::COLORREF block);

} // namespace window
