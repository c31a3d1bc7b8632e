#include "Security/PortKillGuard.h"

#include "Proc/KernelFiles.h"
#include "Proc/ProcessTable.h"
#include "System/PlatformFacts.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The system's program folders, then this platform's own daemon and helper folders, so that none of its
// plumbing is ever offered.
const std::vector<QString>& systemPrefixes()
{
    static const std::vector<QString> prefixes = [] {
        std::vector<QString> list{u"/usr/libexec/"_s, u"/usr/sbin/"_s, u"/sbin/"_s, u"/usr/bin/"_s};
        for (const std::string& prefix : PlatformFacts::systemExecutablePrefixes()) {
            const QString text = QString::fromStdString(prefix);
            if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
        }
        return list;
    }();
    return prefixes;
}

std::filesystem::path processFolder(const PortKillGuard::Context& context, std::int32_t pid)
{
    return context.roots.proc / std::to_string(pid);
}

}  // namespace

namespace PortKillGuard {

Context Context::current() { return Context{.roots = SystemRoots{}, .ownPid = static_cast<std::int32_t>(::getpid())}; }

std::optional<QString> executablePath(std::int32_t pid, const Context& context)
{
    const std::string link = (processFolder(context, pid) / "exe").string();
    char buffer[4096];
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    // readlink cuts a longer target silently; a cut path would name some other file.
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer)) return std::nullopt;
    return QString::fromUtf8(buffer, static_cast<qsizetype>(n));
}

bool isKillable(std::int32_t pid, const QString& processName, const Context& context)
{
    if (pid <= 1 || pid == context.ownPid) return false;

    const QString lowered = processName.toLower();
    if (lowered == u"orvanel" || lowered.contains(u"orvanelagent")) return false;

    // The owner must be read in full: a status file that is gone or holds no owner line says nothing.
    const auto status = KernelFiles::read(processFolder(context, pid) / "status");
    if (!status) return false;
    const std::optional<StatusUids> owner = parseStatusUids(*status);
    if (!owner || owner->effective == 0) return false;  // any other owner passes, not only the current user

    const std::optional<QString> path = executablePath(pid, context);
    if (!path) return false;
    return std::none_of(systemPrefixes().begin(), systemPrefixes().end(),
                        [&](const QString& prefix) { return path->startsWith(prefix); });
}

}  // namespace PortKillGuard
