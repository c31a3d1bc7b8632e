/*
 * Names the agent's socket and lock file, and answers questions about the process behind a socket.
 * The functions share no state: a caller takes the pid from peerCredentials and hands it to
 * executableOf and realUidOf, which read /proc. Failures come back as error results, mostly with
 * the errno of the call that failed.
 */
#include "AgentEndpoint.h"

#include "OrvanelAgentProtocol.h"
#include "Paths/ProductPaths.h"

#include <cerrno>
#include <charconv>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AgentEndpoint {

std::filesystem::path socketPath() { return ProductPaths::runtimeFolder() / OrvanelAgentProtocol::serviceName; }

std::filesystem::path lockPath()
{
    // Derived from the socket path so that the two stay in the same folder.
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

Result<uid_t> realUidOf(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Error::fromErrno(errno, "open " + path);
    // "Uid:" is the ninth line, well inside the first kilobytes.
    std::string text(8192, '\0');
    std::size_t filled = 0;
    // A read may return less than asked, so pieces add up until end of file or a full buffer; an
    // interrupted read is repeated.
    for (;;) {
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled == text.size()) break;
    }
    ::close(fd);
    text.resize(filled);
    const Error missing{ErrorCode::malformed, 0, path + ": no Uid line"};
    // Tied to the start of a line, so "Uid:" inside an earlier value, such as the process name, is
    // not taken.
    const std::size_t at = text.starts_with("Uid:") ? 0 : text.find("\nUid:");
    if (at == std::string::npos) return missing;
    // Skips "Uid:" (4) or the newline with it (5). In "Uid:\t1000\t1001" parsing starts at 1000,
    // the real uid, and stops at the tab.
    const std::size_t start = text.find_first_not_of(" \t", at + (at == 0 ? 4 : 5));
    if (start == std::string::npos) return missing;
    uid_t uid = 0;
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), uid);
    if (ec != std::errc()) return missing;
    return uid;
}

Result<void> checkSocketOwner(const std::filesystem::path& path, uid_t uid)
{
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a socket is refused as not being one.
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
