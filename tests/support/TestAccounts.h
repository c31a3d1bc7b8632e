#pragma once
// The account a test runs as, and one it does not run as: the owners of "the user's" and "someone else's" processes
// and files in fixtures read through this machine's own rule, whoever runs the tests (root included).

#include <cstdint>

#include <unistd.h>

namespace TestAccounts {
inline std::uint32_t me() { return static_cast<std::uint32_t>(::getuid()); }
inline std::uint32_t someoneElse() { return me() == 4242 ? 4243 : 4242; }
}  // namespace TestAccounts
