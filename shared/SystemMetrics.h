#pragma once
// One measurement of the whole machine, taken every 2 seconds by the agent and read by every page of the
// application. Its JSON form (Json.h) is both the wire contract and the agent's stored format.

#include "Date.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct CPUMetrics {
    double overallPercent = 0;  // not idle since the previous sample, 0-100
    double userPercent = 0;
    double systemPercent = 0;
    double idlePercent = 0;
    double loadAverage1 = 0;
    double loadAverage5 = 0;
    double loadAverage15 = 0;
    std::vector<double> corePercents;  // busy share per core, system order; may be empty
    double frequencyMHz = 0;           // maximum frequency; 0 when not reported

    friend bool operator==(const CPUMetrics&, const CPUMetrics&) = default;
};

struct MemoryMetrics {
    enum class MemoryPressure { normal, warning, critical };

    std::uint64_t totalBytes = 0;
    std::uint64_t usedBytes = 0;  // measured apart from freeBytes: the two need not add up to totalBytes
    std::uint64_t freeBytes = 0;
    std::uint64_t wiredBytes = 0;  // what can be neither swapped out nor reclaimed: the kernel's own and locked pages
    std::optional<std::uint64_t> compressedBytes;  // absent when no memory compressor (zswap, zram) is on
    std::uint64_t swapUsedBytes = 0;
    std::uint64_t swapTotalBytes = 0;
    MemoryPressure pressureLevel = MemoryPressure::normal;

    double usedPercent() const;  // 0 when totalBytes is 0; not clamped
    double freePercent() const;

    friend bool operator==(const MemoryMetrics&, const MemoryMetrics&) = default;
};

struct NetworkMetrics {
    double uploadBytesPerSec = 0;  // every interface but loopback
    double downloadBytesPerSec = 0;
    std::uint64_t totalUploadBytes = 0;
    std::uint64_t totalDownloadBytes = 0;

    friend bool operator==(const NetworkMetrics&, const NetworkMetrics&) = default;
};

struct DiskMetrics {  // the startup volume, counted as df counts it
    std::uint64_t totalBytes = 0;
    std::uint64_t usedBytes = 0;  // blocks in use (capacity less free blocks)
    std::uint64_t freeBytes = 0;  // bytes available to the user
    double readBytesPerSec = 0;   // all storage devices
    double writeBytesPerSec = 0;

    double usedPercent() const;  // 0 when totalBytes is 0; not clamped
    double freePercent() const;
    // The blocks the file system keeps for its administrator: neither used nor available (total - used - free).
    std::uint64_t reservedBytes() const;
    // The filled share of the space a user can fill (used + free, the reserve left out), 0 to 1; 0 when that space
    // is 0. Every fill gauge, share and health mark of the disk reads this.
    double fillFraction() const;
    // df's "Use%": that share in whole percent, rounded up.
    int fillPercent() const;

    friend bool operator==(const DiskMetrics&, const DiskMetrics&) = default;
};

struct BatteryMetrics {
    bool isPresent = false;
    double chargePercent = 0;  // 0-100
    bool isCharging = false;
    bool isPluggedIn = false;
    double healthPercent = 0;  // full against design capacity; 0 when unreadable
    std::int64_t cycleCount = 0;
    std::optional<std::int64_t> timeRemainingMinutes;  // absent when the system gives no estimate

    friend bool operator==(const BatteryMetrics&, const BatteryMetrics&) = default;
};

enum class ThermalPressure { nominal, fair, serious, critical };

struct ThermalMetrics {
    double gpuPercent = 0;  // 0-100
    double tempAvgC = 0;    // 0 when no reading
    double tempMaxC = 0;    // 0 when no reading
    ThermalPressure pressure = ThermalPressure::nominal;
    std::optional<double> fanRPM;     // fastest fan; absent when no fan is readable
    std::optional<double> fanMaxRPM;  // highest maximum speed; absent when unreadable
    // Temperature sensors the agent found; 0 on a machine that has none, absent in a sample that does not say.
    std::optional<std::int64_t> temperatureSensors;

    // A machine where nothing thermal is measured.
    static ThermalMetrics unavailable() { return ThermalMetrics{}; }

    friend bool operator==(const ThermalMetrics&, const ThermalMetrics&) = default;
};

struct SystemMetrics {
    CPUMetrics cpu;
    MemoryMetrics memory;
    NetworkMetrics network;
    DiskMetrics disk;
    BatteryMetrics battery;
    ThermalMetrics thermal;
    Date timestamp;

    friend bool operator==(const SystemMetrics&, const SystemMetrics&) = default;
};

std::string_view toString(MemoryMetrics::MemoryPressure pressure);
std::optional<MemoryMetrics::MemoryPressure> memoryPressureFromString(std::string_view text);
std::string_view toString(ThermalPressure pressure);
std::optional<ThermalPressure> thermalPressureFromString(std::string_view text);
