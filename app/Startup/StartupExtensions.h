#pragma once
// System extensions: on this system, the kernel modules loaded now that did not come with the kernel (built out
// of its tree, or unsigned). Each becomes a read-only entry: the program never unloads a module itself. Keeps no
// state; any thread.

#include "Proc/KernelModules.h"
#include "Startup/StartupEntry.h"
#include "Startup/StartupPublishers.h"

#include <QString>

#include <optional>
#include <vector>

namespace StartupScanner {

// The word a category takes in the texts ("réseau", "gestionnaire"...).
QString categoryWord(StartupEntry::ExtCategory category);

// One driver entry per module, in the order given: checked, read-only, never to touch.
std::vector<StartupEntry> moduleEntries(const std::vector<KernelModule>& modules,
                                        const Signatures& signatures = Signatures::system());

}  // namespace StartupScanner
