#pragma once
// The running applications of the session. Desktops that follow the systemd desktop-integration convention start
// each application in a unit of its own, named after its desktop-file id:
//   app[-<launcher>]-<id>[@<instance>].service     app[-<launcher>]-<id>-<random>.scope
// (the id with systemd's \xNN escapes, "-" written \x2d). A process's unit comes from /proc/<pid>/cgroup; a unit
// whose id has an application entry is one running application, represented by its first process.
// Only the applications of the account the product runs as are listed: a unit or a window whose process has
// another real uid (another user's session, a program run by root on the user's display) is left out.
//
// Other desktops (a bare window manager, a session started without that convention) start applications anywhere.
// There, on X11, an application is a process owning windows of the window manager's client list (_NET_WM_PID,
// on this machine), or the top of its process group when its parents there run the same program: named by the
// entry matching its window class (StartupWMClass, else the file id or the Exec program equal to the class or to
// the program's file name, letter case aside), else by the class or the program's file name. Both are read; a
// process that a unit already stands for is not counted again.

#include "DesktopEntry.h"
#include "Desktop/ClientWindowList.h"
#include "Proc/SystemRoots.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RunningApplication {
    std::int32_t processIdentifier = 0;       // the unit's first process (the first whose parent is outside it), or the
                                              // process owning the windows
    std::optional<QString> bundleIdentifier;  // the desktop-file id ("org.gnome.Terminal.desktop"); for windows
                                              // without an entry, their class (or their program's file name)
    std::optional<QString> localizedName;     // the entry's French name, else the windows' class or program's name
    std::optional<std::filesystem::path> bundleURL;  // the entry's file; absent without an entry
    bool isRegular = false;  // a unit's: shown in menus (the entry is not NoDisplay); windows': one is normal
    QString icon;            // the entry's Icon as written
    std::string unit;        // the systemd unit, as the cgroup names it; empty for windows' applications
    std::optional<std::filesystem::path> executableURL;  // the first process's program (/proc/<pid>/exe)

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

namespace RunningApplicationUnits {
// The unit a process runs in: the last component of its unified (or name=systemd) cgroup path; nullopt when the
// text names none.
std::optional<std::string> unitOf(std::string_view cgroupText);
// The desktop-file ids (with ".desktop") an application unit may stand for, most likely first: with the launcher
// part dropped, then the whole name (desktops that leave "-" unescaped). Empty for any other unit.
std::vector<QString> candidateFileIds(std::string_view unit);
}  // namespace RunningApplicationUnits

namespace RunningApplicationWindows {
// The process a window's owner stands for: its furthest parent reached through parents of the same process group
// that run the same program, else the owner itself.
std::int32_t applicationProcessOf(std::int32_t owner, const SystemRoots& roots);
}  // namespace RunningApplicationWindows

class RunningApplications {
public:
    // The session's client windows; nothing when they cannot be read (no X display, Wayland).
    using ClientWindows = std::function<std::optional<std::vector<ClientWindow>>()>;

    // Without `windows`, only the units are read.
    RunningApplications(SystemRoots roots, DesktopEntries entries, ClientWindows windows = {});
    // This session: /proc, its entries, and its X display's client windows.
    static RunningApplications ofThisSession();
    // The client windows of an X display (`display` as in $DISPLAY; nothing: the session's own), through one
    // connection kept between readings, one reading at a time from any thread.
    static ClientWindows clientWindowsOf(std::optional<std::string> display = std::nullopt);

    // One record per application unit with an entry, then per windows' application that no unit stands for, by
    // pid. Empty without systemd units or readable windows (a headless session): every process then stands alone.
    // Blocks on /proc and on the X server: not for the main thread.
    std::vector<RunningApplication> list() const;

    // The same list, and whether the client windows were read: without them an application that no unit stands
    // for is not seen, so an empty list then says nothing of what is open.
    struct Reading {
        std::vector<RunningApplication> applications;
        bool windowsRead = false;
        // The open applications are known: the windows were read, or units stand for applications (a desktop
        // that starts each one in its unit).
        bool isKnown() const;
        friend bool operator==(const Reading&, const Reading&) = default;
    };
    Reading read() const;

private:
    std::vector<RunningApplication> ofUnits() const;
    // Whether the windows were read.
    bool addWindowsApplications(std::vector<RunningApplication>& applications) const;

    SystemRoots m_roots;
    DesktopEntries m_entries;
    ClientWindows m_windows;
    std::uint32_t m_user;  // the account the product runs as
};
