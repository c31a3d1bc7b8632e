#pragma once
// Facts of this operating system that rules elsewhere are written against: the first uid of a person's account,
// the executable folders whose processes belong to the system rather than to the user, and the system's own name
// and version.

#include "Proc/SystemRoots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlatformFacts {

// UID_MIN of <etc>/login.defs (system accounts sit below it); 1000, Debian's value, when the file does not say.
std::uint32_t firstPersonUid(const SystemRoots& roots = {});
std::uint32_t parseUidMin(std::string_view loginDefs);  // 1000 when absent or malformed

// Path prefixes of processes that are the system's own plumbing on this platform (daemons, helpers, init).
const std::vector<std::string>& systemExecutablePrefixes();

// The operating system as /etc/os-release names it (freedesktop os-release(5)): NAME, VERSION_ID and
// VERSION_CODENAME, unquoted. A field the file does not give is empty, except the name, which os-release(5)
// defaults to "Linux".
struct OsRelease {
    std::string name = "Linux";
    std::string versionId;
    std::string codename;
    friend bool operator==(const OsRelease&, const OsRelease&) = default;
};
OsRelease parseOsRelease(std::string_view text);
// <etc>/os-release; nothing when it cannot be read.
std::optional<OsRelease> osRelease(const SystemRoots& roots = {});

}  // namespace PlatformFacts
