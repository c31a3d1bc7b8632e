#include "AgentEndpoint.h"

#include "OrvanelAgentProtocol.h"
#include "Paths/ProductPaths.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AgentEndpoint {

std::filesystem::path socketPath() { return ProductPaths::runtimeFolder() / OrvanelAgentProtocol::serviceName; }

std::filesystem::path lockPath()
{
    std::filesystem::path path = socketPath();
    path += ".lock";
    return path;
}

Result<PeerCredentials> peerCredentials(int socketFd)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return Error::fromErrno(errno, "getsockopt SO_PEERCRED");
    return PeerCredentials{.pid = credentials.pid, .uid = credentials.uid};
}

Result<std::filesystem::path> executableOf(pid_t pid)
{
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::error_code ec;
    std::filesystem::path target = std::filesystem::read_symlink(link, ec);
    if (ec) return Error::fromErrno(ec.value(), "readlink " + link);
    return target;
}

std::optional<uid_t> realUidOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("Uid:")) continue;
        const std::size_t start = line.find_first_not_of(" \t", 4);
        if (start == std::string::npos) return std::nullopt;
        uid_t uid = 0;
        const auto [end, ec] = std::from_chars(line.data() + start, line.data() + line.size(), uid);
        if (ec != std::errc()) return std::nullopt;
        return uid;
    }
    return std::nullopt;
}

Result<void> checkSocketOwner(const std::filesystem::path& path, uid_t uid)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return Error::fromErrno(errno, "lstat " + path.string());
    }
    if (!S_ISSOCK(info.st_mode)) return Error{ErrorCode::refused, 0, path.string() + " is not a socket"};
    if (info.st_uid != uid)
        return Error{ErrorCode::refused, 0, path.string() + " belongs to uid " + std::to_string(info.st_uid)};
    return {};
}

}  // namespace AgentEndpoint
