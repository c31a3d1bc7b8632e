/*
 * Filters the sorted folder of loaded modules down to those whose taint letters include O or E,
 * reading one taint file per entry.
 */
#include "Proc/KernelModules.h"

#include "Proc/KernelFiles.h"

#include <cerrno>

namespace KernelModules {

std::optional<std::vector<KernelModule>> outOfTree(const std::filesystem::path& sysModule)
{
    const auto names = KernelFiles::list(sysModule);
    if (!names) {
        if (names.error().sysErrno == ENOENT) return std::vector<KernelModule>{};
        return std::nullopt;
    }
    std::vector<KernelModule> modules;
    for (const std::string& name : *names) {
        const std::optional<std::string> taint = KernelFiles::readLine(sysModule / name / "taint");
        // An unreadable taint file drops that module from the list without failing the call.
        if (taint && taint->find_first_of("OE") != std::string::npos) modules.push_back({name, *taint});
    }
    return modules;
}

}  // namespace KernelModules
