/*
 * Sends synthetic media key presses through short-lived X connections. Both public methods go
 * through openWithTest, which yields a display only when XTEST is there, and the handle closes it
 * on return. No connection is kept between calls, so a display that appears later is picked up.
 */
#include "MediaKeys.h"

#include "Desktop/X11Connect.h"

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// Opens the display when it takes synthetic input; nothing otherwise.
DisplayHandle openWithTest(const QByteArray& name)
{
    DisplayHandle display;
    {
        // Held only while connecting; the extension query runs without it.
        const auto lock = x11ConnectLock();
        display.reset(XOpenDisplay(name.isEmpty() ? nullptr : name.constData()));
    }
    if (!display) return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Returning here also closes the display just opened, through the handle.
    if (!XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor)) return nullptr;
    return display;
}

KeySym symbolOf(MediaKeys::Key key)
{
    switch (key) {
    case MediaKeys::Key::playPause: return XF86XK_AudioPlay;
    case MediaKeys::Key::next: return XF86XK_AudioNext;
    case MediaKeys::Key::previous: return XF86XK_AudioPrev;
    }
    return NoSymbol;
}

}  // namespace

MediaKeys::MediaKeys(QByteArray display) : m_display(std::move(display)) {}

bool MediaKeys::available() const { return openWithTest(m_display) != nullptr; }

bool MediaKeys::post(Key key) const
{
    const DisplayHandle display = openWithTest(m_display);
    if (!display) return false;
    const KeyCode code = XKeysymToKeycode(display.get(), symbolOf(key));
    if (code != 0) {
        XTestFakeKeyEvent(display.get(), code, True, CurrentTime);
        // Without the release the server would consider the key still held down.
        XTestFakeKeyEvent(display.get(), code, False, CurrentTime);
        // The connection closes right after; the events must reach the server first.
        XSync(display.get(), False);
    }
    return true;
}
