#include "ActiveApplicationWatch.h"

#include "X11Connect.h"
#include "X11EwmhConnection.h"
#include "X11WatchThread.h"

#include "Desktop/DesktopWindows.h"
#include "Desktop/RunningApplications.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace {

// The pid of the window just read, for the window-to-application mapping.
class OneWindow final : public DesktopWindows {
public:
    explicit OneWindow(std::optional<std::int32_t> pid) : m_pid(pid) {}
    std::optional<std::int32_t> activeWindowPid() override { return m_pid; }
    int requestCloseOfWindows(const std::unordered_set<std::int32_t>&) override { return 0; }
    bool requestActivationOfWindow(const std::unordered_set<std::int32_t>&) override { return false; }

private:
    std::optional<std::int32_t> m_pid;
};

}  // namespace

struct X11ActiveApplicationWatch::Worker : X11WatchThread {};

X11ActiveApplicationWatch::X11ActiveApplicationWatch(DesktopEntries entries, std::optional<std::string> display,
                                                     SystemRoots roots)
    : m_entries(std::move(entries)), m_display(std::move(display)), m_roots(std::move(roots))
{}

X11ActiveApplicationWatch::~X11ActiveApplicationWatch() = default;

bool X11ActiveApplicationWatch::isAvailable(const std::optional<std::string>& display)
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* type = std::getenv("XDG_SESSION_TYPE");
    if ((wayland && *wayland) || (type && std::strcmp(type, "wayland") == 0)) return false;
    const char* name = display ? display->c_str() : std::getenv("DISPLAY");
    return name && *name;
}

void X11ActiveApplicationWatch::watch(QObject* context, std::function<void(ActiveApplication)> onActivated)
{
    if (!isAvailable(m_display)) return;
    // One thread for every watcher: each later one joins the list the thread's reports go through.
    if (!m_watchers) m_watchers = std::make_shared<std::vector<Watcher>>();
    m_watchers->push_back({QPointer<QObject>(context), std::move(onActivated)});
    if (m_worker) return;
    m_worker = std::make_unique<Worker>();
    if (::pipe(m_worker->stopPipe) != 0) return;
    const std::string display = m_display ? *m_display : std::getenv("DISPLAY");
    m_worker->thread = std::thread(
        [display, entries = m_entries, roots = m_roots, stop = m_worker->stopPipe[0], watchers = m_watchers] {
            int screenNumber = 0;
            xcb_connection_t* connection = x11Connect(display.c_str(), &screenNumber);
            xcb_ewmh_connection_t ewmh{};
            const bool ready = !xcb_connection_has_error(connection) &&
                               xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr);
            if (ready) {
                const xcb_window_t root = ewmh.screens[screenNumber]->root;
                const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(connection);
                xcb_window_t last = XCB_WINDOW_NONE;
                const RunningApplications applications(roots, entries, RunningApplications::clientWindowsOf(display));
                pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stop, POLLIN, 0}};
                bool running = true;
                while (running) {
                    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                        const bool isActiveChange =
                            (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                            reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == ewmh._NET_ACTIVE_WINDOW;
                        std::free(event);
                        if (!isActiveChange) continue;
                        xcb_window_t active = XCB_WINDOW_NONE;
                        if (!xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, screenNumber),
                                                              &active, nullptr) ||
                            active == XCB_WINDOW_NONE || active == last)
                            continue;
                        last = active;
                        std::uint32_t pid = 0;
                        const bool hasPid =
                            xcb_ewmh_get_wm_pid_reply(&ewmh, xcb_ewmh_get_wm_pid(&ewmh, active), &pid, nullptr) && pid;
                        ActiveApplication application;
                        if (hasPid) {
                            OneWindow window(static_cast<std::int32_t>(pid));
                            const auto running = applications.list();
                            // Only an application with an entry has an identifier.
                            if (const auto found = DesktopWorkspace::frontmostApplication(window, running, roots);
                                found && found->bundleURL)
                                application = {found->bundleIdentifier, found->localizedName};
                        }
                        if (!application.identifiant) {
                            if (const std::optional<DesktopEntry> entry =
                                    entries.findByWindowClass(x11WindowClass(connection, active)))
                                application = {entry->fileId, entry->name};
                        }
                        // The list is read and written on the main thread only.
                        QMetaObject::invokeMethod(
                            QCoreApplication::instance(),
                            [watchers, application] {
                                const std::vector<Watcher> now = *watchers;
                                for (const Watcher& watcher : now)
                                    if (watcher.context) watcher.onActivated(application);
                            },
                            Qt::QueuedConnection);
                    }
                    if (xcb_connection_has_error(connection)) break;
                    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
                    if (fds[1].revents) running = false;
                }
                xcb_ewmh_connection_wipe(&ewmh);
            }
            xcb_disconnect(connection);
        });
}
