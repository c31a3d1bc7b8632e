#pragma once
// The running instances of an application bundle, and their quit. Application ids here are desktop-file ids,
// which never name a bundle, so an instance is a process whose program is the bundle's main executable
// (Contents/MacOS/ + the information list's "CFBundleExecutable"). Quitting sends each one SIGTERM through a pin
// (the signal layer's re-identified pidfd), never SIGKILL, and does not wait.

#include "Proc/SystemRoots.h"
#include "Signals/ProcessSignals.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

namespace BundleInstances {

// Contents/MacOS/<CFBundleExecutable> of `bundle`; nothing when the bundle has no readable list or the value is
// not a plain file name.
std::optional<std::filesystem::path> mainExecutable(const std::filesystem::path& bundle);

// The processes whose program is `bundle`'s main executable (compared once links are resolved), in pid order.
// Reads /proc under `roots`: worker threads only.
std::vector<ProcessIdentity> running(const std::filesystem::path& bundle, const SystemRoots& roots);

// Asks every running instance of `bundle` to quit; returns how many were running. An identifier that is empty or
// "—" quits nothing. A process that refuses or has ended meanwhile still counts. Worker threads only.
int terminate(const std::filesystem::path& bundle, const QString& bundleID, const SystemRoots& roots,
              ProcessSignals& processSignals);

}  // namespace BundleInstances
