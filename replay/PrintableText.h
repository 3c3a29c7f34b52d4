#pragma once

// Bytes read from a file (a script's words, a table's names) shown on a terminal or in a box:
// a damaged file must not be able to move the cursor, ring the bell or change colours.

#include <cstddef>
#include <string>
#include <string_view>

namespace replay {

// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing past U+10FFFF), with its code point in `point`; 0 when none starts
// there. Every reader of outside text (scripts, the best-scores table) decodes with this.
std::size_t Utf8Sequence(std::string_view text, char32_t& point);

// C0 controls, DEL and C1 controls: what must never reach a terminal as it is.
constexpr bool IsControlCharacter(char32_t point)
{
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

// The text as it may be shown: valid UTF-8 passes as it is; control characters (C0, DEL and
// C1) and every byte that is not part of valid UTF-8 are written as \xNN, one a byte.
std::string Printable(std::string_view bytes);

} // namespace replay
