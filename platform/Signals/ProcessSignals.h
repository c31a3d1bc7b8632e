#pragma once
// The one road by which the product stops a process: the process is named by its identity (pid, start time,
// ticks when known, executable, name), re-identified in a fresh reading of the kernel's table, pinned by a pidfd,
// identified again now that the pid can no longer be reused under the pin, and only then signalled through the pidfd.
// SIGTERM is what a close sends; SIGKILL goes only to an application the user chose to force after it survived its
// close. "Ended" means the pidfd became readable.

#include "Proc/SystemRoots.h"
#include "Result.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct ProcessRecord;

struct ProcessIdentity {
    std::int32_t pid = 0;
    std::int64_t startUnixSeconds = 0;  // whole seconds since 1970, as the process table gives them
    std::string name;                   // the kernel's name, or a longer executable file name starting with it
    std::string path;                   // executable; empty when it could not be read
    // Start in clock ticks since boot (stat's starttime): tells apart two holders of a pid within one second.
    std::optional<std::uint64_t> startTicks;
    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// One process held by a pin: it cannot be confused with a later holder of its pid.
class PinnedProcess {
public:
    virtual ~PinnedProcess() = default;
    // SIGTERM through the pin. Errors: permissionDenied (EPERM: another user's process), notFound (it has ended).
    virtual Result<void> terminate() = 0;
    // SIGKILL through the pin, for a forced application only; the same errors.
    virtual Result<void> kill() = 0;
    // The process has ended (the pin became readable); never blocks.
    virtual bool hasEnded() const = 0;
    // Blocks the calling thread until the process has ended or `timeout` has passed (negative: no time-out);
    // true when it has ended. Not for the main thread.
    virtual bool waitForEnd(std::chrono::milliseconds timeout) const = 0;
};

class ProcessSignals {
public:
    virtual ~ProcessSignals() = default;
    // Re-identifies `identity` and pins it. Errors: notFound (no process under the pid), refused (the pid now names
    // another program: another start time, executable or name), unavailable (pidfds are not supported).
    // Reads /proc: not for the main thread.
    virtual Result<std::unique_ptr<PinnedProcess>> pin(const ProcessIdentity& identity) = 0;
};

// The identity of a process as the table read it (its start ticks when its counters could be read).
ProcessIdentity identityOf(const ProcessRecord& record);

// This machine's kernel, through pidfd_open and pidfd_send_signal.
class PidFdSignals final : public ProcessSignals {
public:
    explicit PidFdSignals(SystemRoots roots = {});
    Result<std::unique_ptr<PinnedProcess>> pin(const ProcessIdentity& identity) override;

    // Whether `current` (as the table reads it now) is the process `identity` names: same pid and start time (in
    // ticks when both know them, else in seconds), the same executable when both are readable, else the same name
    // (the kernel keeps 15 bytes of a longer one).
    static bool isSameProcess(const ProcessIdentity& identity, const ProcessIdentity& current);

private:
    SystemRoots m_roots;
};
