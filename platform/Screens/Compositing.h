#pragma once
// Whether a window's see-through parts show what lies beneath. On X11 that takes a compositing manager, which owns
// the selection _NET_WM_CM_S<screen> while it runs; without one, the X server ignores a window's alpha and its
// clear pixels show black. A Wayland session composites every window, through XWayland too. Without any display
// there is nothing to show, and the answer is yes.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;
class X11SelectionWatch;

namespace Compositing {

// Whether a client owns the compositing manager's selection of `screen` on this connection (one round trip).
bool managerOwnsSelection(xcb_connection_t* connection, int screen);

}  // namespace Compositing

// The answer for one X display, kept up to date as a compositing manager starts or stops (XFixes tells of every
// change of the selection's owner). Main thread.
class CompositingWatch : public QObject {
    Q_OBJECT
public:
    // The display named, else $DISPLAY's; under Wayland, without a display or given an empty name, always
    // composited.
    explicit CompositingWatch(std::optional<std::string> display = std::nullopt, QObject* parent = nullptr);
    ~CompositingWatch() override;

    bool composited() const { return m_composited; }
    // Reads the selection's owner again at once: cheap, for a window about to show.
    void recheck();

    // The watch of the application's own display, made on first use.
    static CompositingWatch& ofTheApplication();

signals:
    void compositedChanged(bool composited);

private:
    void set(bool composited);

    bool m_composited = true;
    std::string m_display;
    int m_screen = 0;
    bool m_x11 = false;
    std::unique_ptr<X11SelectionWatch> m_watch;
};
