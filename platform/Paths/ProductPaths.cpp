/*
 * Derives the product's folders from the standard per-user locations, recognises paths and program
 * names that belong to the product, and makes a folder private. ownFolders() gathers the data,
 * cache and settings folders in the form liesInAny() takes, while ensurePrivateFolder() creates a
 * folder and checks it on disk.
 */
#include "ProductPaths.h"

#include <QStandardPaths>

#include <cerrno>
#include <iterator>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace ProductPaths {

namespace {
std::filesystem::path standardLocation(QStandardPaths::StandardLocation location)
{
    return std::filesystem::path(QStandardPaths::writableLocation(location).toStdString());
}
}  // namespace

std::filesystem::path dataFolder()
{
    return standardLocation(QStandardPaths::GenericDataLocation) / kProductFolderName;
}
std::filesystem::path cacheFolder()
{
    return standardLocation(QStandardPaths::GenericCacheLocation) / kProductFolderName;
}
std::filesystem::path configFolder()
{
    return standardLocation(QStandardPaths::GenericConfigLocation) / kProductFolderName;
}
std::filesystem::path runtimeFolder() { return standardLocation(QStandardPaths::RuntimeLocation); }
std::filesystem::path diskCacheFolder()
{
    return standardLocation(QStandardPaths::GenericCacheLocation) / "com.orvanel.app";
}

std::vector<std::filesystem::path> ownFolders()
{
    return {dataFolder(), cacheFolder(), diskCacheFolder(), configFolder()};
}

bool liesInAny(const std::filesystem::path& path, const std::vector<std::filesystem::path>& folders)
{
    // Folds "." and ".." by text alone; symbolic links are not followed.
    const std::filesystem::path plain = path.lexically_normal();
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path root = folder.lexically_normal();
        if (root.empty() || !root.is_absolute()) continue;
        auto inPath = plain.begin();
        auto inRoot = root.begin();
        // Whole components are compared, so "/a/Orvanel2/x" does not lie in "/a/Orvanel", though
        // its text begins the same way.
        while (inRoot != root.end() && inPath != plain.end() && *inRoot == *inPath) {
            ++inRoot;
            ++inPath;
        }
        // A trailing separator leaves an empty last component.
        if (inRoot == root.end() || (std::next(inRoot) == root.end() && inRoot->empty())) return true;
    }
    return false;
}

bool isProductProgram(std::string_view fileName)
{
    return fileName == "Orvanel" || fileName == "OrvanelAgent" || fileName == "orvanel-startup-admin" ||
           fileName == "orvanel-agentctl" || fileName == "orvanel-document-reader";
}

Result<std::filesystem::path> ensurePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error::fromErrno(ec.value(), "create " + folder.string());

    // An existing folder is no error for create_directories(), so the checks run in either case.
    // lstat() does not follow a link at the folder's own name: it is refused as no directory, and
    // the chmod below never reaches its target.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return Error::fromErrno(errno, "lstat " + folder.string());
    if (!S_ISDIR(info.st_mode)) return Error{ErrorCode::refused, ENOTDIR, folder.string() + " is not a directory"};
    // Ownership comes before the mode change because a process running as root could chmod another
    // user's folder.
    if (info.st_uid != ::geteuid())
        return Error{ErrorCode::refused, EPERM, folder.string() + " belongs to another user"};
    // The mask includes the setuid, setgid and sticky bits, so a folder at 02700 is also brought
    // to 0700.
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return Error::fromErrno(errno, "chmod " + folder.string());
    return folder;
}

}  // namespace ProductPaths
