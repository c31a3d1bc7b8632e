/*
 * Tries the lock once, without waiting, and returns an object that owns it, or an error.
 */
#include "AgentInstanceLock.h"

#include <QLocalServer>
#include <QString>

#include <string>

Result<AgentInstanceLock> AgentInstanceLock::acquire(const std::filesystem::path& lockPath,
                                                     const std::filesystem::path& socketPath)
{
    auto file = std::make_unique<QLockFile>(QString::fromStdString(lockPath.string()));
    file->setStaleLockTime(0);  // stale only when its holder no longer runs, however long it has been held
    if (!file->tryLock(0)) {
        if (file->error() == QLockFile::LockFailedError) {
            // Stays 0 if the holder's details cannot be read, giving "pid 0" as context.
            qint64 pid = 0;
            QString host, application;
            file->getLockInfo(&pid, &host, &application);
            return Error{ErrorCode::refused, 0, "pid " + std::to_string(pid)};
        }
        return Error{ErrorCode::io, 0, "lock " + lockPath.string()};
    }
    // Must come after the lock is won: any earlier, it could delete a live agent's socket file.
    QLocalServer::removeServer(QString::fromStdString(socketPath.string()));
    return AgentInstanceLock(std::move(file));
}
