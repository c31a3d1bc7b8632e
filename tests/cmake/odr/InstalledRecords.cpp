/*
 * Builds two records, "vim" and "less", and returns their number, 2; the fields left out keep
 * their empty defaults.
 */
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct INSTALLED_RECORD {
    std::string name;
    std::string architecture;
    std::string version;
    std::optional<std::int64_t> installedSizeBytes;
};

std::size_t installedCount()
{
    std::vector<INSTALLED_RECORD> packages{INSTALLED_RECORD{.name = "vim"}, INSTALLED_RECORD{.name = "less"}};
    return packages.size();
}
