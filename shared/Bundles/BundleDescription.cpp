/*
 * Gathers what is shown of an application bundle: name, identifier, version, size on disk and last
 * use. describe() starts from fallback values and replaces them with whatever the bundle's info
 * provides, so a bundle without readable info still gets a description. Size and last use come
 * from the filesystem, not from the info.
 */
#include "Bundles/BundleDescription.h"

#include "Bundles/BundleInfo.h"
#include "Files/FileMetadata.h"

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

BundleDescription BundleDescription::describe(const std::filesystem::path& bundle, const std::string& missingIdentifier,
                                              const std::filesystem::path& home)
{
    const std::optional<BundleInfo> info = BundleInfo::open(bundle);
    BundleDescription description{.name = fallbackName(bundle),
                                  .bundleID = missingIdentifier,
                                  .version = "—",
                                  .sizeBytes = directorySize(bundle)};
    std::optional<std::string> executable;
    if (info) {
        // The display name takes precedence over the plain name; if both are missing, the name
        // made from the folder stays.
        if (auto display = info->string("CFBundleDisplayName"))
            description.name = std::move(*display);
        else if (auto plain = info->string("CFBundleName"))
            description.name = std::move(*plain);
        if (auto identifier = info->identifier()) description.bundleID = std::move(*identifier);
        if (auto shortVersion = info->string("CFBundleShortVersionString"))
            description.version = std::move(*shortVersion);
        executable = info->string("CFBundleExecutable");
    }
    // Has to come after the identifier is settled, since the settings path is built from it.
    // Without info there is no executable, and only the settings can give a date.
    description.lastUsed = lastUsedDate(bundle, executable, description.bundleID, home);
    return description;
}

std::string BundleDescription::fallbackName(const std::filesystem::path& bundle)
{
    std::string name = bundle.filename().string();
    // Removes each ".app", not just a suffix, and searches from the start every time, so one
    // formed by a removal goes too: "Foo.a.apppp" becomes "Foo.app", then "Foo". Each round
    // shortens the name by four, so the loop ends.
    for (std::size_t at; (at = name.find(".app")) != std::string::npos;) name.erase(at, 4);
    return name;
}

std::int64_t BundleDescription::directorySize(const std::filesystem::path& bundle)
{
    // Lean listings: a size walk meets every file of the bundle and needs only its blocks. The order of the walk
    // does not change a sum.
    std::int64_t total = 0;
    FolderSizeReader reader;
    // An explicit stack of folders still to read, which keeps deep trees off the call stack.
    std::vector<std::string> folders{bundle.string()};
    while (!folders.empty()) {
        const std::string folder = std::move(folders.back());
        folders.pop_back();
        // A folder that cannot be read adds nothing and the walk goes on, so the total may be
        // lower than the real size.
        if (!reader.read(folder.c_str())) continue;
        for (const FolderSizeEntry& entry : reader.entries()) {
            const std::string_view name = reader.nameOf(entry);
            // A hidden folder is skipped here with everything below it, as it is never pushed.
            if (!entry.isDescribed || isHiddenName(name)) continue;
            if (!entry.isDirectory) {
                total += entry.allocatedBytes;
                continue;
            }
            std::string path;
            path.reserve(folder.size() + 1 + name.size());
            path.append(folder).append(1, '/').append(name);
            // The path is a string of its own, so it stays valid when the reader moves on to
            // another folder.
            folders.push_back(std::move(path));
        }
    }
    return total;
}

std::optional<Date> BundleDescription::lastUsedDate(const std::filesystem::path& bundle,
                                                    const std::optional<std::string>& executable,
                                                    const std::string& bundleID, const std::filesystem::path& home)
{
    std::optional<Date> latest;
    const auto consider = [&](const struct timespec& when) {
        const Date date = Date::fromUnix(static_cast<double>(when.tv_sec) + static_cast<double>(when.tv_nsec) / 1e9);
        // Keeps the later of the two times, whatever order they are offered in.
        if (!latest || date > *latest) latest = date;
    };
    struct stat info {};
    // The name comes from the bundle's info, so it must be a single component: "../x" or "/bin/x"
    // would lead stat() out of Contents/MacOS.
    const bool namesAFile = executable && !executable->empty() && *executable != "." && *executable != ".." &&
                            executable->find('/') == std::string::npos;
    if (namesAFile && ::stat((bundle / "Contents/MacOS" / *executable).c_str(), &info) == 0) consider(info.st_atim);
    // The application's settings in this system's configuration folder. Joined as text: an identifier that is a
    // path (the agent's fallback) must not replace the folder.
    const std::string preferences = (home / ".config").string() + "/" + bundleID;
    // The executable counts by its access time, the settings by their modification time. If
    // neither can be read, the result is empty.
    if (::stat(preferences.c_str(), &info) == 0) consider(info.st_mtim);
    return latest;
}
