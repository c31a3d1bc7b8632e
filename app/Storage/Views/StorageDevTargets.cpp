/*
 * Builds a fixed list of developer tool folders, finds which targets are present and adds up their
 * size. targets() only composes paths from a Places; installed() and measure() then read the disk
 * for the targets handed to them. Nothing is kept between calls, so a result holds for the moment
 * it was taken.
 */
#include "StorageDevTargets.h"

#include "Paths/ProductPaths.h"
#include "Storage/StorageTreeMeasure.h"

#include <sys/stat.h>

#include <cstdlib>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace StorageDevTargets {

Places Places::forUser()
{
    // getenv gives null when HOME is unset, which a std::string must not be built from; the empty
    // string makes targets() return no target.
    const char* home = std::getenv("HOME");
    // The product's cache folder is "<cache home>/Orvanel".
    return Places{
        .home = home ? home : "", .cacheHome = ProductPaths::cacheFolder().parent_path().string(), .systemRoot = {}};
}

std::vector<DevCleanTarget> targets(const Places& places)
{
    if (places.home.empty() || !fs::path(places.home).is_absolute()) return {};
    const fs::path home(places.home);
    const fs::path cache = fs::path(places.cacheHome).is_absolute() ? fs::path(places.cacheHome) : home / ".cache";
    // Joined as text, not with the path operator /, which would drop the root in front of an
    // absolute right-hand side.
    const std::string root = places.systemRoot;
    return {
        {"xcoArchives", u"Xcode Archives"_s, u"Archives de distribution Xcode"_s, {}},
        {"npm", u"npm cache"_s, u"Cache npm global"_s, {home / ".npm"}},
        {"homebrew",
         u"Homebrew logs"_s,
         u"Logs Homebrew obsolètes"_s,
         {fs::path(root + "/home/linuxbrew/.linuxbrew/var/homebrew/logs"), home / ".linuxbrew/var/homebrew/logs"}},
        {"gradle", u"Gradle"_s, u"Caches de build Gradle"_s, {home / ".gradle/caches"}},
        {"cocoapods", u"CocoaPods"_s, u"Cache des pods téléchargés"_s, {cache / "CocoaPods"}},
    };
}

std::set<std::string> installed(const std::vector<DevCleanTarget>& targets)
{
    std::set<std::string> present;
    for (const DevCleanTarget& target : targets)
        for (const fs::path& path : target.paths) {
            struct stat info {};
            if (::stat(path.c_str(), &info) == 0) {
                // One existing folder is enough, so the target's remaining paths are not tested.
                present.insert(target.id);
                break;
            }
        }
    return present;
}

std::int64_t measure(const DevCleanTarget& target)
{
    std::int64_t total = 0;
    for (const fs::path& path : target.paths) {
        StorageSeenSet seen;
        StorageKindTallyTable tally;
        total += StorageTreeMeasure::walk(path, seen, tally);
    }
    return total;
}

}  // namespace StorageDevTargets
