#pragma once
// One agent per user: a lock file beside the socket, held for the life of the agent. A lock left by an agent
// that died (its pid no longer runs) is taken over. Only the holder may remove a socket file left behind.

#include "Result.h"

#include <QLockFile>

#include <filesystem>
#include <memory>

class AgentInstanceLock {
public:
    // Refused (ErrorCode::refused, context "pid N") when another live agent holds the lock; io when the lock file
    // cannot be written. On success a stale socket at `socketPath` is removed.
    static Result<AgentInstanceLock> acquire(const std::filesystem::path& lockPath,
                                             const std::filesystem::path& socketPath);

private:
    explicit AgentInstanceLock(std::unique_ptr<QLockFile> file) : m_file(std::move(file)) {}
    std::unique_ptr<QLockFile> m_file;
};
