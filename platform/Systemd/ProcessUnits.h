#pragma once
// The systemd unit a process runs in, read from its control group, and whether the unit's manager starts it again
// by itself: a restart policy, a bus name that activates it, or a socket of the same name. Keeps no state; any
// thread; reads the disk.

#include "Proc/SystemRoots.h"
#include "Systemd/SystemdUnitFolders.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

struct ProcessUnit {
    QString name;              // "notes-sync.service", "session-2.scope"
    bool userManager = false;  // it lies below a user@UID.service: a user's manager runs it
    friend bool operator==(const ProcessUnit&, const ProcessUnit&) = default;
};

namespace ProcessUnits {

// From the text of /proc/<pid>/cgroup: the deepest service or scope of the unified hierarchy's path (or of
// cgroup v1's name=systemd one); nothing outside any unit.
std::optional<ProcessUnit> parseCgroup(std::string_view text);
std::optional<ProcessUnit> of(const SystemRoots& roots, std::int32_t pid);

// A service of `scope` that its manager starts again: Restart= other than "no", Type=dbus or BusName=, or a
// socket unit of its name. A scope, an unknown or unreadable unit never comes back by itself.
bool restartsItself(const UnitScope& scope, const QString& unitName);

}  // namespace ProcessUnits
