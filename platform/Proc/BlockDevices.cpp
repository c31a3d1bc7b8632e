/*
 * Measures the root volume's space, tells spinning disks from solid-state ones, and sums the bytes
 * moved by whole disks, using statvfs and the kernel's files below the given SystemRoots. For the
 * disk kind, a device number or mount source leads to a sysfs folder, where collectRotational()
 * gathers the flags that kindOfDevice() weighs. For the bytes, listWholeDisks() picks the names
 * that sumDiskStats() adds up; WholeDiskReader does the same but keeps the list between reads.
 */
#include "BlockDevices.h"

#include "KernelFiles.h"

#include <algorithm>
#include <set>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace {
// The kernel counts diskstats sectors in units of 512 bytes, whatever the device's own sector
// size.
constexpr std::uint64_t kSectorBytes = 512;

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    // Dividing tests for overflow without causing one; the zero check protects the division.
    if (a != 0 && b > UINT64_MAX / a) return UINT64_MAX;
    return a * b;
}
}  // namespace

VolumeSpace volumeSpace(std::uint64_t fragmentSize, std::uint64_t blocks, std::uint64_t availableBlocks,
                        std::optional<std::uint64_t> freeBlocks)
{
    // Free space is never below available space nor above the total. With 100 blocks and 90
    // available, a free count of 95 stays 95, a missing one becomes 90, and 120 is cut to 100
    // below.
    const std::uint64_t free = std::max(freeBlocks.value_or(availableBlocks), availableBlocks);
    return VolumeSpace{.totalBytes = saturatingProduct(fragmentSize, blocks),
                       .availableBytes = saturatingProduct(fragmentSize, availableBlocks),
                       .freeBytes = saturatingProduct(fragmentSize, std::min(free, blocks))};
}

std::optional<VolumeSpace> readRootVolumeSpace(const SystemRoots& roots)
{
    struct statvfs info {};
    if (::statvfs(roots.rootVolume.c_str(), &info) != 0) return std::nullopt;
    // The block counts of statvfs are in units of f_frsize, not f_bsize.
    return volumeSpace(info.f_frsize, info.f_blocks, info.f_bavail, info.f_bfree);
}

namespace {
namespace fs = std::filesystem;

// The rotational flags of the whole disks below one device folder of sysfs: a partition's disk is its parent, a
// mapped or md device's are those of its slaves, a device without either is a disk of its own.
void collectRotational(const fs::path& device, std::vector<std::optional<std::int64_t>>& flags, int depth)
{
    std::error_code error;
    // Entries such as dev/block/8:1 are links; only in the resolved path is a partition's parent
    // folder its disk.
    const fs::path real = fs::canonical(device, error);
    // The depth limit ends a runaway chain of slaves. The empty flag pushed here makes the whole
    // answer unknown.
    if (error || depth > 8) {
        flags.push_back(std::nullopt);
        return;
    }
    if (KernelFiles::exists(real / "partition")) {
        flags.push_back(KernelFiles::readInteger(real.parent_path() / "queue/rotational"));
        return;
    }
    if (auto slaves = KernelFiles::list(real / "slaves"); slaves && !slaves->empty()) {
        // A mapped device over an array of two partitions thus contributes the flags of both
        // underlying disks.
        for (const std::string& slave : *slaves) collectRotational(real / "slaves" / slave, flags, depth + 1);
        return;
    }
    flags.push_back(KernelFiles::readInteger(real / "queue/rotational"));
}

DiskKind kindOfDevice(const fs::path& device)
{
    std::vector<std::optional<std::int64_t>> flags;
    collectRotational(device, flags, 0);
    // An empty optional equals neither 1 nor 0, so one unreadable flag fails both tests, as does a
    // mix of 1 and 0.
    const bool allSpin = std::all_of(flags.begin(), flags.end(), [](const auto& f) { return f == 1; });
    const bool noneSpins = std::all_of(flags.begin(), flags.end(), [](const auto& f) { return f == 0; });
    // all_of is true for an empty list, hence the separate test.
    if (flags.empty() || (!allSpin && !noneSpins)) return DiskKind::unknown;
    return allSpin ? DiskKind::rotational : DiskKind::solidState;
}

// The "/dev/..." source of the mount holding `volume` (the longest mount point that is a prefix of it).
std::optional<std::string> mountSource(const SystemRoots& roots, const fs::path& volume)
{
    const auto text = KernelFiles::read(roots.proc / "self/mountinfo");
    if (!text) return std::nullopt;
    const std::string target = volume.lexically_normal().string();
    std::size_t best = 0;
    std::optional<std::string> source;
    KernelFiles::forEachLine(*text, [&](std::string_view line) {
        // id parent major:minor root mountPoint options [optional...] - type source superOptions
        const auto f = KernelFiles::fields(line);
        // The number of optional fields varies, so the source is counted from the dash: in "29 1
        // 8:2 / / rw shared:1 - ext4 /dev/sda2 rw", f[4] is the mount point "/" and dash[2] is
        // "/dev/sda2".
        const auto dash = std::find(f.begin(), f.end(), std::string_view("-"));
        if (f.size() < 5 || dash == f.end() || f.end() - dash < 3) return;
        const std::string point(f[4]);
        // The slash test makes "/home" hold "/home/al" but not "/homes".
        const bool holds = target == point || point == "/" ||
                           (target.starts_with(point) && target.size() > point.size() && target[point.size()] == '/');
        // A mount point of equal length replaces the earlier one, so of two mounts stacked on the
        // same point the later line wins.
        if (!holds || point.size() < best) return;
        best = point.size();
        source = std::string(dash[2]);
    });
    // Sources such as "tmpfs" or "overlay" name no device node.
    if (!source || !source->starts_with("/dev/")) return std::nullopt;
    return source;
}
}  // namespace

DiskKind readDiskKind(const SystemRoots& roots, unsigned major, unsigned minor)
{
    return kindOfDevice(roots.sys / "dev/block" / (std::to_string(major) + ":" + std::to_string(minor)));
}

DiskKind readRootVolumeDiskKind(const SystemRoots& roots)
{
    struct stat info {};
    // Major 0 marks an anonymous device number, as btrfs uses, with no block device behind it.
    // That case, and an unknown kind, go on to the mount table.
    if (::stat(roots.rootVolume.c_str(), &info) == 0 && major(info.st_dev) != 0) {
        const DiskKind kind = readDiskKind(roots, major(info.st_dev), minor(info.st_dev));
        if (kind != DiskKind::unknown) return kind;
    }
    const std::optional<std::string> source = mountSource(roots, roots.rootVolume);
    if (!source) return DiskKind::unknown;
    // /dev/mapper/root is a link to ../dm-0: the device's name is that of the file it leads to.
    std::error_code error;
    // Drops "/dev/", so "/dev/mapper/root" is looked up as "mapper/root" below roots.dev.
    const fs::path node = fs::canonical(roots.dev / source->substr(5), error);
    if (error) return DiskKind::unknown;
    return kindOfDevice(roots.sys / "class/block" / node.filename());
}

std::optional<std::vector<std::string>> listWholeDisks(const SystemRoots& roots)
{
    const auto block = roots.sys / "block";
    auto names = KernelFiles::list(block);
    if (!names) return std::nullopt;
    std::vector<std::string> disks;
    for (const std::string& name : *names) {
        // Virtual devices such as loop0 and dm-0 have no "device" entry. Counting dm-0 would add
        // the same traffic again on top of its disk's.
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
        // Partition lines are passed over because the whole disk's line already includes their
        // sectors.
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

// Lists the disks again only when diskstats names a device absent at the last listing. A disk that
// has gone needs no new listing: its line is missing, so it adds nothing to the sum.
std::optional<DiskBytes> WholeDiskReader::read()
{
    // The folder may go (a /sys unmounted in a container): the disks then cannot be told, as when listing fails.
    if (!KernelFiles::exists(m_roots.sys / "block")) {
        // Dropping the list forces a new listing once the folder is back.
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
        // Keeps every name in diskstats, partitions and loop devices included; with the whole
        // disks alone, those others would look new at each read. It is stored only after a
        // successful listing.
        m_namesListed = std::move(names);
    }
    return sumDiskStats(*text, *m_disks);
}
