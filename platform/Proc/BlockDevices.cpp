#include "BlockDevices.h"

#include "KernelFiles.h"

#include <algorithm>

#include <sys/statvfs.h>

namespace {
constexpr std::uint64_t kSectorBytes = 512;

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    if (a != 0 && b > UINT64_MAX / a) return UINT64_MAX;
    return a * b;
}
}  // namespace

VolumeSpace volumeSpace(std::uint64_t fragmentSize, std::uint64_t blocks, std::uint64_t availableBlocks,
                        std::optional<std::uint64_t> freeBlocks)
{
    const std::uint64_t free = std::max(freeBlocks.value_or(availableBlocks), availableBlocks);
    return VolumeSpace{.totalBytes = saturatingProduct(fragmentSize, blocks),
                       .availableBytes = saturatingProduct(fragmentSize, availableBlocks),
                       .freeBytes = saturatingProduct(fragmentSize, std::min(free, blocks))};
}

std::optional<VolumeSpace> readRootVolumeSpace(const SystemRoots& roots)
{
    struct statvfs info {};
    if (::statvfs(roots.rootVolume.c_str(), &info) != 0) return std::nullopt;
    return volumeSpace(info.f_frsize, info.f_blocks, info.f_bavail, info.f_bfree);
}

std::optional<std::vector<std::string>> listWholeDisks(const SystemRoots& roots)
{
    const auto block = roots.sys / "block";
    auto names = KernelFiles::list(block);
    if (!names) return std::nullopt;
    std::vector<std::string> disks;
    for (const std::string& name : *names) {
        if (KernelFiles::exists(block / name / "device")) disks.push_back(name);
    }
    return disks;
}

DiskBytes sumDiskStats(std::string_view diskstats, const std::vector<std::string>& disks)
{
    DiskBytes sum;
    KernelFiles::forEachLine(diskstats, [&](std::string_view line) {
        // major minor name reads merged sectorsRead msRead writes merged sectorsWritten ...
        const auto f = KernelFiles::fields(line);
        if (f.size() < 10) return;
        if (std::find(disks.begin(), disks.end(), f[2]) == disks.end()) return;
        const auto sectorsRead = KernelFiles::parseUnsigned(f[5]);
        const auto sectorsWritten = KernelFiles::parseUnsigned(f[9]);
        if (!sectorsRead || !sectorsWritten) return;
        sum.readBytes += saturatingProduct(*sectorsRead, kSectorBytes);
        sum.writtenBytes += saturatingProduct(*sectorsWritten, kSectorBytes);
    });
    return sum;
}

std::optional<DiskBytes> readWholeDiskBytes(const SystemRoots& roots)
{
    const auto disks = listWholeDisks(roots);
    if (!disks) return std::nullopt;
    const Result<std::string> text = KernelFiles::read(roots.proc / "diskstats");
    if (!text) return std::nullopt;
    return sumDiskStats(*text, *disks);
}

WholeDiskReader::WholeDiskReader(SystemRoots roots) : m_roots(std::move(roots)) {}

std::optional<DiskBytes> WholeDiskReader::read()
{
    // The folder may go (a /sys unmounted in a container): the disks then cannot be told, as when listing fails.
    if (!KernelFiles::exists(m_roots.sys / "block")) {
        m_disks.reset();
        return std::nullopt;
    }
    const Result<std::string> text = KernelFiles::read(m_roots.proc / "diskstats");
    if (!text) return std::nullopt;
    std::vector<std::string> names;
    KernelFiles::forEachLine(*text, [&](std::string_view line) {
        const auto f = KernelFiles::fields(line);
        if (f.size() >= 3) names.emplace_back(f[2]);
    });
    const bool unseen = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(m_namesListed.begin(), m_namesListed.end(), name) == m_namesListed.end();
    });
    if (!m_disks || unseen) {
        m_disks = listWholeDisks(m_roots);
        if (!m_disks) return std::nullopt;
        m_namesListed = std::move(names);
    }
    return sumDiskStats(*text, *m_disks);
}
