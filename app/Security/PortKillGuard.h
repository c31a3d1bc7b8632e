#pragma once
// Decides whether the security pages may offer to stop the program that owns a port, and is asked again by the
// stop gesture before it signals. Only a process of a person's own that runs from outside the system's folders
// passes: never init, never this application or its agent, never a root process, never one whose executable
// cannot be told. Reads /proc/<pid>/status (the effective uid is the owner) and the /proc/<pid>/exe link; sends
// nothing. Safe from any thread.

#include "Proc/SystemRoots.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace PortKillGuard {

// Where the guard looks and who is asking; tests point `roots` at a fixture tree.
struct Context {
    SystemRoots roots;
    std::int32_t ownPid = 0;
    static Context current();  // this machine's /proc and this process
};

// True only when every test passes; false whenever anything about the process cannot be read (gone, status
// without its owner, executable unknown). `processName` is the name the row shows.
bool isKillable(std::int32_t pid, const QString& processName, const Context& context = Context::current());

// The full path of the process's executable; nothing when the link cannot be read (another user's process,
// a process gone, a kernel thread).
std::optional<QString> executablePath(std::int32_t pid, const Context& context = Context::current());

}  // namespace PortKillGuard
