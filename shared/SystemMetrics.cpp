/*
 * Derives shares from the raw byte counts of a sample, turns the two pressure enums into text and
 * back, and pairs the fields of each record with their JSON keys. The disk has two kinds of share:
 * usedPercent and freePercent divide by the whole volume, fillFraction and fillPercent by used
 * plus free alone. SystemMetrics describes itself through its parts, which have their own
 * describe.
 */
#include "SystemMetrics.h"

#include "Json/MetricEnums.h"

#include <cmath>

namespace {
double percentOf(std::uint64_t part, std::uint64_t total)
{
    // A total of 0 gives 0 instead of a division by zero. Nothing is clamped: part 150 of total
    // 100 gives 150.
    return total == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(total) * 100.0;
}
}  // namespace

double MemoryMetrics::usedPercent() const { return percentOf(usedBytes, totalBytes); }
double MemoryMetrics::freePercent() const { return percentOf(freeBytes, totalBytes); }
double DiskMetrics::usedPercent() const { return percentOf(usedBytes, totalBytes); }
double DiskMetrics::freePercent() const { return percentOf(freeBytes, totalBytes); }

std::uint64_t DiskMetrics::reservedBytes() const
{
    // The sum stops at UINT64_MAX instead of wrapping, since a small wrapped sum would pass for a
    // large reserve.
    const std::uint64_t counted = usedBytes > UINT64_MAX - freeBytes ? UINT64_MAX : usedBytes + freeBytes;
    // With 100 total, 83 used and 12 free, 5 are reserved. Counts that add up to more than the
    // total give 0, where the unsigned subtraction would wrap.
    return totalBytes > counted ? totalBytes - counted : 0;
}

double DiskMetrics::fillFraction() const
{
    // Added as doubles, because the sum of two 64-bit integers could wrap.
    const double fillable = static_cast<double>(usedBytes) + static_cast<double>(freeBytes);
    return fillable > 0 ? static_cast<double>(usedBytes) / fillable : 0.0;
}

int DiskMetrics::fillPercent() const
{
    // Also covers used and free both being 0: past this line fillable is at least 1, so the
    // division below is defined.
    if (usedBytes == 0) return 0;
    // Beyond what fits a hundredfold (exabytes) the ratio is plenty exact.
    if (usedBytes > UINT64_MAX / 100 || freeBytes > UINT64_MAX / 100)
        return static_cast<int>(std::ceil(fillFraction() * 100));
    // As df: used x 100 / (used + available), any remainder rounding up.
    const std::uint64_t hundredfold = usedBytes * 100;
    // Neither term exceeds UINT64_MAX / 100 here, so the sum cannot wrap.
    const std::uint64_t fillable = usedBytes + freeBytes;
    // 83 used and 12 free: 8300 / 95 is 87 with remainder 35, hence 88. One used byte on a huge
    // volume already shows 1.
    return static_cast<int>(hundredfold / fillable + (hundredfold % fillable != 0 ? 1 : 0));
}

std::string_view toString(MemoryMetrics::MemoryPressure pressure)
{
    switch (pressure) {
    case MemoryMetrics::MemoryPressure::normal: return "normal";
    case MemoryMetrics::MemoryPressure::warning: return "warning";
    case MemoryMetrics::MemoryPressure::critical: return "critical";
    }
    // Reached only by a value outside the enumerators.
    return "normal";
}

std::optional<MemoryMetrics::MemoryPressure> memoryPressureFromString(std::string_view text)
{
    using P = MemoryMetrics::MemoryPressure;
    // Compared exactly, case included. These texts must stay equal to those of toString, or a
    // value no longer survives the way out and back.
    if (text == "normal") return P::normal;
    if (text == "warning") return P::warning;
    if (text == "critical") return P::critical;
    return std::nullopt;
}

std::string_view toString(ThermalPressure pressure)
{
    switch (pressure) {
    case ThermalPressure::nominal: return "nominal";
    case ThermalPressure::fair: return "fair";
    case ThermalPressure::serious: return "serious";
    case ThermalPressure::critical: return "critical";
    }
    return "nominal";
}

std::optional<ThermalPressure> thermalPressureFromString(std::string_view text)
{
    if (text == "nominal") return ThermalPressure::nominal;
    if (text == "fair") return ThermalPressure::fair;
    if (text == "serious") return ThermalPressure::serious;
    // "critical" belongs to both enums, so the text alone does not tell which of the two it came
    // from.
    if (text == "critical") return ThermalPressure::critical;
    return std::nullopt;
}

namespace StrictJson {
// The keys are the wire and stored names: changing one cuts off samples already stored, while
// renaming just the C++ field does not.
template <Record<CPUMetrics> R, class V> void describe(R& r, V& v)
{
    v("overallPercent", r.overallPercent);
    v("userPercent", r.userPercent);
    v("systemPercent", r.systemPercent);
    v("idlePercent", r.idlePercent);
    v("loadAverage1", r.loadAverage1);
    v("loadAverage5", r.loadAverage5);
    v("loadAverage15", r.loadAverage15);
    v("corePercents", r.corePercents);
    v("frequencyMHz", r.frequencyMHz);
}

template <Record<MemoryMetrics> R, class V> void describe(R& r, V& v)
{
    v("totalBytes", r.totalBytes);
    v("usedBytes", r.usedBytes);
    v("freeBytes", r.freeBytes);
    v("wiredBytes", r.wiredBytes);
    v("compressedBytes", r.compressedBytes);
    v("swapUsedBytes", r.swapUsedBytes);
    v("swapTotalBytes", r.swapTotalBytes);
    v("pressureLevel", r.pressureLevel);
}

template <Record<NetworkMetrics> R, class V> void describe(R& r, V& v)
{
    v("uploadBytesPerSec", r.uploadBytesPerSec);
    v("downloadBytesPerSec", r.downloadBytesPerSec);
    v("totalUploadBytes", r.totalUploadBytes);
    v("totalDownloadBytes", r.totalDownloadBytes);
}

template <Record<DiskMetrics> R, class V> void describe(R& r, V& v)
{
    // Only measured figures travel; shares and reserve are worked out again from the bytes, so
    // they cannot disagree with them.
    v("totalBytes", r.totalBytes);
    v("usedBytes", r.usedBytes);
    v("freeBytes", r.freeBytes);
    v("readBytesPerSec", r.readBytesPerSec);
    v("writeBytesPerSec", r.writeBytesPerSec);
}

template <Record<BatteryMetrics> R, class V> void describe(R& r, V& v)
{
    v("isPresent", r.isPresent);
    v("chargePercent", r.chargePercent);
    v("isCharging", r.isCharging);
    v("isPluggedIn", r.isPluggedIn);
    v("healthPercent", r.healthPercent);
    v("cycleCount", r.cycleCount);
    v("timeRemainingMinutes", r.timeRemainingMinutes);
}

template <Record<ThermalMetrics> R, class V> void describe(R& r, V& v)
{
    v("gpuPercent", r.gpuPercent);
    v("tempAvgC", r.tempAvgC);
    v("tempMaxC", r.tempMaxC);
    v("pressure", r.pressure);
    v("fanRPM", r.fanRPM);
    v("fanMaxRPM", r.fanMaxRPM);
    v("temperatureSensors", r.temperatureSensors);
}

template <Record<SystemMetrics> R, class V> void describe(R& r, V& v)
{
    v("cpu", r.cpu);
    v("memory", r.memory);
    v("network", r.network);
    v("disk", r.disk);
    v("battery", r.battery);
    v("thermal", r.thermal);
    v("timestamp", r.timestamp);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(SystemMetrics)
ORVANEL_JSON_CODEC(std::vector<SystemMetrics>)
ORVANEL_JSON_CODEC(std::optional<SystemMetrics>)
ORVANEL_JSON_CODEC(ThermalMetrics)
ORVANEL_JSON_CODEC(BatteryMetrics)
