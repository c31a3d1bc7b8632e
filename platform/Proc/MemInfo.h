#pragma once
// Memory figures: /proc/meminfo (values in KiB), the memory compressors (zswap's module parameter, the zram devices'
// disksize and mm_stat, Documentation/admin-guide/blockdev/zram.rst) and the memory pressure stall information of
// /proc/pressure/memory (kernel Documentation/accounting/psi.rst).

#include "Result.h"
#include "SystemRoots.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The lines the memory figures need, in bytes; a line the kernel did not write is nullopt.
struct MemInfo {
    std::optional<std::uint64_t> memTotal, memFree, memAvailable;
    std::optional<std::uint64_t> unevictable, kernelStack, pageTables, sUnreclaim;
    std::optional<std::uint64_t> swapTotal, swapFree;
    std::optional<std::uint64_t> zswap;  // compressed size held by zswap
};

// Lines that do not parse are skipped; an empty result is still a MemInfo with every field absent.
MemInfo parseMemInfo(std::string_view text);
Result<MemInfo> readMemInfo(const SystemRoots& roots);

// The memory compressors that are on and what they occupy. zswap is on when its module parameter "enabled" reads
// Y; a zram device is on once it was given a size (disksize above 0). Without either, nothing compresses memory
// on this machine and there is no compressed figure to show.
struct MemoryCompressors {
    bool zswapOn = false;
    int zramDevicesOn = 0;
    std::uint64_t bytes = 0;  // zswap's pool (meminfo's Zswap) and the devices' mem_used_total

    bool anyOn() const { return zswapOn || zramDevicesOn > 0; }
};
MemoryCompressors readMemoryCompressors(const SystemRoots& roots, const MemInfo& info);

// Share of the last 10 seconds in which some, or all, non-idle tasks stalled on memory, in percent.
struct MemoryPressureStall {
    double someAvg10 = 0;
    double fullAvg10 = 0;
};
std::optional<MemoryPressureStall> parseMemoryPressure(std::string_view text);  // nullopt: no "some" line
Result<MemoryPressureStall> readMemoryPressure(const SystemRoots& roots);
