#pragma once

// The handful of plain types the game's code shares with its drawing and sound services.

#include <cstdint>

// In a namespace of their own: names this short and this common would collide with other
// libraries' (X11's, GLib's) in the global namespace.
namespace win {

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

using DWORD = std::uint32_t;
using UINT = unsigned int;

// A colour as 0x00BBGGRR: red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return COLORREF{red} | (COLORREF{green} << 8) | (COLORREF{blue} << 16);
}
constexpr std::uint8_t GetRValue(COLORREF color) { return static_cast<std::uint8_t>(color & 0xFF); }
constexpr std::uint8_t GetGValue(COLORREF color)
{
    return static_cast<std::uint8_t>((color >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(COLORREF color)
{
    return static_cast<std::uint8_t>((color >> 16) & 0xFF);
}

// Left, top, right, bottom in pixels; a fill covers right - left columns and bottom - top rows.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

} // namespace win
