#pragma once
// The agent that a program under test started for a throw-away home: found through the lock file beside its
// socket (first line: its process id), and stopped by that id once it is known to be the agent.

#include <QFile>
#include <QString>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace StartedAgent {

inline std::optional<pid_t> pidIn(const std::filesystem::path& runtimeDir)
{
    std::ifstream lock(runtimeDir / "com.orvanel.agent.xpc.lock");
    std::string line;
    if (!std::getline(lock, line) || line.empty() || line.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const pid_t pid = static_cast<pid_t>(std::stol(line));
    std::ifstream comm("/proc/" + line + "/comm");
    std::string name;
    if (!std::getline(comm, name) || name != "OrvanelAgent") return std::nullopt;
    return pid;
}

// SIGTERM through a pidfd, then waits at most `boundMs` for the end. True when it ended (or none ran).
inline bool stop(const std::filesystem::path& runtimeDir, int boundMs = 10'000)
{
    const std::optional<pid_t> pid = pidIn(runtimeDir);
    if (!pid) return true;
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, *pid, 0));
    if (fd < 0) return true;  // already gone
    const bool sent = ::syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) == 0;
    pollfd ended{.fd = fd, .events = POLLIN, .revents = 0};
    const bool done = sent && ::poll(&ended, 1, boundMs) == 1;
    ::close(fd);
    return done;
}

}  // namespace StartedAgent
