#pragma once
// Where the agent listens, and who is at the other end of a local socket. The socket lives in the per-user
// runtime folder, which is 0700: other users cannot even reach it. Both ends still check the peer's uid, since a
// runtime folder can be loose on a misconfigured system and a same-uid squatter could bind the name first.

#include "Result.h"

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace AgentEndpoint {

// "<runtime folder>/com.orvanel.agent.xpc", computed the same way by the agent and the application.
std::filesystem::path socketPath();
// Beside the socket: held by the one running agent.
std::filesystem::path lockPath();

struct PeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
};

// SO_PEERCRED of a connected AF_UNIX socket: who connected, or who listened, at the time of connect/listen.
Result<PeerCredentials> peerCredentials(int socketFd);

// readlink of /proc/<pid>/exe; the kernel appends " (deleted)" when the file was replaced since it started.
Result<std::filesystem::path> executableOf(pid_t pid);
// The real uid from /proc/<pid>/status, read again after the executable to catch a pid reused meanwhile. The error
// carries the errno of a failed open: EMFILE or ENFILE when no descriptor was left to read it with.
Result<uid_t> realUidOf(pid_t pid);

// Ok when `path` is a socket owned by `uid`, or does not exist (connecting then fails on its own).
Result<void> checkSocketOwner(const std::filesystem::path& path, uid_t uid);

}  // namespace AgentEndpoint
