#include "SystemProcess.h"

#include "Design/V5/V5Format.h"
#include "Paths/ProductPaths.h"
#include "System/PlatformFacts.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>

#include <unistd.h>

namespace {
bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return path.starts_with(p); });
}
}  // namespace

const SystemProcessRule& SystemProcessRule::thisSystem()
{
    static const SystemProcessRule rule{.userUid = static_cast<std::uint32_t>(::getuid()),
                                        .userAppPathPrefixes = PlatformFacts::userApplicationPrefixes(),
                                        .systemPathPrefixes = PlatformFacts::systemExecutablePrefixes()};
    return rule;
}

bool SystemProcess::isProgram() const
{
    if (isKernelThread) return false;
    if (path.starts_with("/memfd:")) return false;
    return name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool SystemProcess::isSystemProcess(const SystemProcessRule& rule) const
{
    if (!isProgram()) return true;
    if (ownerUID != rule.userUid) return true;
    if (startsWithAny(path, rule.userAppPathPrefixes)) return false;
    return startsWithAny(path, rule.systemPathPrefixes);
}

namespace {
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
    // QString::number writes without a locale (a point before the decimal), whatever LC_NUMERIC the program runs
    // under, and rounds the binary value as printf does.
    const double value = static_cast<double>(bytes);
    if (bytes < 1'000) return QString::number(bytes) + QStringLiteral(" o");
    if (bytes < 1'000'000) return QString::number(value / 1e3, 'f', 0) + QStringLiteral(" Ko");
    if (bytes < 1'000'000'000) return QString::number(value / 1e6, 'f', 0) + QStringLiteral(" Mo");
    const double gigabytes = value / 1e9;
    return QString::number(gigabytes, 'f', gigabytes < 10 ? 1 : 0) + QStringLiteral(" Go");
}

QString SystemProcess::formattedUptime(Date now) const
{
    const double elapsed = now.secondsSinceReference() - startTime.secondsSinceReference();
    if (!(elapsed >= 0)) return QStringLiteral("—");
    return V5Format::runningTime(static_cast<std::int64_t>(std::trunc(elapsed)));
}
