// The colour dialog's arithmetic: red, green and blue to hue, luminance and saturation on the
// 0..240 scale and back, with no window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "platform/ColorModel.h"

namespace platform {

// Named in failures as the dialog's fields show them.
void PrintTo(const HLS& hls, std::ostream* os)
{
    *os << "H" << hls.hue << " L" << hls.lum << " S" << hls.sat;
}

} // namespace platform

namespace {

using platform::HLS;
using platform::HLStoRGB;
using platform::kHLSMax;
using platform::RGBtoHLS;

constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);

int Distance(win::COLORREF a, win::COLORREF b)
{
    return std::max({std::abs(win::GetRValue(a) - win::GetRValue(b)),
        std::abs(win::GetGValue(a) - win::GetGValue(b)),
        std::abs(win::GetBValue(a) - win::GetBValue(b))});
}

// Hue is degrees × 2/3, luminance the mean of the largest and smallest component, saturation
// their spread against it, each on 0..240 and rounded.
TEST(ColorModel, ColoursReadAsTheDialogShowsThem)
{
    struct Case {
        win::COLORREF rgb;
        HLS hls;
    };
    const Case cases[] = {
        {win::RGB(255, 0, 0), {0, 120, 240}},
        {win::RGB(255, 128, 0), {20, 120, 240}},
        {win::RGB(255, 255, 0), {40, 120, 240}},
        {win::RGB(0, 255, 0), {80, 120, 240}},
        {win::RGB(0, 255, 255), {120, 120, 240}},
        {win::RGB(0, 0, 255), {160, 120, 240}},
        {win::RGB(255, 0, 255), {200, 120, 240}},
        // Darker and paler: the luminance moves, the hue stays.
        {win::RGB(128, 0, 0), {0, 60, 240}},
        {win::RGB(0, 0, 128), {160, 60, 240}},
        {win::RGB(255, 128, 128), {0, 180, 240}},
        {win::RGB(64, 128, 128), {120, 90, 80}},
        {win::RGB(128, 128, 64), {40, 90, 80}},
        // A red just short of the wrap reads 239: never 240, never below 0.
        {win::RGB(255, 0, 6), {239, 120, 240}},
        // Greys have no hue and show 160.
        {kBlack, {160, 0, 0}},
        {win::RGB(128, 128, 128), {160, 120, 0}},
        {win::RGB(192, 192, 192), {160, 181, 0}},
        {kWhite, {160, 240, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.rgb);
        EXPECT_EQ(RGBtoHLS(c.rgb), c.hls);
        EXPECT_EQ(HLStoRGB(c.hls), c.rgb);
    }
}

// On 0..240 the scale has fewer steps than 0..255: a colour comes back within a few steps of
// each component, never further, and every value it passes through is within its range.
// Every third step of each component, 0 and 255 among them: the whole cube under the
// sanitizers takes too long for what it adds.
TEST(ColorModel, EveryColourComesBackCloseThroughItsHueLuminanceAndSaturation)
{
    constexpr int kMostOff = 5;
    constexpr int kStep = 3;
    static_assert(255 % kStep == 0);
    for (int r = 0; r < 256; r += kStep) {
        for (int g = 0; g < 256; g += kStep) {
            for (int b = 0; b < 256; b += kStep) {
                const auto rgb = win::RGB(static_cast<std::uint8_t>(r),
                    static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
                const HLS hls = RGBtoHLS(rgb);
                if (hls.hue < 0 || hls.hue >= platform::kHueCount || hls.lum < 0
                    || hls.lum > kHLSMax || hls.sat < 0 || hls.sat > kHLSMax) {
                    ADD_FAILURE() << std::hex << rgb << " reads out of range";
                    return;
                }
                const int off = Distance(HLStoRGB(hls), rgb);
                if (off > kMostOff) {
                    ADD_FAILURE() << std::hex << rgb << " comes back " << std::dec << off << " off";
                    return;
                }
            }
        }
    }
}

// Black and white take no hue and no saturation from the fields; a grey takes no hue.
TEST(ColorModel, TheEndsOfTheLuminanceAndGreysIgnoreWhatTheyCannotShow)
{
    for (int hue = 0; hue < platform::kHueCount; ++hue) {
        for (int sat = 0; sat <= kHLSMax; ++sat) {
            ASSERT_EQ(HLStoRGB({hue, 0, sat}), kBlack) << hue << " " << sat;
            ASSERT_EQ(HLStoRGB({hue, kHLSMax, sat}), kWhite) << hue << " " << sat;
        }
        for (int lum = 0; lum <= kHLSMax; ++lum) {
            ASSERT_EQ(HLStoRGB({hue, lum, 0}), HLStoRGB({0, lum, 0})) << hue << " " << lum;
        }
    }
}

TEST(ColorModel, AGreyHasNoHueAndKeepsTheLuminanceItWasMadeOf)
{
    for (int value = 0; value < 256; ++value) {
        const auto v = static_cast<std::uint8_t>(value);
        const HLS hls = RGBtoHLS(win::RGB(v, v, v));
        EXPECT_EQ(hls.sat, 0) << value;
        EXPECT_EQ(hls.hue, platform::kUndefinedHue) << value;
    }
    // Every luminance typed with no saturation makes a grey that reads back as typed.
    for (int lum = 0; lum <= kHLSMax; ++lum) {
        const win::COLORREF grey = HLStoRGB({0, lum, 0});
        EXPECT_EQ(win::GetRValue(grey), win::GetGValue(grey)) << lum;
        EXPECT_EQ(win::GetGValue(grey), win::GetBValue(grey)) << lum;
        EXPECT_EQ(RGBtoHLS(grey).lum, lum);
    }
}

} // namespace
