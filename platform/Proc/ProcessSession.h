#pragma once
// Two facts about one process that only the few processes a choice depends on need, read apart from the process
// table: which desktop session it belongs to, as the environment it started with names it (its display, its
// session bus, its runtime folder), and the memory that is its own (what ending it gives back).

#include "SystemRoots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The marks of a desktop session in an environment; an absent variable is absent here.
struct SessionMarks {
    std::optional<std::string> display;         // DISPLAY, as a local display ":N" when it names one
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<std::string> sessionBus;      // DBUS_SESSION_BUS_ADDRESS
    std::optional<std::string> runtimeDir;      // XDG_RUNTIME_DIR
    std::optional<std::string> sessionId;       // XDG_SESSION_ID
    // Every mark the same, an absent one matching only an absent one.
    friend bool operator==(const SessionMarks&, const SessionMarks&) = default;
};

namespace ProcessSession {

// The marks of an environ text (NUL-separated NAME=value entries; a last entry without its NUL is kept).
SessionMarks parseMarks(std::string_view environ);
// The marks of the environment `pid` started with (<proc>/<pid>/environ, at most 1 MiB read); nullopt when it cannot
// be read (another user's, ended, a kernel thread without one is read as empty marks).
std::optional<SessionMarks> readMarks(const SystemRoots& roots, std::int32_t pid);
// This process's marks, from its environment as it is now (what the programs it starts inherit).
SessionMarks ownMarks();
// ":N" for a local display name (":N", ":N.S", "unix:N", "unix:N.S"); the name as given otherwise.
std::string normalizedDisplay(std::string_view display);

// The bytes of a smaps_rollup text that are the process's own: private clean and dirty pages and its proportional
// share of swapped pages (SwapPss; Swap on a kernel without it). Nothing when the private lines are missing.
std::optional<std::uint64_t> parsePrivateBytes(std::string_view smapsRollup);
// Read from <proc>/<pid>/smaps_rollup; nothing when it cannot be read.
std::optional<std::uint64_t> readPrivateBytes(const SystemRoots& roots, std::int32_t pid);

}  // namespace ProcessSession
