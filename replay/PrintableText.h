#pragma once

// Bytes read from a file (a script's words, a table's names) shown on a terminal or in a box:
// a damaged file must not be able to move the cursor, ring the bell or change colours.

#include <string>
#include <string_view>

namespace replay {

// The text as it may be shown: valid UTF-8 passes as it is; control characters (C0, DEL and
// C1) and every byte that is not part of valid UTF-8 are written as \xNN, one a byte.
std::string Printable(std::string_view bytes);

} // namespace replay
