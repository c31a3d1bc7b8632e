#include "PlatformFacts.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace PlatformFacts {

namespace {
constexpr std::uint32_t kDebianUidMin = 1000;
}

std::uint32_t parseUidMin(std::string_view loginDefs)
{
    std::istringstream lines{std::string(loginDefs)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key, value;
        if (!(words >> key >> value) || key != "UID_MIN") continue;
        std::uint32_t uid = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), uid);
        if (ec == std::errc{} && end == value.data() + value.size()) return uid;
    }
    return kDebianUidMin;
}

std::uint32_t firstPersonUid(const SystemRoots& roots)
{
    std::ifstream in(roots.etc / "login.defs");
    if (!in) return kDebianUidMin;
    return parseUidMin(std::string(std::istreambuf_iterator<char>(in), {}));
}

const std::vector<std::string>& systemExecutablePrefixes()
{
    static const std::vector<std::string> prefixes{"/usr/libexec/", "/usr/sbin/", "/sbin/", "/usr/lib/systemd/",
                                                   "/lib/systemd/"};
    return prefixes;
}

}  // namespace PlatformFacts
