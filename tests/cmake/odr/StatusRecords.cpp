/*
 * Builds one Package with a name and a state, and returns the count, 1; unnamed fields keep their
 * defaults.
 */
#include <cstddef>
#include <string>
#include <vector>

struct Package {
    std::string name;
    std::string architecture;
    bool isMultiArchSame = false;
    std::string version;
    std::string maintainer;
    std::string state;
    std::vector<std::string> conffiles;
};

std::size_t statusCount()
{
    std::vector<Package> packages{Package{.name = "vim", .state = "installed"}};
    return packages.size();
}
