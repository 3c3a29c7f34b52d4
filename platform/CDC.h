#pragma once

#include <cstddef>
#include <string_view>

#include "platform/CBrush.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// A drawing context on a window's client area: pixels, origin at the top-left corner.
// Every painting of the game goes through these three primitives, and in the order it
// calls them: there is no off-screen copy behind the window.
class CDC {
public:
    virtual ~CDC() = default;

    // Fills columns left..right-1 and rows top..bottom-1 with the brush, nothing else.
    virtual void FillRect(const win::RECT& rect, const CBrush& brush) = 0;

    // A one-pixel black outline on columns left and right-1 and rows top and bottom-1,
    // the inside filled white.
    virtual win::BOOL Rectangle(int left, int top, int right, int bottom) = 0;

    // Text with its top-left corner at (x, y), black on an opaque white box, in the
    // context's default font. The count is in bytes of UTF-8; the text need not end in a
    // zero byte.
    win::BOOL TextOut(int x, int y, const char* text, int count)
    {
        if (text == nullptr || count < 0) {
            return win::FALSE;
        }
        return DrawText(x, y, std::string_view(text, static_cast<std::size_t>(count)));
    }
    win::BOOL TextOut(int x, int y, const CString& text) { return DrawText(x, y, text.str()); }

protected:
    virtual win::BOOL DrawText(int x, int y, std::string_view text) = 0;
};
