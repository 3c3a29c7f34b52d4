#pragma once

// Where everything sits on the board, in pixels of the view, origin at its top-left corner.

#include <string_view>

#include "platform/WinTypes.h"
#include "res/BoardTexts.h"
#include "res/Maker.h"

namespace engine::layout {

inline constexpr win::RECT kBackground{0, 0, 460, 660};
inline constexpr win::RECT kWellOutline{18, 58, 321, 561};
inline constexpr win::RECT kPreviewOutline{338, 58, 421, 141};
inline constexpr win::RECT kPreviewArea{340, 60, 420, 140};
inline constexpr win::RECT kStatusPanel{340, 170, 440, 370};

struct Text {
    int x;
    int y;
    std::string_view text;
};

inline constexpr Text kTitle{80, 2, res::board::kTitle};
inline constexpr Text kMaker{250, 22, res::kMakerName};
inline constexpr Text kAddress{242, 38, res::kMakerAddress};

// The status panel's rule lines start ten pixels left of the panel.
inline constexpr Text kRule1{330, 170, res::board::kRule};
inline constexpr Text kRule2{330, 180, res::board::kRule};
inline constexpr Text kStateLabel{340, 200, res::board::kStateLabel};
inline constexpr int kStateWordX = 380;
inline constexpr int kStateWordY = 200;
inline constexpr int kScoreX = 340;
inline constexpr int kScoreY = 230;
inline constexpr int kSpeedX = 340;
inline constexpr int kSpeedY = 250;

// Cells are 19 x 19 squares on a pitch of 20, so neighbours are parted by a white line.
constexpr win::RECT WellCell(int row, int column)
{
    return {20 * column, 20 * row + 40, 20 * column + 19, 20 * row + 59};
}

// Preview cells are numbered 1..16 row by row from the top-left of the 4 x 4 grid.
constexpr win::RECT PreviewCell(int number)
{
    const int q = (number - 1) / 4;
    const int k = number - 4 * q;
    return {20 * k + 320, 20 * q + 60, 20 * k + 339, 20 * q + 79};
}

} // namespace engine::layout
