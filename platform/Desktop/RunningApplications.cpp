#include "RunningApplications.h"

#include "X11ClientWindowList.h"

#include "Proc/KernelFiles.h"
#include "Proc/ProcessTable.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_set>

#include <unistd.h>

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
    const std::optional<std::string_view> path = KernelFiles::systemdCgroupPath(cgroupText);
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

namespace {

// The program a process runs; nothing when it is not ours to read or has ended.
std::optional<std::filesystem::path> programOf(std::int32_t pid, const SystemRoots& roots)
{
    std::error_code error;
    std::string executable = std::filesystem::read_symlink(roots.proc / std::to_string(pid) / "exe", error);
    // The kernel marks a program replaced on disk since it started.
    if (constexpr std::string_view deleted = " (deleted)"; executable.ends_with(deleted))
        executable.resize(executable.size() - deleted.size());
    if (error || executable.empty()) return std::nullopt;
    return std::filesystem::path(std::move(executable));
}

std::optional<ParsedProcessStat> statOf(std::int32_t pid, const SystemRoots& roots)
{
    const auto stat = KernelFiles::read(roots.proc / std::to_string(pid) / "stat");
    return stat ? parseProcessStat(*stat) : std::nullopt;
}

// Whether the process's real uid is `user`; not when it has ended.
bool isOwnedBy(std::int32_t pid, std::uint32_t user, const SystemRoots& roots)
{
    const auto status = KernelFiles::read(roots.proc / std::to_string(pid) / "status");
    const std::optional<StatusUids> uids = status ? parseStatusUids(*status) : std::nullopt;
    return uids && uids->real == user;
}

QString thisMachine()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return QString::fromLocal8Bit(name);
}

// A window's pid names a process of this machine only when the window comes from it: its WM_CLIENT_MACHINE, where
// given, is this host's name, with or without its domain.
bool isOfThisMachine(const QString& machine, const QString& host)
{
    if (machine.isEmpty()) return true;
    const auto startsAsHost = [](const QString& longer, const QString& shorter) {
        return !shorter.isEmpty() && longer.size() > shorter.size() && longer[shorter.size()] == u'.' &&
               longer.startsWith(shorter, Qt::CaseInsensitive);
    };
    return machine.compare(host, Qt::CaseInsensitive) == 0 || startsAsHost(machine, host) ||
           startsAsHost(host, machine);
}

}  // namespace

namespace RunningApplicationWindows {

std::int32_t applicationProcessOf(std::int32_t owner, const SystemRoots& roots)
{
    const std::optional<ParsedProcessStat> own = statOf(owner, roots);
    const std::optional<std::filesystem::path> program = programOf(owner, roots);
    if (!own || !program) return owner;
    std::int32_t top = owner;
    std::int32_t parent = own->parentPID;
    // Bounded: a pid reused while it is read could otherwise lead round in a circle.
    for (int step = 0; step < 64 && parent > 1 && parent != top; ++step) {
        const std::optional<ParsedProcessStat> above = statOf(parent, roots);
        if (!above || above->processGroup != own->processGroup || programOf(parent, roots) != program) break;
        top = parent;
        parent = above->parentPID;
    }
    return top;
}

}  // namespace RunningApplicationWindows

RunningApplications::RunningApplications(SystemRoots roots, DesktopEntries entries, ClientWindows windows)
    : m_roots(std::move(roots)), m_entries(std::move(entries)), m_windows(std::move(windows)),
      m_user(static_cast<std::uint32_t>(::getuid()))
{}

RunningApplications RunningApplications::ofThisSession()
{
    return RunningApplications(SystemRoots{}, DesktopEntries::ofThisSession(), clientWindowsOf());
}

RunningApplications::ClientWindows RunningApplications::clientWindowsOf(std::optional<std::string> display)
{
    struct Shared {
        explicit Shared(std::optional<std::string> display) : list(std::move(display)) {}
        std::mutex mutex;
        X11ClientWindowList list;
    };
    auto shared = std::make_shared<Shared>(std::move(display));
    return [shared] {
        std::scoped_lock lock(shared->mutex);
        return shared->list.read();
    };
}

std::vector<RunningApplication> RunningApplications::list() const { return read().applications; }

bool RunningApplications::Reading::isKnown() const
{
    return windowsRead || std::any_of(applications.begin(), applications.end(),
                                      [](const RunningApplication& a) { return !a.unit.empty(); });
}

RunningApplications::Reading RunningApplications::read() const
{
    Reading reading{.applications = ofUnits()};
    reading.windowsRead = addWindowsApplications(reading.applications);
    std::sort(reading.applications.begin(), reading.applications.end(),
              [](const RunningApplication& a, const RunningApplication& b) {
                  return a.processIdentifier < b.processIdentifier;
              });
    return reading;
}

std::vector<RunningApplication> RunningApplications::ofUnits() const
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
        const auto parsed = statOf(static_cast<std::int32_t>(*pid), m_roots);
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
        if (!isOwnedBy(pid, m_user, m_roots)) continue;  // another account's session
        applications.push_back(RunningApplication{
            .processIdentifier = pid,
            .bundleIdentifier = entry->fileId,
            .localizedName = entry->name.isEmpty() ? std::nullopt : std::optional<QString>(entry->name),
            .bundleURL = entry->file,
            .isRegular = entry->isShownInMenus,
            .icon = entry->icon,
            .unit = unit,
            .executableURL = programOf(pid, m_roots)});
    }
    return applications;
}

bool RunningApplications::addWindowsApplications(std::vector<RunningApplication>& applications) const
{
    if (!m_windows) return false;
    const std::optional<std::vector<ClientWindow>> windows = m_windows();
    if (!windows) return false;
    struct Owner {
        QString windowClass;  // a normal window's, when it has one
        bool hasNormalWindow = false;
    };
    std::map<std::int32_t, Owner> owners;  // by the process they stand for
    const QString host = thisMachine();
    for (const ClientWindow& window : *windows) {
        if (!window.ownerPid || *window.ownerPid <= 0 || !isOfThisMachine(window.ownerMachine, host)) continue;
        Owner& owner = owners[RunningApplicationWindows::applicationProcessOf(*window.ownerPid, m_roots)];
        if (owner.windowClass.isEmpty() || (window.normal && !owner.hasNormalWindow))
            owner.windowClass = window.ownerClass;
        owner.hasNormalWindow = owner.hasNormalWindow || window.normal;
    }
    if (owners.empty()) return true;

    std::unordered_set<std::int32_t> listed;
    std::unordered_set<std::string> units;
    for (const RunningApplication& application : applications) {
        listed.insert(application.processIdentifier);
        if (!application.unit.empty()) units.insert(application.unit);
    }
    std::optional<std::vector<DesktopEntry>> entries;  // read once, and only when a window needs them
    for (const auto& [pid, owner] : owners) {
        if (listed.contains(pid)) continue;
        const std::optional<ParsedProcessStat> stat = statOf(pid, m_roots);
        if (!stat) continue;  // ended, or not of this machine's processes
        // Another account's window on this display (a program run by root, or by the user beside root) is
        // not one of the user's applications.
        if (!isOwnedBy(pid, m_user, m_roots)) continue;
        if (!units.empty()) {
            const auto cgroup = KernelFiles::read(m_roots.proc / std::to_string(pid) / "cgroup");
            const std::optional<std::string> unit = cgroup ? RunningApplicationUnits::unitOf(*cgroup) : std::nullopt;
            if (unit && units.contains(*unit)) continue;  // a unit already stands for it
        }
        const std::optional<std::filesystem::path> program = programOf(pid, m_roots);
        const QString programName = program ? QString::fromStdString(program->filename().string()) : QString();
        if (!entries) entries = m_entries.all();
        const std::optional<DesktopEntry> entry = DesktopEntries::ofWindowClass(
            *entries, owner.windowClass.isEmpty() ? std::vector<QString>{} : std::vector<QString>{owner.windowClass},
            programName);
        QString name = !owner.windowClass.isEmpty() ? owner.windowClass
                       : !programName.isEmpty()     ? programName
                                                    : QString::fromStdString(stat->comm);
        RunningApplication application{.processIdentifier = pid,
                                       .bundleIdentifier = name,
                                       .localizedName = name,
                                       .isRegular = owner.hasNormalWindow,
                                       .executableURL = program};
        if (entry) {
            application.bundleIdentifier = entry->fileId;
            application.localizedName = entry->name.isEmpty() ? std::nullopt : std::optional<QString>(entry->name);
            application.bundleURL = entry->file;
            application.icon = entry->icon;
        }
        applications.push_back(std::move(application));
    }
    return true;
}
