#pragma once
// Debian package versions in dpkg's order ([epoch:]upstream[-revision], '~' before anything, even the end).
// Keeps no state; any thread.

#include <string_view>

namespace DebianVersions {

// Below zero when `a` comes before `b`, zero when dpkg holds them equal, above zero otherwise.
int compare(std::string_view a, std::string_view b);

}  // namespace DebianVersions
