/*
 * Looks a uid up with the reentrant getpwuid_r, retrying with a larger buffer as needed.
 */
#include "UserAccounts.h"

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace UserAccounts {

std::optional<std::string> accountName(std::uint32_t uid)
{
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int error = ::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit; doubling stops once the buffer reaches 1 MiB, and
        // the error then yields nullopt.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || entry.pw_name == nullptr) return std::nullopt;
        // Copied because pw_name points into `buffer`, which is freed on return.
        return std::string(entry.pw_name);
    }
}

}  // namespace UserAccounts
