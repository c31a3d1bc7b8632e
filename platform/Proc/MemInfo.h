#pragma once
// Memory figures: /proc/meminfo (values in KiB), the zram devices' mm_stat and the memory pressure stall
// information of /proc/pressure/memory (kernel Documentation/accounting/psi.rst).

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

// Bytes the zram devices use for their compressed pages (mm_stat's mem_used_total), summed; 0 without zram.
std::uint64_t readZramUsedBytes(const SystemRoots& roots);

// Share of the last 10 seconds in which some, or all, non-idle tasks stalled on memory, in percent.
struct MemoryPressureStall {
    double someAvg10 = 0;
    double fullAvg10 = 0;
};
std::optional<MemoryPressureStall> parseMemoryPressure(std::string_view text);  // nullopt: no "some" line
Result<MemoryPressureStall> readMemoryPressure(const SystemRoots& roots);
