// The board's words in each language fit the room the board's layout gives them, in the
// font the board writes them in: nothing runs past the board or the status panel, and a
// label leaves room for what follows it.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <string>

#include "engine/BoardLayout.h"
#include "platform/Translate.h"
#include "platform/qt/Catalogue.h"
#include "platform/qt/QtText.h"
#include "platform/qt/SurfaceDC.h"
#include "res/BoardTexts.h"

namespace {

namespace layout = engine::layout;
namespace words = res::board;

int Width(std::string_view text)
{
    return QFontMetrics(platform::DefaultFont())
        .horizontalAdvance(platform::ToQString(platform::Tr(text)));
}

class BoardWords : public ::testing::TestWithParam<platform::Language> { };

TEST_P(BoardWords, FitTheirRoom)
{
    const platform::Catalogue catalogue(GetParam());
    constexpr int kBoardRight = layout::kBackground.right;
    constexpr int kPanelRight = layout::kStatusPanel.right;
    // The title lines stay on the board.
    for (const layout::Text& text : {layout::kTitle, layout::kMaker, layout::kAddress}) {
        EXPECT_LE(text.x + Width(text.text), kBoardRight) << platform::Tr(text.text);
    }
    // The state label leaves a gap before the state word, which stays in the panel.
    EXPECT_LE(layout::kStateLabel.x + Width(words::kStateLabel), layout::kStateWordX - 2);
    for (std::string_view state : {words::kRunning, words::kPaused, words::kStopped}) {
        EXPECT_LE(layout::kStateWordX + Width(state), kPanelRight) << platform::Tr(state);
    }
    // Score and speed with the widest numbers a long game reaches.
    const std::string score = std::string(platform::Tr(words::kScoreLabel)) + "9999999";
    EXPECT_LE(layout::kScoreX + Width(score), kPanelRight) << score;
    const std::string speed = std::string(platform::Tr(words::kSpeedLabel)) + "20";
    EXPECT_LE(layout::kSpeedX + Width(speed), kPanelRight) << speed;
}

INSTANTIATE_TEST_SUITE_P(Languages, BoardWords,
    ::testing::Values(platform::Language::Chinese, platform::Language::English),
    [](const auto& info) { return std::string(platform::LanguageName(info.param)); });

} // namespace
