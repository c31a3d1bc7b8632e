#include "RunningApplications.h"

#include "Proc/KernelFiles.h"
#include "Proc/ProcessTable.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>
#include <unordered_set>

namespace RunningApplicationUnits {

namespace {
// Undoes systemd's unit-name escaping: "\x2d" is "-".
std::string unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
            i += 3;
            continue;
        }
        out += text[i];
    }
    return out;
}

QString fileIdFrom(std::string_view escapedId)
{
    return QString::fromStdString(unescaped(escapedId)) + QLatin1String(".desktop");
}
}  // namespace

std::optional<std::string> unitOf(std::string_view cgroupText)
{
    std::optional<std::string_view> path;
    KernelFiles::forEachLine(cgroupText, [&](std::string_view line) {
        // hierarchy-ID:controllers:path; "0::" is the unified hierarchy, "name=systemd" its cgroup v1 twin.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) return;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        if (line.substr(0, first) == "0" && controllers.empty())
            path = line.substr(second + 1);
        else if (!path && controllers == "name=systemd")
            path = line.substr(second + 1);
    });
    if (!path) return std::nullopt;
    const std::string_view unit = path->substr(path->rfind('/') + 1);
    if (unit.empty()) return std::nullopt;
    return std::string(unit);
}

std::vector<QString> candidateFileIds(std::string_view unit)
{
    std::string_view name;
    if (unit.ends_with(".service")) {
        name = unit.substr(0, unit.size() - 8);
        name = name.substr(0, name.find('@'));
    } else if (unit.ends_with(".scope")) {
        name = unit.substr(0, unit.size() - 6);
        const std::size_t random = name.rfind('-');
        if (random == std::string_view::npos) return {};
        name = name.substr(0, random);
    } else {
        return {};
    }
    if (!name.starts_with("app-")) return {};
    name.remove_prefix(4);
    if (name.empty()) return {};
    std::vector<QString> candidates;
    if (const std::size_t dash = name.find('-'); dash != std::string_view::npos && dash + 1 < name.size())
        candidates.push_back(fileIdFrom(name.substr(dash + 1)));
    candidates.push_back(fileIdFrom(name));
    return candidates;
}

}  // namespace RunningApplicationUnits

RunningApplications::RunningApplications(SystemRoots roots, DesktopEntries entries)
    : m_roots(std::move(roots)), m_entries(std::move(entries))
{}

std::vector<RunningApplication> RunningApplications::list() const
{
    struct Member {
        std::int32_t pid;
        std::int32_t parentPID;
    };
    std::map<std::string, std::vector<Member>> units;  // application units only
    const auto names = KernelFiles::list(m_roots.proc);
    if (!names) return {};
    for (const std::string& name : *names) {
        if (name.empty() || name[0] < '1' || name[0] > '9') continue;
        const auto pid = KernelFiles::parseInteger(name);
        if (!pid || *pid > INT32_MAX) continue;
        const auto cgroup = KernelFiles::read(m_roots.proc / name / "cgroup");
        if (!cgroup) continue;  // ended
        auto unit = RunningApplicationUnits::unitOf(*cgroup);
        if (!unit || !unit->starts_with("app-")) continue;
        const auto stat = KernelFiles::read(m_roots.proc / name / "stat");
        const auto parsed = stat ? parseProcessStat(*stat) : std::nullopt;
        if (!parsed) continue;
        units[*unit].push_back({static_cast<std::int32_t>(*pid), parsed->parentPID});
    }

    std::vector<RunningApplication> applications;
    for (auto& [unit, members] : units) {
        std::optional<DesktopEntry> entry;
        for (const QString& id : RunningApplicationUnits::candidateFileIds(unit))
            if ((entry = m_entries.find(id))) break;
        if (!entry) continue;
        std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.pid < b.pid; });
        std::unordered_set<std::int32_t> inUnit;
        for (const Member& m : members) inUnit.insert(m.pid);
        const auto leader = std::find_if(members.begin(), members.end(),
                                         [&](const Member& m) { return !inUnit.contains(m.parentPID); });
        const std::int32_t pid = leader != members.end() ? leader->pid : members.front().pid;
        std::error_code error;
        std::string executable = std::filesystem::read_symlink(m_roots.proc / std::to_string(pid) / "exe", error);
        // The kernel marks a program replaced on disk since it started.
        if (constexpr std::string_view deleted = " (deleted)"; executable.ends_with(deleted))
            executable.resize(executable.size() - deleted.size());
        applications.push_back(RunningApplication{
            .processIdentifier = pid,
            .bundleIdentifier = entry->fileId,
            .localizedName = entry->name.isEmpty() ? std::nullopt : std::optional<QString>(entry->name),
            .bundleURL = entry->file,
            .isRegular = entry->isShownInMenus,
            .icon = entry->icon,
            .unit = unit,
            .executableURL = error || executable.empty()
                                 ? std::nullopt
                                 : std::optional<std::filesystem::path>(std::move(executable))});
    }
    std::sort(applications.begin(), applications.end(), [](const RunningApplication& a, const RunningApplication& b) {
        return a.processIdentifier < b.processIdentifier;
    });
    return applications;
}
