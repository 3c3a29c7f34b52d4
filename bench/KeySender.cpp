/*
 * Fakes key presses on an X display through a function looked up at run time. Press() uses the
 * display and that function as they are, so Usable() must have answered true first.
 */
#include "KeySender.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <thread>

namespace latency_bench {

using namespace std::chrono_literals;

KeySender::KeySender(const std::string& display)
{
    m_library = dlopen("libXtst.so.6", RTLD_NOW);
    if (m_library != nullptr) {
        m_fake = reinterpret_cast<FakeKey>(dlsym(m_library, "XTestFakeKeyEvent"));
    }
    m_display = XOpenDisplay(display.c_str());
}

KeySender::~KeySender()
{
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
    if (m_library != nullptr) {
        dlclose(m_library);
    }
}

KeySender::Clock::time_point KeySender::Press(unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    m_fake(m_display, code, True, 0);
    // XSync sends the buffered press and waits until the server has processed it. Without it the
    // clock would be read too early, and the press could sit in Xlib's buffer through the sleep.
    XSync(m_display, False);
    const Clock::time_point pressed = Clock::now();
    std::this_thread::sleep_for(20ms);
    m_fake(m_display, code, False, 0);
    XSync(m_display, False);
    return pressed;
}

} // namespace latency_bench
