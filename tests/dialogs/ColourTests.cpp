// The colour command: a confirmed colour repaints the board, the falling piece included,
// and paints every later cell; a cancelled one still repaints the board in the old colour.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "DialogDriver.h"
#include "GameHelpers.h"
#include "QtPrinters.h"
#include "RecordingDC.h"
#include "platform/VirtualKeys.h"
#include "platform/qt/ColorDialog.h"
#include "window/zaptile3Doc.h"
#include "window/zaptile3View.h"

namespace {

using namespace dialog_testing;

constexpr win::COLORREF kOrange = win::RGB(255, 128, 0);

class ColourCommandTest : public ::testing::Test {
protected:
    ColourCommandTest()
    {
        view.resize(460, 660);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetColorChooser([this](win::COLORREF initial, QWidget* parent) {
            offered.push_back(initial);
            parents.push_back(parent);
            return answer;
        });
    }

    CGameBoard& game() { return document.m_game; }
    QColor Cell(int row, int column) const
    {
        return view.Surface().pixelColor(20 * column + 9, 20 * row + 49);
    }
    // Every cell of the playfield shows the given colour where the well holds a block and
    // white elsewhere.
    void ExpectCellsIn(const QColor& colour) const
    {
        for (int r = 1; r <= kFieldRows; ++r) {
            for (int c = 1; c <= kFieldColumns; ++c) {
                const QColor expected = document.m_game.m_nWell[r][c] ? colour : QColor(Qt::white);
                ASSERT_EQ(Cell(r, c), expected) << "row " << r << " column " << c;
            }
        }
    }
    int Occupied() const { return testing_support::OccupiedCells(document.m_game); }
    // Until the first piece lands and the next one comes in.
    void PlayUntilAPieceHasLanded()
    {
        view.OnGameStart();
        for (int i = 0; i < 40 && Occupied() == 4; ++i) {
            view.OnTimer(1);
        }
        ASSERT_GT(Occupied(), 4);
    }

    testing_support::RecordingSoundPlayer player;
    CZaptile3Doc document{&player};
    CZaptile3View view{document};
    std::optional<win::COLORREF> answer;
    std::vector<win::COLORREF> offered;
    std::vector<QWidget*> parents;
};

TEST_F(ColourCommandTest, AChosenColourPaintsTheLandedCellsThePieceAndLaterCells)
{
    PlayUntilAPieceHasLanded();
    answer = kOrange;
    view.OnSetColor();
    EXPECT_EQ(offered, std::vector<win::COLORREF>{0});
    EXPECT_EQ(parents, std::vector<QWidget*>{&view});
    EXPECT_EQ(game().m_settings.m_crBlock, kOrange);
    EXPECT_EQ(game().m_bRunning, 1);
    ExpectCellsIn(QColor(255, 128, 0));
    // Later moves paint in the new colour too.
    view.OnTimer(1);
    view.OnKeyDown(win::VK_LEFT, 1, 0);
    ExpectCellsIn(QColor(255, 128, 0));

    // The next time the dialog opens on the colour now in force.
    answer = std::nullopt;
    view.OnSetColor();
    EXPECT_EQ(offered.back(), kOrange);
}

TEST_F(ColourCommandTest, CancelStillRepaintsTheBoardInTheOldColour)
{
    PlayUntilAPieceHasLanded();
    // A block the screen does not show yet: only a full repaint brings it out.
    game().m_nWell[kFieldRows][kFieldColumns] = 1;
    ASSERT_EQ(Cell(kFieldRows, kFieldColumns), QColor(Qt::white));
    answer = std::nullopt;
    view.OnSetColor();
    EXPECT_EQ(game().m_settings.m_crBlock, 0u);
    ExpectCellsIn(QColor(Qt::black));
}

// The real colour dialog: it opens on the colour given, over the window given, and hands
// back the swatch clicked, or nothing when cancelled.
TEST(ColourDialog, OpensOnTheColourGivenAndHandsBackTheChoice)
{
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const bool confirm : {true, false}) {
        win::COLORREF opened = 0;
        WhenShown<platform::CColorDialog> drive([&](platform::CColorDialog& dialog) {
            opened = dialog.GetColor();
            EXPECT_EQ(dialog.windowTitle(), Text("颜色"));
            EXPECT_EQ(dialog.parentWidget(), &owner);
            // Third row, sixth column.
            Click(dialog.BasicSwatch(21));
            if (confirm) {
                Press(Qt::Key_Return);
            } else {
                Press(Qt::Key_Escape);
            }
        });
        const std::optional<win::COLORREF> chosen = ChooseColorDialog(win::RGB(255, 0, 0), &owner);
        ASSERT_TRUE(drive.Ran());
        EXPECT_EQ(opened, win::RGB(255, 0, 0));
        if (confirm) {
            EXPECT_EQ(chosen, std::optional<win::COLORREF>(win::RGB(128, 128, 255)));
        } else {
            EXPECT_EQ(chosen, std::nullopt);
        }
    }
}

} // namespace
