#include "AICommandResolver.h"

#include "System/PlatformFacts.h"

#include <QRegularExpression>
#include <QStringList>

namespace AICommandResolver {

namespace {
constexpr std::string_view kOtherSystemNames[] = {
    "launchd",    "kernel_task", "windowserver", "loginwindow", "logind",    "coreaudiod",     "configd",
    "powerd",     "hidd",        "bluetoothd",   "cfprefsd",    "distnoted", "notifyd",        "mds",
    "mds_stores", "mdworker",    "systemstats",  "dock",        "finder",    "systemuiserver", "controlcenter",
    "spotlight",  "orvanel",     "orvanelagent",
};

bool hasPieceEqualTo(const QString& name, const QString& query)
{
    static const QRegularExpression separators(QStringLiteral("[ \\-._()\\[\\]]"));
    const QStringList pieces = name.split(separators, Qt::SkipEmptyParts);
    return pieces.contains(query);
}

bool matches(const QString& n, const QString& q)
{
    if (n == q) return true;
    if (n.startsWith(q + u' ')) return true;
    if (q.contains(u' ') && n.startsWith(q)) return true;
    return hasPieceEqualTo(n, q);
}
}  // namespace

const std::unordered_set<std::string>& protectedNames()
{
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> set;
        for (const std::string_view name : kOtherSystemNames) set.emplace(name);
        for (const std::string& session : PlatformFacts::sessionProcessNames()) set.insert(session);
        return set;
    }();
    return names;
}

bool isProtectedName(std::string_view lowerName)
{
    return protectedNames().contains(std::string(lowerName)) || PlatformFacts::isSessionProcessName(lowerName);
}

std::vector<SystemProcess> killTargets(const QString& name, const std::vector<SystemProcess>& processes)
{
    const QString q = name.trimmed().toLower();
    if (q.toUcs4().size() < 3) return {};
    std::vector<SystemProcess> targets;
    for (const SystemProcess& process : processes) {
        if (process.ownerUID == 0) continue;
        const QString n = QString::fromStdString(process.name).toLower();
        if (isProtectedName(n.toStdString())) continue;
        if (matches(n, q)) targets.push_back(process);
    }
    return targets;
}

}  // namespace AICommandResolver
