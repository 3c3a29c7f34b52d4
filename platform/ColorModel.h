#pragma once

// Hue, luminance and saturation as the framework's colour dialog shows them, in whole numbers
// on its 0..240 scale, and the conversions to and from red, green and blue (0..255).

#include "platform/WinTypes.h"

namespace platform {

inline constexpr int kHLSMax = 240;
inline constexpr int kRGBMax = 255;
// Hues run 0..239: 240 is 0 again.
inline constexpr int kHueCount = kHLSMax;
// The hue a grey shows, having none of its own.
inline constexpr int kUndefinedHue = kHLSMax * 2 / 3;

// Hue, luminance and saturation on the dialog's scale: hue 0..239, the others 0..240. A
// grey has no hue of its own and shows kUndefinedHue (160).
struct HLS {
    int hue = 0;
    int lum = 0;
    int sat = 0;

    friend constexpr bool operator==(const HLS&, const HLS&) = default;
};

// Rounded as the dialog shows its fields.
HLS RGBtoHLS(win::COLORREF color);
// Any hue of a grey (saturation 0) gives the same grey; components outside 0..255 are clamped.
win::COLORREF HLStoRGB(const HLS& hls);

} // namespace platform
