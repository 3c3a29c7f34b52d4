#pragma once

#include <optional>

#include "platform/WinTypes.h"

// A solid brush. It holds its colour from CreateSolidBrush until DeleteObject; a brush that
// holds none paints nothing.
class CBrush {
public:
    // Fails while the brush still holds a colour: it must be deleted before it is made again.
    BOOL CreateSolidBrush(COLORREF color)
    {
        if (m_color) {
            return FALSE;
        }
        m_color = color;
        return TRUE;
    }

    BOOL DeleteObject()
    {
        if (!m_color) {
            return FALSE;
        }
        m_color.reset();
        return TRUE;
    }

    bool IsCreated() const { return m_color.has_value(); }
    COLORREF GetColor() const { return m_color.value_or(0); }

private:
    std::optional<COLORREF> m_color;
};
