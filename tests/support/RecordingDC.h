#pragma once

#include <string>
#include <vector>

#include "platform/CDC.h"
#include "platform/PlaySound.h"

namespace testing_support {

// One painting call, as the game made it.
struct PaintCall {
    enum class Kind { Fill, Rectangle, Text };
    Kind kind = Kind::Fill;
    win::RECT rect{};        // Fill and Rectangle
    win::COLORREF color = 0; // Fill: the brush's colour
    int x = 0;               // Text
    int y = 0;
    std::string text;

    friend bool operator==(const PaintCall&, const PaintCall&) = default;
};

std::string ToString(const PaintCall& call);

// A drawing context that only writes down what it is asked to paint.
class RecordingDC final : public CDC {
public:
    void FillRect(const win::RECT& rect, const CBrush& brush) override;
    win::BOOL Rectangle(int left, int top, int right, int bottom) override;

    std::vector<PaintCall> calls;

protected:
    win::BOOL DrawText(int x, int y, std::string_view text) override;
};

// A sound player that writes down every request.
class RecordingSoundPlayer final : public platform::SoundPlayer {
public:
    bool Play(std::string_view sound, win::DWORD flags) override;

    std::vector<std::string> sounds;
    std::vector<win::DWORD> flags;
};

} // namespace testing_support
