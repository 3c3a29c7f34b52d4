#pragma once

// What an English screen or message must not show: Chinese characters, CJK punctuation and
// full-width forms.

#include <QChar>
#include <QString>

#include <algorithm>

inline bool IsCjk(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

inline bool HasCjk(const QString& text) { return std::any_of(text.begin(), text.end(), IsCjk); }
