#include "Screens/Compositing.h"

#include "Desktop/X11Connect.h"
#include "Desktop/X11SelectionWatch.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSelection = "_NET_WM_CM_S";

bool isWayland() { return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

}  // namespace

bool Compositing::managerOwnsSelection(xcb_connection_t* connection, int screen)
{
    return X11SelectionWatch::owned(connection, kSelection, screen);
}

CompositingWatch::CompositingWatch(std::optional<std::string> display, QObject* parent) : QObject(parent)
{
    const char* fromEnvironment = std::getenv("DISPLAY");
    if (!display && (isWayland() || !fromEnvironment || !*fromEnvironment)) return;
    if (display && display->empty()) return;  // no display of its own
    m_display = display ? *display : fromEnvironment;
    m_watch = std::make_unique<X11SelectionWatch>(m_display, kSelection);
    if (!m_watch->connected()) {
        m_watch.reset();
        return;
    }
    m_x11 = true;
    m_screen = m_watch->screen();
    m_composited = m_watch->ownedAtStart();
    // Without XFixes the answer is read again whenever a window asks (recheck).
    connect(m_watch.get(), &X11SelectionWatch::ownerChanged, this, &CompositingWatch::set);
}

CompositingWatch::~CompositingWatch() = default;

void CompositingWatch::recheck()
{
    if (!m_x11) return;
    xcb_connection_t* connection = x11Connect(m_display.c_str(), nullptr);
    if (!xcb_connection_has_error(connection)) set(Compositing::managerOwnsSelection(connection, m_screen));
    xcb_disconnect(connection);
}

void CompositingWatch::set(bool composited)
{
    if (composited == m_composited) return;
    m_composited = composited;
    emit compositedChanged(composited);
}

CompositingWatch& CompositingWatch::ofTheApplication()
{
    // Made on the main thread, it lives until the application goes. Windows of another platform (offscreen) are
    // not on an X display, whatever $DISPLAY says.
    static auto* watch = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? new CompositingWatch(std::nullopt, QCoreApplication::instance())
                             : new CompositingWatch(std::string(), QCoreApplication::instance());
    return *watch;
}
