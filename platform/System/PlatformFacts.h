#pragma once
// Facts of this operating system that rules elsewhere are written against: the first uid of a person's account,
// and the executable folders whose processes belong to the system rather than to the user.

#include "Proc/SystemRoots.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PlatformFacts {

// UID_MIN of <etc>/login.defs (system accounts sit below it); 1000, Debian's value, when the file does not say.
std::uint32_t firstPersonUid(const SystemRoots& roots = {});
std::uint32_t parseUidMin(std::string_view loginDefs);  // 1000 when absent or malformed

// Path prefixes of processes that are the system's own plumbing on this platform (daemons, helpers, init).
const std::vector<std::string>& systemExecutablePrefixes();

}  // namespace PlatformFacts
