#pragma once
// Disk figures: the space of the root volume (statvfs) and the bytes moved by whole disks (/proc/diskstats, kernel
// Documentation/admin-guide/iostats.rst).

#include "SystemRoots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VolumeSpace {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;  // what an unprivileged user may still write: blocks reserved for root excluded
    std::uint64_t freeBytes = 0;       // every free block, the root's reserve included: total - free is what is used
    friend bool operator==(const VolumeSpace&, const VolumeSpace&) = default;
};
// Sizes from statvfs counts; the unit is f_frsize (Linux's f_bsize is the preferred I/O size, not the block size).
// Without a count of free blocks, the available ones stand for them (no reserve).
VolumeSpace volumeSpace(std::uint64_t fragmentSize, std::uint64_t blocks, std::uint64_t availableBlocks,
                        std::optional<std::uint64_t> freeBlocks = std::nullopt);
std::optional<VolumeSpace> readRootVolumeSpace(const SystemRoots& roots);

// Whether the disks under a volume spin: the kernel's queue/rotational of every whole disk the volume lies on,
// through its partition and through the device-mapper or md layers (LUKS, LVM, RAID) to the disks below.
enum class DiskKind { solidState, rotational, unknown };  // unknown: mixed, unreadable or not on a disk

// The kind of the block device major:minor (/sys/dev/block/<major>:<minor>).
DiskKind readDiskKind(const SystemRoots& roots, unsigned major, unsigned minor);
// The kind of the disks under the root volume: its device number, else (a btrfs or other volume with an anonymous
// device number) the "/dev/..." source that /proc/self/mountinfo names for the mount holding it.
DiskKind readRootVolumeDiskKind(const SystemRoots& roots);

struct DiskBytes {
    std::uint64_t readBytes = 0;
    std::uint64_t writtenBytes = 0;
    friend bool operator==(const DiskBytes&, const DiskBytes&) = default;
};

// Whole disks: entries of /sys/block backed by a device (sd*, vd*, nvme*n*, mmcblk*...). loop, zram, dm-* and md*
// have none; partitions are not entries of /sys/block. Counting only whole disks counts each byte once.
std::optional<std::vector<std::string>> listWholeDisks(const SystemRoots& roots);  // nullopt: /sys/block unlistable

// Sum over the named disks of sectors read and written (always 512-byte units in diskstats), in bytes.
// Lines that do not parse are skipped.
DiskBytes sumDiskStats(std::string_view diskstats, const std::vector<std::string>& disks);

// Bytes read and written by every whole disk since boot; nullopt when the disks or their counters cannot be read.
std::optional<DiskBytes> readWholeDiskBytes(const SystemRoots& roots);

// readWholeDiskBytes for a caller that reads again and again: /sys/block is listed again only when /proc/diskstats
// names a device the last listing did not see (or /sys/block was gone), instead of at every read.
class WholeDiskReader {
public:
    explicit WholeDiskReader(SystemRoots roots);
    std::optional<DiskBytes> read();

private:
    SystemRoots m_roots;
    std::optional<std::vector<std::string>> m_disks;  // the last listing's whole disks
    std::vector<std::string> m_namesListed;           // every device /proc/diskstats named at that listing
};
