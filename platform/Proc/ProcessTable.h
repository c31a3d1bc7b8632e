#pragma once
// The kernel's process table from /proc/<pid>/{stat,status,exe} (kernel Documentation/filesystems/proc.rst).
// Read with one directory descriptor and openat, so a table of hundreds of processes costs a few syscalls each.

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
    std::optional<ProcessStatFields> counters;
};
std::optional<ParsedProcessStat> parseProcessStat(std::string_view text);
// The effective uid (second field) of the "Uid:" line of /proc/<pid>/status.
std::optional<std::uint32_t> parseStatusUid(std::string_view text);

struct ProcessCounters {
    double cpuSeconds = 0;  // user + system since the process started
    std::uint64_t startTicks = 0;
    std::uint64_t residentBytes = 0;
};

struct ProcessRecord {
    std::int32_t pid = 0;
    std::string name;                         // valid UTF-8 (invalid bytes become U+FFFD); never empty
    std::string path;                         // executable, UTF-8; empty when unreadable; a " (deleted)" suffix is kept
    std::uint32_t ownerUID = 0;               // effective uid
    std::optional<ProcessCounters> counters;  // nullopt when the task's counters could not be read
};

class ProcessTable {
public:
    explicit ProcessTable(SystemRoots roots);

    // Every process with a pid of at least 1 and a non-empty name, in pid order. A process that ends while it is
    // read is left out. Empty when the table cannot be listed.
    std::vector<ProcessRecord> read() const;

private:
    SystemRoots m_roots;
    double m_ticksPerSecond;
    std::uint64_t m_pageBytes;
};

// Bytes as UTF-8: valid text unchanged, each invalid sequence replaced by U+FFFD.
std::string sanitizedUtf8(std::string_view bytes);
