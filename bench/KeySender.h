#pragma once

// Key presses for the sound latency benchmark, through the XTest extension (loaded when the
// benchmark runs, so that building it needs no XTest headers), dated when the X server has
// taken them.

#include <chrono>
#include <string>

// Xlib's display, without Xlib's macros, which would clash with Qt's names where this is
// included.
struct _XDisplay;

namespace latency_bench {

class KeySender {
public:
    using Clock = std::chrono::steady_clock;

    // On the X display named `display`.
    explicit KeySender(const std::string& display);
    ~KeySender();
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;

    // False without the display or the XTest library.
    bool Usable() const { return m_display != nullptr && m_fake != nullptr; }

    // Presses and releases the key (an X KeySym); answers when the server had the press.
    Clock::time_point Press(unsigned long keysym);

private:
    using FakeKey = int (*)(_XDisplay*, unsigned int, int, unsigned long);
    void* m_library = nullptr;
    FakeKey m_fake = nullptr;
    _XDisplay* m_display = nullptr;
};

} // namespace latency_bench
