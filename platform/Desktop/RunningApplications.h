#pragma once
// The running applications of the session. Desktops that follow the systemd desktop-integration convention start
// each application in a unit of its own, named after its desktop-file id:
//   app[-<launcher>]-<id>[@<instance>].service     app[-<launcher>]-<id>-<random>.scope
// (the id with systemd's \xNN escapes, "-" written \x2d). A process's unit comes from /proc/<pid>/cgroup; a unit
// whose id has an application entry is one running application, represented by its first process.

#include "DesktopEntry.h"
#include "Proc/SystemRoots.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RunningApplication {
    std::int32_t processIdentifier = 0;              // the unit's first process: the first whose parent is outside it
    std::optional<QString> bundleIdentifier;         // the desktop-file id ("org.gnome.Terminal.desktop")
    std::optional<QString> localizedName;            // the entry's French name; absent when the entry has none
    std::optional<std::filesystem::path> bundleURL;  // the entry's file
    bool isRegular = false;                          // shown in menus (the entry is not NoDisplay)
    QString icon;                                    // the entry's Icon as written
    std::string unit;                                // the systemd unit, as the cgroup names it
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

class RunningApplications {
public:
    RunningApplications(SystemRoots roots, DesktopEntries entries);

    // One record per application unit with an entry, by its first process's pid. Empty without systemd units
    // (a headless session): every process then stands alone. Blocks on /proc: not for the main thread.
    std::vector<RunningApplication> list() const;

private:
    SystemRoots m_roots;
    DesktopEntries m_entries;
};
