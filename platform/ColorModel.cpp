/*
 * Converts colours between red, green and blue and hue, luminance and saturation in integers
 * alone, keeping no state. Both directions split the hue circle into sixths of 40 steps. The
 * scaling divisions add half the divisor first, so that they round instead of cutting off.
 */
#include "platform/ColorModel.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// One component's level along the hue circle: up from n1 to n2 over 0..39, n2 up to 119, down
// again to 159, then n1. A single wrap is enough for hues of 0..239 shifted by 80.
int HueToRGB(int n1, int n2, int hue)
{
    if (hue < 0) {
        hue += kHLSMax;
    }
    if (hue > kHLSMax) {
        hue -= kHLSMax;
    }
    if (hue < kHLSMax / 6) {
        return n1 + (((n2 - n1) * hue + kHLSMax / 12) / (kHLSMax / 6));
    }
    if (hue < kHLSMax / 2) {
        return n2;
    }
    if (hue < kHLSMax * 2 / 3) {
        return n1 + (((n2 - n1) * (kHLSMax * 2 / 3 - hue) + kHLSMax / 12) / (kHLSMax / 6));
    }
    return n1;
}

std::uint8_t ToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, kRGBMax)); }

} // namespace

HLS RGBtoHLS(win::COLORREF color)
{
    const int r = win::GetRValue(color);
    const int g = win::GetGValue(color);
    const int b = win::GetBValue(color);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    HLS hls;
    hls.lum = ((high + low) * kHLSMax + kRGBMax) / (2 * kRGBMax);
    if (high == low) {
        hls.hue = kUndefinedHue;
        return hls;
    }
    const int range = high - low;
    // Neither divisor can be 0, since black and white have left above as greys.
    if (hls.lum <= kHLSMax / 2) {
        hls.sat = (range * kHLSMax + (high + low) / 2) / (high + low);
    } else {
        const int rest = 2 * kRGBMax - high - low;
        hls.sat = (range * kHLSMax + rest / 2) / rest;
    }
    const auto delta
        = [&](int component) { return ((high - component) * (kHLSMax / 6) + range / 2) / range; };
    if (r == high) {
        hls.hue = delta(b) - delta(g);
    } else if (g == high) {
        hls.hue = kHLSMax / 3 + delta(r) - delta(b);
    } else {
        hls.hue = kHLSMax * 2 / 3 + delta(g) - delta(r);
    }
    // Only the red case goes below 0: magenta (255, 0, 255) gives 0 - 40, which becomes 200.
    if (hls.hue < 0) {
        hls.hue += kHLSMax;
    }
    if (hls.hue >= kHLSMax) {
        hls.hue -= kHLSMax;
    }
    return hls;
}

win::COLORREF HLStoRGB(const HLS& hls)
{
    if (hls.sat == 0) {
        // Rounded, so that a grey read back from its luminance is the grey it came from.
        const std::uint8_t grey = ToByte((hls.lum * kRGBMax + kHLSMax / 2) / kHLSMax);
        return win::RGB(grey, grey, grey);
    }
    // The higher level; the lower mirrors it about the luminance. Pure red (0, 120, 240) gives 240
    // and 0.
    const int magic2 = hls.lum <= kHLSMax / 2
        ? (hls.lum * (kHLSMax + hls.sat) + kHLSMax / 2) / kHLSMax
        : hls.lum + hls.sat - (hls.lum * hls.sat + kHLSMax / 2) / kHLSMax;
    const int magic1 = 2 * hls.lum - magic2;
    const auto component = [&](int hue) {
        return ToByte((HueToRGB(magic1, magic2, hue) * kRGBMax + kHLSMax / 2) / kHLSMax);
    };
    return win::RGB(
        component(hls.hue + kHLSMax / 3), component(hls.hue), component(hls.hue - kHLSMax / 3));
}

} // namespace platform
