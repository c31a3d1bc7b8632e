/*
 * Signals a process through a pidfd, so a signal cannot land on a later holder of the same pid.
 * pin() compares the wanted identity with the process table, opens the pidfd, then compares again,
 * and hands out the pin only if both readings match. The returned object owns the descriptor,
 * sends the signals through it and learns of the process's end by polling it.
 */
#include "ProcessSignals.h"

#include "Proc/ProcessTable.h"
#include "System/PlatformFacts.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <utility>

#include <poll.h>
#include <unistd.h>
// glibc 2.36's header declares its wrappers without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

namespace {
class PidFd final : public PinnedProcess {
public:
    explicit PidFd(int fd, std::int32_t pid) : m_fd(fd), m_pid(pid) {}
    ~PidFd() override { ::close(m_fd); }
    // A copy would close the same descriptor a second time, perhaps after its number had gone to
    // something else.
    PidFd(const PidFd&) = delete;
    PidFd& operator=(const PidFd&) = delete;

    Result<void> terminate() override { return send(SIGTERM, "SIGTERM"); }
    Result<void> kill() override { return send(SIGKILL, "SIGKILL"); }
    bool hasEnded() const override
    {
        // A pidfd becomes readable when its process ends; the zero timeout makes poll answer at
        // once.
        pollfd ready{.fd = m_fd, .events = POLLIN, .revents = 0};
        return ::poll(&ready, 1, 0) > 0 && (ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    bool waitForEnd(std::chrono::milliseconds timeout) const override
    {
        pollfd ready{.fd = m_fd, .events = POLLIN, .revents = 0};
        // poll takes its timeout as an int, so longer waits are capped at 2^30 ms, about 12 days.
        // Any negative timeout becomes -1, which waits without limit.
        const int waitMs =
            timeout.count() < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeout.count(), 1 << 30));
        int polled = 0;
        // A signal handled by this thread interrupts poll with EINTR, which says nothing about the
        // pinned process.
        do {
            polled = ::poll(&ready, 1, waitMs);
        } while (polled < 0 && errno == EINTR);
        return polled > 0 && (ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }

private:
    Result<void> send(int signal, const char* name)
    {
        if (::pidfd_send_signal(m_fd, signal, nullptr, 0) == 0) return {};
        const std::string context = std::string("pidfd_send_signal ") + name + " " + std::to_string(m_pid);
        if (errno == ESRCH) return Error{ErrorCode::notFound, errno, context};
        return Error::fromErrno(errno, context);
    }

    int m_fd;
    std::int32_t m_pid;
};

std::optional<ProcessIdentity> currentIdentity(const ProcessTable& table, std::int32_t pid)
{
    const std::optional<ProcessRecord> record = table.read(pid);
    if (!record || record->isZombie) return std::nullopt;  // a zombie has ended already
    return identityOf(*record);
}
}  // namespace

ProcessIdentity identityOf(const ProcessRecord& record)
{
    return ProcessIdentity{.pid = record.pid,
                           .startUnixSeconds = record.startUnixSeconds,
                           .name = record.name,
                           .path = record.path,
                           .startTicks = record.counters ? std::optional(record.counters->startTicks) : std::nullopt};
}

PidFdSignals::PidFdSignals(SystemRoots roots) : m_roots(std::move(roots)) {}

bool PidFdSignals::isSameProcess(const ProcessIdentity& identity, const ProcessIdentity& current)
{
    if (identity.pid != current.pid) return false;
    // Seconds alone let a pid freed and handed on within one second pass for its first holder; ticks do not.
    if (identity.startTicks && current.startTicks) {
        if (*identity.startTicks != *current.startTicks) return false;
    } else if (identity.startUnixSeconds != current.startUnixSeconds) {
        return false;
    }
    // When both paths are known they decide alone, and the names are not compared.
    if (!identity.path.empty() && !current.path.empty()) return identity.path == current.path;
    // Reached when either path is unknown. A cut name is accepted only at its full 15 bytes:
    // "document-viewer" matches an identity named "document-viewer-helper", while a shorter
    // "document" does not.
    if (identity.name == current.name) return true;
    // The table keeps the kernel's cut name; the identity may carry the executable's longer name.
    return current.name.size() == PlatformFacts::kProcessNameBytes && identity.name.starts_with(current.name);
}

Result<std::unique_ptr<PinnedProcess>> PidFdSignals::pin(const ProcessIdentity& identity)
{
    const std::string context = "pin " + std::to_string(identity.pid);
    // 0 and negative numbers do not name a single process, so they are turned away before any
    // reading.
    if (identity.pid < 1) return Error{ErrorCode::notFound, 0, context};
    const ProcessTable table(m_roots);
    const std::optional<ProcessIdentity> before = currentIdentity(table, identity.pid);
    if (!before) return Error{ErrorCode::notFound, 0, context};
    if (!isSameProcess(identity, *before)) return Error{ErrorCode::refused, 0, context};

    const int fd = ::pidfd_open(identity.pid, 0);
    if (fd < 0) {
        if (errno == ESRCH) return Error{ErrorCode::notFound, errno, context};
        return Error{ErrorCode::unavailable, errno, context};
    }
    // Owned from here on, so the error returns below close the descriptor.
    auto pinned = std::make_unique<PidFd>(fd, identity.pid);
    // The pid was free to change hands between the reading and the pin: read again, now that it cannot.
    const std::optional<ProcessIdentity> after = currentIdentity(table, identity.pid);
    // hasEnded() is asked after the reading: a pinned process still running now has held the pid
    // all along, so `after` describes it and not a successor.
    if (!after || pinned->hasEnded()) return Error{ErrorCode::notFound, 0, context};
    if (!isSameProcess(identity, *after)) return Error{ErrorCode::refused, 0, context};
    return std::unique_ptr<PinnedProcess>(std::move(pinned));
}
