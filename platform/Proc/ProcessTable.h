#pragma once
// The kernel's process table from /proc/<pid>/{stat,statm,status,exe} and the boot time of /proc/stat (kernel
// Documentation/filesystems/proc.rst).
// Read with one directory descriptor and openat, so a table of hundreds of processes costs a few syscalls each.
// The kernel gives each /proc/<pid> folder the process's effective uid as owner (root for kernel threads), even when
// the files inside go to root because the process may not be inspected: one fstatat names the owner, where status
// costs more than stat to produce. Only a root-owned process that is no kernel thread has its status read, as it may
// be a set-user-ID program someone else started. A tree that is not the kernel's (a copy, a test's fixture) has
// owners that mean nothing, and every process there is read from status.

#include "SystemRoots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The counters of /proc/<pid>/stat that processor shares and memory need.
struct ProcessStatFields {
    std::uint64_t cpuTicks = 0;      // utime + stime, USER_HZ ticks
    std::uint64_t startTicks = 0;    // starttime since boot: with the pid, names one process across pid reuse
    std::int64_t residentPages = 0;  // rss
};
// nullopt when there is no "(comm)" pair; `counters` of the result is nullopt when the fields after it are garbled.
struct ParsedProcessStat {
    std::string comm;  // between the first '(' and the last ')': names may hold ')' and spaces
    char state = '?';  // R, S, D, Z (zombie), T, t, X, I...; '?' when missing
    std::int32_t parentPID = 0;
    std::int32_t processGroup = 0;  // pgrp (field 5)
    std::int32_t sessionID = 0;     // session (field 6): the leader's pid, as setsid(2) made it
    std::int32_t ttyNr = 0;         // tty_nr (field 7): the controlling terminal's device, 0 without one
    bool isKernelThread = false;    // PF_KTHREAD among the flags (field 9)
    int processor = -1;             // the processor it last ran on (field 39); -1 when missing
    std::optional<ProcessStatFields> counters;
};
std::optional<ParsedProcessStat> parseProcessStat(std::string_view text);

// The real (first) and effective (second) uids of the "Uid:" line of /proc/<pid>/status.
struct StatusUids {
    std::uint32_t real = 0;
    std::uint32_t effective = 0;
    friend bool operator==(const StatusUids&, const StatusUids&) = default;
};
std::optional<StatusUids> parseStatusUids(std::string_view text);
// The "VmRSS:" line of /proc/<pid>/status in KiB: the resident size ps and top show (stat's rss field can lag it
// by the per-thread counters not yet folded in). nullopt for kernel threads and zombies, which have no such line.
std::optional<std::uint64_t> parseStatusResidentKiB(std::string_view text);
// The resident field (the second) of /proc/<pid>/statm, in pages: the same count as status's VmRSS.
std::optional<std::uint64_t> parseStatmResidentPages(std::string_view text);
// The text of /proc/<pid>/sessionid: nothing for the unset value (4294967295) or what is no number.
std::optional<std::uint32_t> parseLoginSession(std::string_view text);
// The login session of a process from its /proc/<pid>/cgroup text and its audit session: logind's session-N.scope
// where systemd places it; none for a unit of a service manager (a user's services serve all of that user's
// sessions, and PAM gives the user manager an audit session of its own); the audit session where no unit holds it
// (no systemd).
std::optional<std::uint32_t> loginSessionOf(std::string_view cgroup, std::optional<std::uint32_t> auditSession);
// The "btime" line of /proc/stat: the boot time in seconds since 1970.
std::optional<std::int64_t> parseBootTime(std::string_view procStat);

struct ProcessCounters {
    double cpuSeconds = 0;  // user + system since the process started
    std::uint64_t startTicks = 0;
    std::uint64_t residentBytes = 0;
};

struct ProcessRecord {
    std::int32_t pid = 0;
    std::string name;  // valid UTF-8 (invalid bytes become U+FFFD); never empty; the kernel keeps at most 15 bytes
    std::string path;  // executable, UTF-8; empty when unreadable; a " (deleted)" suffix is kept
    // Who started it, and whose rights it runs with (they differ for set-user-ID programs). Read from the folder's
    // owner, both are its effective uid: only a program set-user-ID to an account other than root shows its owner
    // there instead of who started it.
    std::uint32_t realUID = 0;
    std::uint32_t effectiveUID = 0;
    std::int32_t parentPID = 0;
    std::int32_t sessionID = 0;  // the session leader's pid
    std::int32_t ttyNr = 0;      // the controlling terminal's device number; 0 without one
    bool isZombie = false;
    bool isStopped = false;  // stopped by a signal or held by a tracer (state T or t): paused, not asleep
    // A thread of the kernel itself (kworker/0:1, ksoftirqd/0...): no program, no user. Its flags say so, or it is
    // the kernel's thread daemon (pid 2) or one of its children.
    bool isKernelThread = false;
    // For an interpreter (python3, perl, node, bash...), the file name of the script it runs ("backup.py", or the
    // module of "python3 -m"); empty for any other program, or when it runs code given on its command line.
    std::string script;
    // The file of that script: absolute, a relative one taken from the process's working folder; empty for a
    // module, for inline code, or when the working folder cannot be read.
    std::string scriptPath;
    // Start in whole seconds since 1970: boot time plus the start ticks, truncated. The boot time alone when the
    // counters are garbled; 0 when the boot time is unreadable too.
    std::int64_t startUnixSeconds = 0;
    std::optional<ProcessCounters> counters;  // nullopt when the task's counters could not be read
};

class ProcessTable {
public:
    explicit ProcessTable(SystemRoots roots);

    // Every process with a pid of at least 1 and a non-empty name, in pid order. A process that ends while it is
    // read is left out; one whose executable or counters cannot be read is kept without them. Empty when the table
    // cannot be listed. Blocks on /proc: not for the main thread.
    std::vector<ProcessRecord> read() const;
    // The one process `pid`, read the same way; nullopt when it does not run (or ends while it is read).
    std::optional<ProcessRecord> read(std::int32_t pid) const;
    // The processes `pids` (ascending) that run, read the same way, in that order: one open of the table for all.
    std::vector<ProcessRecord> read(const std::vector<std::int32_t>& pids) const;
    // The login session `pid` runs in (loginSessionOf its control group and audit session); nullopt when it runs
    // in none, that cannot be told, or it does not run. Apart from the records: two more files per process, which
    // only the few processes a choice depends on need.
    std::optional<std::uint32_t> loginSession(std::int32_t pid) const;

private:
    // The records of `pids` that could be read, in their order, appended to `records`.
    void readAll(int dirFd, bool ownersAreTheKernels, const std::vector<std::int32_t>& pids, std::int64_t bootTime,
                 std::vector<ProcessRecord>& records) const;
    std::optional<ProcessRecord> readOne(int dirFd, bool ownersAreTheKernels, std::int32_t pid,
                                         std::int64_t bootTime) const;

    SystemRoots m_roots;
    double m_ticksPerSecond;
    std::uint64_t m_pageBytes;
};

// Bytes as UTF-8: valid text unchanged, each invalid sequence replaced by U+FFFD.
std::string sanitizedUtf8(std::string_view bytes);
// Whether a program of this file name runs scripts: python3.11, perl, node, bash...
bool isInterpreterName(std::string_view fileName);
// The script an interpreter's command line (argv, the interpreter first) runs: the file name of its first argument
// that is not an option (or the module after "-m"); empty when it runs inline code (-c, -e), names none, or reads it
// from a file descriptor (a file name that is a number).
std::string interpreterScript(const std::vector<std::string>& argv);
// The file of that script, absolute: a relative one joined to `workingFolder` (absolute, else none); empty when the
// command line runs no script file.
std::string interpreterScriptPath(const std::vector<std::string>& argv, const std::string& workingFolder);
