#include "Bundles/AppScan.h"

#include "Bundles/BundleInfo.h"

#include <set>
#include <string>
#include <system_error>

namespace AppScan {

namespace {
bool hasAppSuffix(const std::string& name) { return name.size() >= 4 && name.ends_with(".app"); }

// Entry names of a folder, hidden ones included, in the order the system lists them; empty when unreadable.
std::vector<std::string> entryNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

// Automator's own actions and services are bundles too, but not applications a user installed.
bool isAutomatorBundle(const std::filesystem::path& path)
{
    const auto info = BundleInfo::open(path);
    if (!info) return false;
    const auto identifier = info->identifier();
    return identifier && identifier->starts_with("com.apple.automator");
}
}  // namespace

// This system keeps no application bundles: its applications are desktop entries, Flatpaks and AppImages
// (DesktopApplications), so no folder is searched for bundles.
std::vector<std::filesystem::path> roots() { return {}; }

std::vector<std::filesystem::path> installedAppURLs() { return installedAppURLs(roots()); }

std::vector<std::filesystem::path> installedAppURLs(const std::vector<std::filesystem::path>& searchRoots)
{
    std::vector<std::filesystem::path> result;
    std::set<std::string> taken;
    const auto consider = [&](const std::filesystem::path& candidate) {
        if (!taken.insert(candidate.string()).second) return;
        if (!isAutomatorBundle(candidate)) result.push_back(candidate);
    };
    for (const auto& root : searchRoots) {
        for (const std::string& name : entryNames(root)) {
            const std::filesystem::path path = root.string() + "/" + name;
            if (hasAppSuffix(name)) {
                consider(path);
                continue;
            }
            std::error_code ec;
            if (!std::filesystem::is_directory(path, ec)) continue;
            for (const std::string& inner : entryNames(path))
                if (hasAppSuffix(inner)) consider(path.string() + "/" + inner);
        }
    }
    return result;
}

}  // namespace AppScan
