/*
 * Decides whose a process is (the user's, the system's, the desktop session's or the product's
 * own) and formats its memory and uptime. isSystemProcess() judges one process, but it relies on
 * startedByUserProgram, which noteLaunchers() can only work out from a whole reading and so must
 * set beforehand. Session and product programs are recognised by the process name or by the
 * executable's file name. The agent's pid is shared by the whole program and lets
 * productInstance() tell this copy from the others.
 */
#include "SystemProcess.h"

#include "Design/OrvanelFormat.h"
#include "Design/V5/V5Format.h"
#include "Paths/ProductPaths.h"
#include "System/PlatformFacts.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <unistd.h>

namespace {
// Compares characters, not path components, so a prefix "/opt" would also match "/optional/x". An
// empty list matches nothing.
bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return path.starts_with(p); });
}
}  // namespace

const SystemProcessRule& SystemProcessRule::thisSystem()
{
    // Built on the first call, once even when several threads arrive together.
    static const SystemProcessRule rule{.userUid = static_cast<std::uint32_t>(::getuid()),
                                        .userAppPathPrefixes = PlatformFacts::userApplicationPrefixes(),
                                        .systemPathPrefixes = PlatformFacts::systemExecutablePrefixes()};
    return rule;
}

bool SystemProcess::isProgram() const
{
    if (isKernelThread) return false;
    if (path.starts_with("/memfd:")) return false;
    // std::all_of is true for an empty range, so without the first test a nameless process would
    // count as no program. "3" is refused, "7zip" is accepted.
    return name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SystemProcess::isSystemProcess(const SystemProcessRule& rule) const
{
    if (!isProgram()) return true;
    if (ownerUID != rule.userUid) return true;
    // Tested before the system prefixes because a user application prefix may lie below one of
    // them. A path in neither list ends as the user's.
    if (startsWithAny(path, rule.userAppPathPrefixes) || startedByUserProgram) return false;
    return startsWithAny(path, rule.systemPathPrefixes);
}

void SystemProcessRule::noteLaunchers(std::vector<SystemProcess>& processes) const
{
    // The pointers stay valid because the vector is never resized here.
    std::unordered_map<std::int32_t, const SystemProcess*> byPid;
    byPid.reserve(processes.size());
    for (const SystemProcess& process : processes) byPid.try_emplace(process.pid, &process);
    std::vector<char> started(processes.size(), 0);
    for (std::size_t i = 0; i < processes.size(); ++i) {
        if (!startsWithAny(processes[i].path, systemPathPrefixes)) continue;  // the only ones it changes
        // With "/usr/" as a system prefix, take /usr/bin/gcc started by /usr/bin/make, itself
        // started by /home/user/ide: the first step passes make, the second reaches ide and marks
        // gcc.
        const SystemProcess* at = &processes[i];
        // A table read while processes come and go can hold a loop of parents: no line is longer than the table.
        for (std::size_t step = 0; step < processes.size(); ++step) {
            const auto parent = byPid.find(at->parentPID);
            if (parent == byPid.end() || parent->second == at) break;
            at = parent->second;
            // An unreadable path must end the walk: it matches no system prefix and would
            // otherwise pass for a user's program.
            if (at->ownerUID != processes[i].ownerUID || !at->isProgram() || at->isSessionProgram() || at->path.empty())
                break;
            if (startsWithAny(at->path, userAppPathPrefixes) || !startsWithAny(at->path, systemPathPrefixes)) {
                started[i] = 1;
                break;
            }
        }
    }
    // Every process is assigned, so a mark left by an earlier call is cleared too.
    for (std::size_t i = 0; i < processes.size(); ++i) processes[i].startedByUserProgram = started[i] != 0;
}

namespace {
// "/usr/bin/foo (deleted)" gives "foo"; with the suffix kept, a program replaced while running
// would miss the name comparisons.
std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The kernel names an executable replaced since it started "<path> (deleted)".
    if (file.ends_with(" (deleted)")) file.resize(file.size() - 10);
    return file;
}

bool isSessionName(const std::string& name)
{
    return !name.empty() && PlatformFacts::isSessionProcessName(QString::fromStdString(name).toLower().toStdString());
}
}  // namespace

bool SystemProcess::isSessionProgram() const { return isSessionName(name) || isSessionName(fileNameOf(path)); }

bool SystemProcess::isThisProducts() const
{
    return pid == ::getpid() || ProductPaths::isProductProgram(fileNameOf(path)) ||
           ProductPaths::isProductProgram(name);
}

namespace {
// 0 means no agent is known. Relaxed ordering is enough because the pid publishes no other data.
std::atomic<std::int32_t> g_productAgent{0};
}  // namespace

void SystemProcess::noteProductAgent(std::int32_t pid) { g_productAgent.store(pid, std::memory_order_relaxed); }

std::int32_t SystemProcess::productAgent() { return g_productAgent.load(std::memory_order_relaxed); }

ProductInstance SystemProcess::productInstance() const
{
    if (!isThisProducts()) return ProductInstance::none;
    const std::int32_t agent = productAgent();
    if (pid == ::getpid() || (agent > 0 && pid == agent)) return ProductInstance::thisOne;
    return ownerUID == static_cast<std::uint32_t>(::getuid()) ? ProductInstance::otherSession
                                                              : ProductInstance::otherUser;
}

QString SystemProcess::formattedBytes(std::uint64_t bytes)
{
    // The one byte formatter of the first generation: its French units and decimal comma.
    constexpr std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Clamped first, since a larger value would turn negative in the signed cast.
    return OrvanelFormat::bytes(static_cast<std::int64_t>(std::min(bytes, largest)));
}

QString SystemProcess::formattedUptime(Date now) const
{
    const double elapsed = now.secondsSinceReference() - startTime.secondsSinceReference();
    // Written as a negation so that NaN is caught here too, before the integer cast.
    if (!(elapsed >= 0)) return QStringLiteral("—");
    return V5Format::runningTime(static_cast<std::int64_t>(std::trunc(elapsed)));
}
