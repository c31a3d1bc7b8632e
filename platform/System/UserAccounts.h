#pragma once
// Account names from the password database (files, LDAP... whatever the system's name service is set up with).

#include <cstdint>
#include <optional>
#include <string>

namespace UserAccounts {

// The account name of `uid`; nullopt when the database has no entry for it. May block on a network name service:
// not for the main thread.
std::optional<std::string> accountName(std::uint32_t uid);

}  // namespace UserAccounts
