#include "Applications/BundleInstances.h"

#include "Bundles/BundleInfo.h"
#include "Proc/ProcessTable.h"

#include <memory>
#include <system_error>

namespace BundleInstances {

std::optional<std::filesystem::path> mainExecutable(const std::filesystem::path& bundle)
{
    const std::optional<BundleInfo> info = BundleInfo::open(bundle);
    if (!info) return std::nullopt;
    const std::optional<std::string> name = info->string("CFBundleExecutable");
    if (!name || name->empty() || *name == "." || *name == ".." || name->find('/') != std::string::npos)
        return std::nullopt;
    return bundle / "Contents/MacOS" / *name;
}

std::vector<ProcessIdentity> running(const std::filesystem::path& bundle, const SystemRoots& roots)
{
    const std::optional<std::filesystem::path> executable = mainExecutable(bundle);
    if (!executable) return {};
    // The kernel names a program by its resolved path.
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::canonical(*executable, ec);
    if (ec) return {};
    std::vector<ProcessIdentity> found;
    for (const ProcessRecord& record : ProcessTable(roots).read()) {
        if (record.isZombie || record.path != resolved.string()) continue;
        found.push_back(ProcessIdentity{
            .pid = record.pid, .startUnixSeconds = record.startUnixSeconds, .name = record.name, .path = record.path});
    }
    return found;
}

int terminate(const std::filesystem::path& bundle, const QString& bundleID, const SystemRoots& roots,
              ProcessSignals& processSignals)
{
    if (bundleID.isEmpty() || bundleID == QStringLiteral("—")) return 0;
    const std::vector<ProcessIdentity> instances = running(bundle, roots);
    for (const ProcessIdentity& instance : instances) {
        Result<std::unique_ptr<PinnedProcess>> pinned = processSignals.pin(instance);
        if (!pinned) continue;
        (void)(*pinned)->terminate();  // a refusal leaves that instance running; the removal goes on
    }
    return static_cast<int>(instances.size());
}

}  // namespace BundleInstances
