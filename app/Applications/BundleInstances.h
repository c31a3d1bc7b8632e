#pragma once
// The running instances of an installed application, and their quit. What counts as an instance depends on where
// the application lives (DesktopApplications::placementOf):
//   - an AppImage: processes whose program is the AppImage file itself (its runtime, which keeps the image mounted),
//     and their children (the application started from the mount);
//   - a Flatpak: the sandboxes of $XDG_RUNTIME_DIR/.flatpak/<instance>/ whose "info" names the application id, by
//     the child pid that bwrap recorded (bwrapinfo.json, else the "pid" file);
//   - a desktop entry: processes whose program is the one its Exec starts, found in $PATH.
// Quitting sends each one SIGTERM through a pin (the signal layer's re-identified pidfd), never SIGKILL, and does
// not wait.

#include "Proc/SystemRoots.h"
#include "Signals/ProcessSignals.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace BundleInstances {

// The pids of the Flatpak instances of `flatpakID` under `runtimeDir`/.flatpak, in instance-folder order; an
// instance whose info names another application, or whose pid cannot be read, is left out.
std::vector<std::int32_t> flatpakInstancePids(const std::filesystem::path& runtimeDir, const std::string& flatpakID);

// The running instances of the application at `app` (compared once links are resolved), in pid order. Reads /proc
// under `roots` and the Flatpak instances under `runtimeDir`: worker threads only.
std::vector<ProcessIdentity> running(const std::filesystem::path& app, const SystemRoots& roots,
                                     const std::filesystem::path& runtimeDir = {});

// Asks every running instance of `app` to quit; returns how many were running. An identifier that is empty or "—"
// quits nothing. A process that refuses or has ended meanwhile still counts. Worker threads only.
int terminate(const std::filesystem::path& app, const QString& bundleID, const SystemRoots& roots,
              ProcessSignals& processSignals, const std::filesystem::path& runtimeDir = {});

}  // namespace BundleInstances
