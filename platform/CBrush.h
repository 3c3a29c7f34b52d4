#pragma once

#include <optional>

#include "platform/WinTypes.h"

// A solid brush. It holds its colour from CreateSolidBrush until DeleteObject; a brush that
// holds none paints nothing.
class CBrush {
public:
    // Fails while the brush still holds a colour: it must be deleted before it is made again.
    win::BOOL CreateSolidBrush(win::COLORREF color)
    {
        if (m_color) {
            return win::FALSE;
        }
        m_color = color;
        return win::TRUE;
    }

    win::BOOL DeleteObject()
    {
        if (!m_color) {
            return win::FALSE;
        }
        m_color.reset();
        return win::TRUE;
    }

    bool IsCreated() const { return m_color.has_value(); }
    win::COLORREF GetColor() const { return m_color.value_or(0); }

private:
    std::optional<win::COLORREF> m_color;
};
