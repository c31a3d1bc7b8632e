#include "ProcessTable.h"

#include "KernelFiles.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {
using KernelFiles::DirClose;
using KernelFiles::readAt;

// Whether the folder is the kernel's /proc, whose process folders are owned as the processes are.
bool isKernelProcTable(int dirFd)
{
    struct statfs info {};
    return ::fstatfs(dirFd, &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

constexpr std::uint64_t kKernelThreadFlag = 0x00200000;  // PF_KTHREAD
}  // namespace

std::optional<ParsedProcessStat> parseProcessStat(std::string_view text)
{
    const std::size_t open = text.find('(');
    const std::size_t close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    ParsedProcessStat parsed{.comm = std::string(text.substr(open + 1, close - open - 1))};

    // After ") ": state is field 3, so field N is token N - 3: ppid 4, pgrp 5, session 6, tty_nr 7, flags 9, utime 14,
    // stime 15, starttime 22, rss 24, processor 39.
    const auto tokens = KernelFiles::fields(KernelFiles::trim(text.substr(close + 1)));
    if (!tokens.empty() && tokens[0].size() == 1) parsed.state = tokens[0][0];
    if (tokens.size() > 1)
        if (const auto ppid = KernelFiles::parseInteger(tokens[1]); ppid && *ppid >= 0 && *ppid <= INT32_MAX)
            parsed.parentPID = static_cast<std::int32_t>(*ppid);
    if (tokens.size() > 2)
        if (const auto pgrp = KernelFiles::parseInteger(tokens[2]); pgrp && *pgrp >= 0 && *pgrp <= INT32_MAX)
            parsed.processGroup = static_cast<std::int32_t>(*pgrp);
    if (tokens.size() > 3)
        if (const auto sid = KernelFiles::parseInteger(tokens[3]); sid && *sid >= 0 && *sid <= INT32_MAX)
            parsed.sessionID = static_cast<std::int32_t>(*sid);
    if (tokens.size() > 4)
        if (const auto tty = KernelFiles::parseInteger(tokens[4]); tty && *tty >= INT32_MIN && *tty <= INT32_MAX)
            parsed.ttyNr = static_cast<std::int32_t>(*tty);
    if (tokens.size() > 6)
        if (const auto flags = KernelFiles::parseUnsigned(tokens[6]))
            parsed.isKernelThread = (*flags & kKernelThreadFlag) != 0;
    if (tokens.size() > 36)
        if (const auto cpu = KernelFiles::parseInteger(tokens[36]); cpu && *cpu >= 0 && *cpu <= INT32_MAX)
            parsed.processor = static_cast<int>(*cpu);
    if (tokens.size() < 22) return parsed;
    const auto utime = KernelFiles::parseUnsigned(tokens[11]);
    const auto stime = KernelFiles::parseUnsigned(tokens[12]);
    const auto start = KernelFiles::parseUnsigned(tokens[19]);
    const auto rss = KernelFiles::parseInteger(tokens[21]);
    if (!utime || !stime || !start || !rss) return parsed;
    parsed.counters = ProcessStatFields{*utime + *stime, *start, *rss};
    return parsed;
}

std::optional<StatusUids> parseStatusUids(std::string_view text)
{
    std::optional<StatusUids> uids;
    KernelFiles::forEachLine(text, [&](std::string_view line) {
        if (uids || line.substr(0, 4) != "Uid:") return;
        // Uid: real, effective, saved, filesystem.
        const auto f = KernelFiles::fields(line.substr(4));
        if (f.size() < 2) return;
        const auto real = KernelFiles::parseUnsigned(f[0]);
        const auto effective = KernelFiles::parseUnsigned(f[1]);
        if (real && effective && *real <= UINT32_MAX && *effective <= UINT32_MAX)
            uids = StatusUids{static_cast<std::uint32_t>(*real), static_cast<std::uint32_t>(*effective)};
    });
    return uids;
}

std::optional<std::uint32_t> parseLoginSession(std::string_view text)
{
    const auto value = KernelFiles::parseUnsigned(KernelFiles::trim(text));
    if (!value || *value >= UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint32_t> loginSessionOf(std::string_view cgroup, std::optional<std::uint32_t> auditSession)
{
    const std::optional<std::string_view> path = KernelFiles::systemdCgroupPath(cgroup);
    if (!path) return auditSession;
    for (std::string_view rest = *path; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.starts_with("session-") && part.ends_with(".scope")) {
            const auto number = KernelFiles::parseUnsigned(part.substr(8, part.size() - 8 - 6));
            if (number && *number < UINT32_MAX) return static_cast<std::uint32_t>(*number);
            return std::nullopt;
        }
        if (part.ends_with(".service") || part.ends_with(".scope")) return std::nullopt;
    }
    return auditSession;
}

std::optional<std::uint64_t> parseStatusResidentKiB(std::string_view text)
{
    std::optional<std::uint64_t> kib;
    KernelFiles::forEachLine(text, [&](std::string_view line) {
        if (kib || line.substr(0, 6) != "VmRSS:") return;
        const auto f = KernelFiles::fields(line.substr(6));
        if (!f.empty()) kib = KernelFiles::parseUnsigned(f[0]);
    });
    return kib;
}

std::optional<std::uint64_t> parseStatmResidentPages(std::string_view text)
{
    const auto f = KernelFiles::fields(KernelFiles::trim(text));
    if (f.size() < 2) return std::nullopt;
    return KernelFiles::parseUnsigned(f[1]);
}

std::optional<std::int64_t> parseBootTime(std::string_view procStat)
{
    std::optional<std::int64_t> bootTime;
    KernelFiles::forEachLine(procStat, [&](std::string_view line) {
        if (!bootTime && line.substr(0, 6) == "btime ") bootTime = KernelFiles::parseInteger(line.substr(6));
    });
    return bootTime;
}

std::string sanitizedUtf8(std::string_view bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

namespace {
std::string_view fileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Options of the common interpreters that take the next argument as their value.
bool takesValue(std::string_view interpreter, std::string_view option)
{
    if (interpreter.starts_with("python")) return option == "-W" || option == "-X" || option == "-Q";
    if (interpreter.starts_with("node")) return option == "-r" || option == "--require" || option == "--import";
    if (interpreter.starts_with("ruby")) return option == "-I" || option == "-r";
    if (interpreter.starts_with("php")) return option == "-c" || option == "-d" || option == "-z";
    if (interpreter == "bash" || interpreter == "sh" || interpreter == "dash" || interpreter == "zsh" ||
        interpreter == "ksh")
        return option == "-o" || option == "+o" || option == "-O" || option == "+O";
    return false;
}

bool runsInlineCode(std::string_view interpreter, std::string_view option)
{
    if (interpreter.starts_with("php")) return option == "-r";
    if (interpreter.starts_with("node")) return option == "-e" || option == "-p" || option == "--eval";
    return option == "-c" || option == "-e" || option == "-E";
}
}  // namespace

bool isInterpreterName(std::string_view name)
{
    const auto versioned = [&](std::string_view stem) {
        if (!name.starts_with(stem)) return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                           [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    };
    for (const std::string_view stem : {"python", "perl", "ruby", "php", "lua", "tclsh"})
        if (versioned(stem)) return true;
    for (const std::string_view exact : {"node", "nodejs", "bash", "sh", "dash", "zsh", "ksh", "Rscript", "gjs"})
        if (name == exact) return true;
    return false;
}

namespace {
// A script read from a file descriptor ("/dev/fd/63" of a process substitution, "/proc/self/fd/3") has no name
// of its own: its file name is the descriptor's number, and the process is named by its interpreter.
std::string scriptName(std::string_view argument)
{
    const std::string_view file = fileNameOf(argument);
    if (!file.empty() && std::all_of(file.begin(), file.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    return std::string(file);
}
}  // namespace

namespace {
// The argument that names what an interpreter runs, and whether it is a file (a python module is not).
struct ScriptArgument {
    std::string text;
    bool isFile = true;
};
std::optional<ScriptArgument> scriptArgument(const std::vector<std::string>& argv)
{
    if (argv.empty()) return std::nullopt;
    const std::string_view interpreter = fileNameOf(argv.front());
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") return i + 1 < argv.size() ? std::optional(ScriptArgument{argv[i + 1]}) : std::nullopt;
        if (argument.empty() || (argument.front() != '-' && argument.front() != '+'))
            return ScriptArgument{std::string(argument)};
        if (argument == "-m" && interpreter.starts_with("python"))
            return i + 1 < argv.size() ? std::optional(ScriptArgument{argv[i + 1], false}) : std::nullopt;
        if (runsInlineCode(interpreter, argument)) return std::nullopt;
        if (takesValue(interpreter, argument)) ++i;
    }
    return std::nullopt;
}
}  // namespace

std::string interpreterScript(const std::vector<std::string>& argv)
{
    const std::optional<ScriptArgument> script = scriptArgument(argv);
    if (!script) return {};
    return script->isFile ? scriptName(script->text) : script->text;
}

std::string interpreterScriptPath(const std::vector<std::string>& argv, const std::string& workingFolder)
{
    const std::optional<ScriptArgument> script = scriptArgument(argv);
    if (!script || !script->isFile || script->text.empty() || scriptName(script->text).empty()) return {};
    std::filesystem::path path(script->text);
    if (path.is_relative()) {
        if (workingFolder.empty() || workingFolder.front() != '/') return {};
        path = std::filesystem::path(workingFolder) / path;
    }
    return path.lexically_normal().string();
}

ProcessTable::ProcessTable(SystemRoots roots)
    : m_roots(std::move(roots)), m_ticksPerSecond(static_cast<double>(::sysconf(_SC_CLK_TCK))),
      m_pageBytes(static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)))
{
    if (m_ticksPerSecond <= 0) m_ticksPerSecond = 100;  // USER_HZ on every Linux architecture
    if (m_pageBytes == 0) m_pageBytes = 4096;
}

std::vector<ProcessRecord> ProcessTable::read() const
{
    std::vector<ProcessRecord> records;
    const std::unique_ptr<DIR, DirClose> dir{::opendir(m_roots.proc.c_str())};
    if (!dir) return records;
    const int dirFd = ::dirfd(dir.get());
    const bool ownersAreTheKernels = isKernelProcTable(dirFd);

    std::vector<std::int32_t> pids;
    while (const dirent* entry = ::readdir(dir.get())) {
        const char first = entry->d_name[0];
        if (first < '1' || first > '9') continue;  // "self", "net"... and never pid 0
        const auto pid = KernelFiles::parseInteger(entry->d_name);
        if (pid && *pid <= INT32_MAX) pids.push_back(static_cast<std::int32_t>(*pid));
    }
    std::sort(pids.begin(), pids.end());
    records.reserve(pids.size());

    std::int64_t bootTime = 0;
    if (const auto stat = KernelFiles::read(m_roots.proc / "stat")) bootTime = parseBootTime(*stat).value_or(0);

    readAll(dirFd, ownersAreTheKernels, pids, bootTime, records);
    return records;
}

std::optional<ProcessRecord> ProcessTable::read(std::int32_t pid) const
{
    if (pid < 1) return std::nullopt;
    const std::unique_ptr<DIR, DirClose> dir{::opendir(m_roots.proc.c_str())};
    if (!dir) return std::nullopt;
    std::int64_t bootTime = 0;
    if (const auto stat = KernelFiles::read(m_roots.proc / "stat")) bootTime = parseBootTime(*stat).value_or(0);
    const int dirFd = ::dirfd(dir.get());
    return readOne(dirFd, isKernelProcTable(dirFd), pid, bootTime);
}

std::optional<std::uint32_t> ProcessTable::loginSession(std::int32_t pid) const
{
    if (pid < 1) return std::nullopt;
    const std::unique_ptr<DIR, DirClose> dir{::opendir(m_roots.proc.c_str())};
    if (!dir) return std::nullopt;
    const int dirFd = ::dirfd(dir.get());
    char buffer[4096];
    char relative[64];
    std::snprintf(relative, sizeof relative, "%d/cgroup", pid);
    const ssize_t cgroup = readAt(dirFd, relative, buffer, sizeof buffer);
    std::optional<std::uint32_t> auditSession;
    char audit[32];
    std::snprintf(relative, sizeof relative, "%d/sessionid", pid);
    if (const ssize_t n = readAt(dirFd, relative, audit, sizeof audit); n > 0)
        auditSession = parseLoginSession(std::string_view(audit, static_cast<std::size_t>(n)));
    return loginSessionOf(std::string_view(buffer, cgroup > 0 ? static_cast<std::size_t>(cgroup) : 0), auditSession);
}

std::vector<ProcessRecord> ProcessTable::read(const std::vector<std::int32_t>& pids) const
{
    std::vector<ProcessRecord> records;
    if (pids.empty()) return records;
    const std::unique_ptr<DIR, DirClose> dir{::opendir(m_roots.proc.c_str())};
    if (!dir) return records;
    std::int64_t bootTime = 0;
    if (const auto stat = KernelFiles::read(m_roots.proc / "stat")) bootTime = parseBootTime(*stat).value_or(0);
    records.reserve(pids.size());
    const int dirFd = ::dirfd(dir.get());
    const bool ownersAreTheKernels = isKernelProcTable(dirFd);
    std::vector<std::int32_t> valid;
    valid.reserve(pids.size());
    for (const std::int32_t pid : pids)
        if (pid >= 1) valid.push_back(pid);
    readAll(dirFd, ownersAreTheKernels, valid, bootTime, records);
    return records;
}

void ProcessTable::readAll(int dirFd, bool ownersAreTheKernels, const std::vector<std::int32_t>& pids,
                           std::int64_t bootTime, std::vector<ProcessRecord>& records) const
{
    // A process costs a few system calls and little else: a long table is read by a few threads at once, each
    // taking the next batch of pids (ps reads one process after the other). The records keep the pids' order.
    constexpr std::size_t kBatch = 64;
    constexpr std::size_t kPerLane = 256;
    constexpr unsigned kMostLanes = 4;
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const auto lanes = static_cast<unsigned>(
        std::min<std::size_t>({kMostLanes, processors, std::max<std::size_t>(1, pids.size() / kPerLane)}));
    if (lanes <= 1) {
        for (const std::int32_t pid : pids)
            if (std::optional<ProcessRecord> record = readOne(dirFd, ownersAreTheKernels, pid, bootTime))
                records.push_back(std::move(*record));
        return;
    }
    std::vector<std::optional<ProcessRecord>> read(pids.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t from; (from = next.fetch_add(kBatch, std::memory_order_relaxed)) < pids.size();) {
            const std::size_t to = std::min(from + kBatch, pids.size());
            for (std::size_t i = from; i < to; ++i) read[i] = readOne(dirFd, ownersAreTheKernels, pids[i], bootTime);
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(lanes - 1);
        for (unsigned i = 1; i < lanes; ++i) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no thread to be had: the lanes started read it all the same
            }
        }
        work();
    }
    for (std::optional<ProcessRecord>& record : read)
        if (record) records.push_back(std::move(*record));
}

std::optional<ProcessRecord> ProcessTable::readOne(int dirFd, bool ownersAreTheKernels, std::int32_t pid,
                                                   std::int64_t bootTime) const
{
    char buffer[4096];
    char relative[64];
    std::snprintf(relative, sizeof relative, "%d", pid);
    struct stat folder {};
    if (::fstatat(dirFd, relative, &folder, 0) != 0) return std::nullopt;  // ended since the listing
    std::snprintf(relative, sizeof relative, "%d/stat", pid);
    ssize_t n = readAt(dirFd, relative, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    const auto stat = parseProcessStat(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!stat || stat->comm.empty()) return std::nullopt;

    ProcessRecord record;
    record.pid = pid;
    record.name = sanitizedUtf8(stat->comm);
    record.parentPID = stat->parentPID;
    record.sessionID = stat->sessionID;
    record.ttyNr = stat->ttyNr;
    record.isZombie = stat->state == 'Z';
    record.isStopped = stat->state == 'T' || stat->state == 't';
    record.isKernelThread = stat->isKernelThread || pid == 2 || stat->parentPID == 2;
    record.startUnixSeconds = bootTime;
    if (stat->counters) {
        record.startUnixSeconds +=
            static_cast<std::int64_t>(static_cast<double>(stat->counters->startTicks) / m_ticksPerSecond);
        const ProcessStatFields& c = *stat->counters;
        record.counters = ProcessCounters{
            .cpuSeconds = static_cast<double>(c.cpuTicks) / m_ticksPerSecond,
            .startTicks = c.startTicks,
            .residentBytes = c.residentPages > 0 ? static_cast<std::uint64_t>(c.residentPages) * m_pageBytes : 0};
    }

    // stat's rss leaves out what the processors have not yet folded into the total; statm and status sum it, as
    // ps shows it. A kernel thread has no memory of its own.
    const bool ownedAsItRuns = ownersAreTheKernels && (folder.st_uid != 0 || stat->isKernelThread);
    if (ownedAsItRuns) {
        record.realUID = record.effectiveUID = static_cast<std::uint32_t>(folder.st_uid);
        if (!stat->isKernelThread) {
            std::snprintf(relative, sizeof relative, "%d/statm", pid);
            n = readAt(dirFd, relative, buffer, sizeof buffer);
            const auto pages =
                n > 0 ? parseStatmResidentPages(std::string_view(buffer, static_cast<std::size_t>(n))) : std::nullopt;
            if (!pages) return std::nullopt;  // ended between the two reads
            if (record.counters) record.counters->residentBytes = *pages * m_pageBytes;
        }
    } else {
        std::snprintf(relative, sizeof relative, "%d/status", pid);
        n = readAt(dirFd, relative, buffer, sizeof buffer);
        const auto uids = n > 0 ? parseStatusUids(std::string_view(buffer, static_cast<std::size_t>(n))) : std::nullopt;
        if (!uids) return std::nullopt;  // ended between the two reads
        if (record.counters)
            if (const auto kib = parseStatusResidentKiB(std::string_view(buffer, static_cast<std::size_t>(n))))
                record.counters->residentBytes = *kib * 1024;
        record.realUID = uids->real;
        record.effectiveUID = uids->effective;
    }

    std::snprintf(relative, sizeof relative, "%d/exe", pid);
    n = ::readlinkat(dirFd, relative, buffer, sizeof buffer);
    if (n > 0) record.path = sanitizedUtf8(std::string_view(buffer, static_cast<std::size_t>(n)));

    // The command line only of interpreters: three scripts of one python3 are three programs.
    if (isInterpreterName(fileNameOf(record.path)) || isInterpreterName(record.name)) {
        std::snprintf(relative, sizeof relative, "%d/cmdline", pid);
        n = readAt(dirFd, relative, buffer, sizeof buffer);
        std::vector<std::string> argv;
        for (std::string_view rest(buffer, n > 0 ? static_cast<std::size_t>(n) : 0); !rest.empty();) {
            const std::size_t end = rest.find('\0');
            argv.push_back(sanitizedUtf8(rest.substr(0, end)));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        record.script = interpreterScript(argv);
        if (!record.script.empty()) {
            std::snprintf(relative, sizeof relative, "%d/cwd", pid);
            n = ::readlinkat(dirFd, relative, buffer, sizeof buffer);
            const std::string cwd = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
            record.scriptPath = sanitizedUtf8(interpreterScriptPath(argv, cwd));
        }
    }

    return record;
}
