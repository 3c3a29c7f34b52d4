#include <gtest/gtest.h>

#include "GameBoard.h"
#include "SurfaceDC.h"

namespace {

TEST(SurfaceCell, CellOneOneFillsItsSquare)
{
    QImage surface(460, 660, QImage::Format_RGB32);
    surface.fill(Qt::white);
    CGameBoard game;
    {
        platform::SurfaceDC dc(surface);
        game.DrawCell(dc, 1, 1);
        EXPECT_EQ(dc.DirtyRect(), QRect(20, 60, 19, 19));
    }
    EXPECT_EQ(surface.pixelColor(20, 60), QColor(Qt::black));
    EXPECT_EQ(surface.pixelColor(39, 60), QColor(Qt::white));
}

} // namespace
