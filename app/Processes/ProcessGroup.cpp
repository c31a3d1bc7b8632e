/*
 * Derives a group's traits from its child processes: whether it belongs to the session or to this
 * product, what it weighs, and whether it may be closed. canQuit() builds on the two ownership
 * tests, where one matching child decides for the whole group.
 */
#include "ProcessGroup.h"

#include "Paths/ProductPaths.h"
#include "System/PlatformFacts.h"

#include <algorithm>

#include <unistd.h>

namespace {
// A path without a slash is taken whole; "/usr/bin/foo (deleted)" gives "foo", so a program
// replaced while running still matches by name.
std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The kernel names an executable replaced since it started "<path> (deleted)".
    if (file.ends_with(" (deleted)")) file.resize(file.size() - 10);
    return file;
}

bool isSessionProgram(const SystemProcess& child)
{
    // The process name and the executable's file name are both tried, in lower case, as either may
    // be the one that is known.
    if (PlatformFacts::isSessionProcessName(QString::fromStdString(child.name).toLower().toStdString())) return true;
    const std::string file = fileNameOf(child.path);
    return !file.empty() && PlatformFacts::isSessionProcessName(QString::fromStdString(file).toLower().toStdString());
}

bool isProductProcess(const SystemProcess& child)
{
    // The pid test recognises the running program itself, whatever its name or path.
    return child.pid == ::getpid() || ProductPaths::isProductProgram(fileNameOf(child.path)) ||
           ProductPaths::isProductProgram(child.name);
}
}  // namespace

bool ProcessGroup::isThisProducts() const { return std::any_of(children.begin(), children.end(), isProductProcess); }

bool ProcessGroup::isSessions() const { return std::any_of(children.begin(), children.end(), isSessionProgram); }

QString ProcessGroup::formattedRAM() const
{
    std::uint64_t total = 0;
    for (const SystemProcess& child : children) total += child.ramBytes;
    return SystemProcess::formattedBytes(total);
}

double ProcessGroup::footprintWeight() const
{
    if (children.empty()) return 0;
    std::uint64_t ram = 0;
    double cpu = 0;
    for (const SystemProcess& child : children) {
        ram += child.ramBytes;
        cpu += child.cpuPercent;
    }
    // Every 40 percent of CPU adds the group's memory once more: 100 MB at 80 percent weigh as
    // much as 300 MB at rest.
    return static_cast<double>(ram) * (1 + cpu / 40);
}

bool ProcessGroup::canQuit(const SystemProcessRule& rule) const
{
    // A zombie has already ended: there is nothing left of it to close.
    const bool hasUserProcess = std::any_of(children.begin(), children.end(), [&](const SystemProcess& child) {
        return !child.isSystemProcess(rule) && !child.isZombie;
    });
    // An empty group ends here too, since any_of over nothing is false.
    if (!hasUserProcess) return false;
    // Closing the session's own programs (display server, compositor, panel, sound server...) or this product's
    // ends the session or the product itself.
    if (isSessions() || isThisProducts()) return false;
    // Only the display name is lowered, so an entry of neverQuitNames matches only if it is
    // written in lower case.
    const std::string lowered = displayName.toLower().toStdString();
    return std::find(neverQuitNames.begin(), neverQuitNames.end(), lowered) == neverQuitNames.end();
}

bool ProcessGroup::hasCrashLoop(const std::unordered_set<std::string>& names) const
{
    // Names are compared exactly, case included.
    return std::any_of(children.begin(), children.end(),
                       [&](const SystemProcess& child) { return names.contains(child.name); });
}

bool ProcessGroup::hasRamLeak(const std::unordered_set<std::int32_t>& pids) const
{
    return std::any_of(children.begin(), children.end(),
                       [&](const SystemProcess& child) { return pids.contains(child.pid); });
}
