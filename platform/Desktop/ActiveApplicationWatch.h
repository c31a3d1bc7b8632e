#pragma once
// Which application comes to the front, as the window manager changes its active window. On X11 the root window's
// _NET_ACTIVE_WINDOW is watched (PropertyNotify); the window's application is the running application of its
// process (RunningApplications, with the display's client windows), else the desktop entry whose StartupWMClass, or
// whose file id without ".desktop", equals the window's WM_CLASS class (or instance). A window with no such entry
// gives no identifier.
// Under Wayland the X server sees only the X clients' windows and would credit the wrong application: there the
// watch reports nothing.

#include "Desktop/DesktopEntry.h"
#include "Proc/SystemRoots.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ActiveApplication {
    std::optional<QString> identifiant;  // the desktop-file id ("org.gnome.Terminal.desktop")
    std::optional<QString> nom;          // the entry's French Name
    friend bool operator==(const ActiveApplication&, const ActiveApplication&) = default;
};

class ActiveApplicationWatch {
public:
    virtual ~ActiveApplicationWatch() = default;
    // From now on, calls `onActivated` on `context`'s thread each time another window becomes active; every
    // watcher hears of every change. Nothing is called after `context` is destroyed.
    virtual void watch(QObject* context, std::function<void(ActiveApplication)> onActivated) = 0;
};

// The X display's active window; `display` as in $DISPLAY (nothing: the session's own). Reads the window's
// properties and /proc on a thread of its own.
class X11ActiveApplicationWatch final : public ActiveApplicationWatch {
public:
    explicit X11ActiveApplicationWatch(DesktopEntries entries, std::optional<std::string> display = std::nullopt,
                                       SystemRoots roots = {});
    ~X11ActiveApplicationWatch() override;
    void watch(QObject* context, std::function<void(ActiveApplication)> onActivated) override;

    // False under Wayland (and without a display): the watch then reports nothing.
    static bool isAvailable(const std::optional<std::string>& display = std::nullopt);

private:
    struct Worker;
    struct Watcher {
        QPointer<QObject> context;
        std::function<void(ActiveApplication)> onActivated;
    };
    DesktopEntries m_entries;
    std::optional<std::string> m_display;
    SystemRoots m_roots;
    std::shared_ptr<std::vector<Watcher>> m_watchers;  // main thread only
    std::unique_ptr<Worker> m_worker;
};
