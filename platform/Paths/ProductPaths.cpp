#include "ProductPaths.h"

#include <QStandardPaths>

#include <cerrno>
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

Result<std::filesystem::path> ensurePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error::fromErrno(ec.value(), "create " + folder.string());

    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return Error::fromErrno(errno, "lstat " + folder.string());
    if (!S_ISDIR(info.st_mode)) return Error{ErrorCode::refused, ENOTDIR, folder.string() + " is not a directory"};
    if (info.st_uid != ::geteuid())
        return Error{ErrorCode::refused, EPERM, folder.string() + " belongs to another user"};
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return Error::fromErrno(errno, "chmod " + folder.string());
    return folder;
}

}  // namespace ProductPaths
