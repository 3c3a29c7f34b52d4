// The one UTF-8 decoder that every reader of outside text uses (game scripts, the names in
// the best-scores table): well-formed sequences only, and which characters are controls.

#include <gtest/gtest.h>

#include <string_view>

#include "replay/PrintableText.h"

namespace {

// Runs Utf8Sequence over a table of byte strings, checking the length it returns and the code
// point it hands back through its second argument, then tries IsControlCharacter on characters
// around the edges of the control ranges.
struct Sequence {
    const char* what;
    std::string_view bytes;
    std::size_t length; // 0: no character starts there
    char32_t point;
};

// The nul row gives its length, since a view of the bare literal would end at the zero byte and be
// empty. The x after the two-byte character must not be counted.
constexpr Sequence kSequences[]{
    {"ascii", "a", 1, U'a'},
    {"nul", std::string_view("\0", 1), 1, 0},
    {"two bytes", "\xc3\xa9x", 2, U'\u00e9'},
    {"three bytes", "\xe5\xbc\xa0", 3, U'\u5f20'},
    {"four bytes", "\xf0\x9f\x8e\xae", 4, U'\U0001f3ae'},
    {"the last code point", "\xf4\x8f\xbf\xbf", 4, U'\U0010ffff'},
    {"empty", "", 0, 0},
    {"a lone continuation byte", "\x80", 0, 0},
    {"overlong two bytes", "\xc0\x80", 0, 0},
    {"overlong three bytes", "\xe0\x80\x80", 0, 0},
    {"overlong four bytes", "\xf0\x80\x80\x80", 0, 0},
    {"a surrogate", "\xed\xa0\x80", 0, 0},
    {"past U+10FFFF", "\xf4\x90\x80\x80", 0, 0},
    {"a lead byte no sequence has", "\xf8\x88\x80\x80\x80", 0, 0},
    {"cut short", "\xe5\xbc", 0, 0},
    {"a continuation missing", "\xe5\x41\xa0", 0, 0},
};

TEST(Utf8, TakesWellFormedSequencesOnly)
{
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.what);
        // No code point has this value, so a decoder that returns a length without setting the
        // point fails.
        char32_t point = 0xFFFF'FFFF;
        const std::size_t length = replay::Utf8Sequence(sequence.bytes, point);
        EXPECT_EQ(length, sequence.length);
        if (length != 0) {
            EXPECT_EQ(point, sequence.point);
        }
    }
}

TEST(Utf8, ControlsAreC0DelAndC1)
{
    // The edges matter most: U+001F against the space, U+007F against ~, and U+009F against
    // U+00A0.
    for (const char32_t point : {U'\0', U'\t', U'\x1b', U'\x1f', U'\x7f', U'\u0080', U'\u009f'}) {
        EXPECT_TRUE(replay::IsControlCharacter(point)) << static_cast<unsigned>(point);
    }
    for (const char32_t point : {U' ', U'~', U'\u00a0', U'\u00e9', U'\u5f20', U'\U0001f3ae'}) {
        EXPECT_FALSE(replay::IsControlCharacter(point)) << static_cast<unsigned>(point);
    }
}

} // namespace
