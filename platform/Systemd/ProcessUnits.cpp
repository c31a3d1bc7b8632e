/*
 * Finds a process's unit by walking its control group path, and judges from unit files on disk
 * whether that unit comes back after it ends. The two halves are independent: restartsItself takes
 * a unit name and the scope to search, so the caller must choose the scope that fits the manager
 * parseCgroup reported.
 */
#include "ProcessUnits.h"

#include "Proc/KernelFiles.h"
#include "Systemd/SystemdUnitFile.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace ProcessUnits {

std::optional<ProcessUnit> parseCgroup(std::string_view text)
{
    const std::optional<std::string_view> path = KernelFiles::systemdCgroupPath(text);
    if (!path) return std::nullopt;
    std::optional<ProcessUnit> unit;
    bool belowUserManager = false;
    for (std::string_view rest = *path; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (!part.ends_with(".service") && !part.ends_with(".scope")) continue;
        // The user manager is itself a service of the system manager, hence false here; only units
        // found below it get true.
        if (part.starts_with("user@") && part.ends_with(".service") && !belowUserManager) {
            belowUserManager = true;
            unit = ProcessUnit{QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())), false};
            continue;
        }
        unit = ProcessUnit{QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())), belowUserManager};
    }
    return unit;
}

std::optional<ProcessUnit> of(const SystemRoots& roots, std::int32_t pid)
{
    const auto text = KernelFiles::read(roots.proc / std::to_string(pid) / "cgroup");
    if (!text) return std::nullopt;
    return parseCgroup(*text);
}

bool restartsItself(const UnitScope& scope, const QString& unitName)
{
    if (!unitName.endsWith(u".service")) return false;
    const auto firstIn = [&scope](const QString& name) -> std::optional<fs::path> {
        for (const UnitFolder& folder : scope.searchPath) {
            const fs::path candidate = folder.path / name.toStdString();
            std::error_code error;
            if (fs::exists(candidate, error)) return candidate;
        }
        return std::nullopt;
    };
    std::optional<fs::path> file = firstIn(unitName);
    // An instance without a file of its own is described by its template, so the search runs again
    // under the template's name.
    if (!file)
        if (const std::optional<QString> shape = SystemdUnitFolders::templateOf(unitName)) file = firstIn(*shape);
    // firstIn stops at the first match, so a mask in an earlier folder counts even when a later
    // folder holds a real unit.
    if (!file || SystemdUnitFolders::isMask(*file)) return false;
    const UnitFileFacts facts =
        SystemdUnitFile::read(*file, SystemdUnitFolders::dropInsFor(scope, unitName), unitName, scope.specifiers);
    if (facts.reading != UnitFileFacts::Reading::read) return false;
    if (facts.restarts || facts.busActivated) return true;
    QString socket = unitName;
    socket.chop(8);  // ".service"
    const std::optional<fs::path> socketFile = firstIn(socket + QStringLiteral(".socket"));
    // A socket unit can start the service again on the next connection, unless it is masked.
    return socketFile && !SystemdUnitFolders::isMask(*socketFile);
}

}  // namespace ProcessUnits
