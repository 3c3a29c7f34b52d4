/*
 * Stands in for drawing and sound in tests by noting each request in a list instead of carrying it
 * out. Paint requests land in `calls` in the order they were made, and ToString turns one into a
 * line of text that a test can compare.
 */
#include "RecordingDC.h"

#include <cstdio>
#include <utility>

namespace testing_support {

std::string ToString(const PaintCall& call)
{
    // Wide enough for the longest fill: four 11-character numbers, commas, word and colour come to
    // 62 characters.
    char buffer[96];
    switch (call.kind) {
    case PaintCall::Kind::Fill:
        std::snprintf(buffer, sizeof buffer, "fill %d,%d,%d,%d #%06x", call.rect.left,
            call.rect.top, call.rect.right, call.rect.bottom, static_cast<unsigned>(call.color));
        return buffer;
    case PaintCall::Kind::Rectangle:
        std::snprintf(buffer, sizeof buffer, "rectangle %d,%d,%d,%d", call.rect.left, call.rect.top,
            call.rect.right, call.rect.bottom);
        return buffer;
    case PaintCall::Kind::Text:
        std::snprintf(buffer, sizeof buffer, "text %d,%d ", call.x, call.y);
        // The text is joined on outside the buffer, so a long one is not cut.
        return buffer + call.text;
    }
    return {};
}

void RecordingDC::FillRect(const win::RECT& rect, const CBrush& brush)
{
    // The kind keeps its default here, so ToString prints a fill only while that default is Fill.
    PaintCall call;
    call.rect = rect;
    call.color = brush.GetColor();
    calls.push_back(std::move(call));
}

win::BOOL RecordingDC::Rectangle(int left, int top, int right, int bottom)
{
    PaintCall call;
    call.kind = PaintCall::Kind::Rectangle;
    call.rect = {left, top, right, bottom};
    calls.push_back(std::move(call));
    return win::TRUE;
}

win::BOOL RecordingDC::DrawText(int x, int y, std::string_view text)
{
    PaintCall call;
    call.kind = PaintCall::Kind::Text;
    call.x = x;
    call.y = y;
    call.text = text;
    calls.push_back(std::move(call));
    return win::TRUE;
}

bool RecordingSoundPlayer::Play(std::string_view sound, win::DWORD requestFlags)
{
    // Both lists grow together: the same index gives a sound and its flags.
    sounds.emplace_back(sound);
    flags.push_back(requestFlags);
    return true;
}

} // namespace testing_support
