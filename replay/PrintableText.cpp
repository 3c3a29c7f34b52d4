/*
 * Decodes UTF-8 strictly and uses that to make outside bytes printable. Printable walks the bytes
 * a sequence at a time, copying what Utf8Sequence accepts, unless it is a control character, and
 * escaping the rest.
 */
#include "replay/PrintableText.h"

#include <cstdio>

namespace replay {

namespace {

void Escape(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        char escaped[8];
        // Without the cast a negative char would widen to ffffff85 instead of 85 and overrun the
        // four characters meant for a byte.
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
        out += escaped;
    }
}

} // namespace

std::size_t Utf8Sequence(std::string_view text, char32_t& point)
{
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, point = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    // E2 82 AC gives 2, 0x82, then 0x20AC, which passes; E0 80 80 gives 0, below 0x800, and is
    // refused. `point` has been written even then, so callers must look at the length first.
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < lowest || surrogate || point > 0x10FFFF ? 0 : length;
}

std::string Printable(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t point = 0;
        const std::size_t length = Utf8Sequence(bytes, point);
        if (length == 0) {
            // Only one byte is skipped, so good text right after a bad byte is kept: E2 41 gives
            // \xe2A.
            Escape(out, bytes.substr(0, 1));
            bytes.remove_prefix(1);
            continue;
        }
        if (IsControlCharacter(point)) {
            Escape(out, bytes.substr(0, length));
        } else {
            out += bytes.substr(0, length);
        }
        bytes.remove_prefix(length);
    }
    return out;
}

} // namespace replay
