/*
 * Reduces a list of samples to one summary of a time window in a single pass. summarize() starts
 * from the empty summary, skips samples outside the window, updates peaks and flags as it goes,
 * and works out the average and the thermal level at the end. Thermal pressure is compared as a
 * rank and turned back into its enum value once. The describe functions list the JSON keys of the
 * window and the summary.
 */
#include "ForensicSummary.h"

#include "Json/MetricEnums.h"

#include <algorithm>
#include <cmath>

double ForensicWindow::durationSeconds() const
{
    const double difference = end.secondsSinceReference() - start.secondsSinceReference();
    // A window from 100 to 160 lasts 60 s; one from 160 to 100 gives 0, not -60.
    return difference > 0 ? difference : 0.0;  // NaN fails the comparison too
}

ForensicSummary ForensicSummary::empty(ForensicWindow window, std::vector<std::string> topProcesses)
{
    ForensicSummary summary;
    summary.window = window;
    summary.topProcesses = std::move(topProcesses);
    return summary;
}

namespace ForensicAggregator {

// Relies on the enum's values rising with severity from nominal 0 to critical 3; pressure() below
// is the inverse and must change with it.
std::int64_t rank(ThermalPressure pressure) { return static_cast<std::int64_t>(pressure); }

ThermalPressure pressure(std::int64_t fromRank)
{
    switch (fromRank) {
    case 1: return ThermalPressure::fair;
    case 2: return ThermalPressure::serious;
    case 3: return ThermalPressure::critical;
    default: return ThermalPressure::nominal;
    }
}

ForensicSummary summarize(const std::vector<SystemMetrics>& samples, const ForensicWindow& window,
                          const std::vector<std::string>& topProcesses)
{
    ForensicSummary summary = ForensicSummary::empty(window, topProcesses);
    double cpuSum = 0;
    std::int64_t highestRank = 0;
    for (const SystemMetrics& sample : samples) {
        // Written as a negated "inside" test so that a NaN timestamp, which fails every
        // comparison, is skipped too. When start is after end, no sample passes.
        if (!(window.start <= sample.timestamp && sample.timestamp <= window.end)) continue;
        ++summary.sampleCount;

        const double cpu = sample.cpu.overallPercent;
        // CPU loads of 40, 75 and 75 give a peak of 75 with the second sample's time. If all loads
        // are 0 the peak stays 0 and its time absent, yet the samples still count in the average.
        if (cpu > summary.cpuPeakPercent) {
            summary.cpuPeakPercent = cpu;
            summary.cpuPeakAt = sample.timestamp;
        }
        cpuSum += cpu;

        const double ram = sample.memory.usedPercent();
        if (ram > summary.ramPeakPercent) {
            summary.ramPeakPercent = ram;
            summary.ramPeakAt = sample.timestamp;
        }

        // A maximum at or below 0 °C is never recorded, as the running value starts at 0.
        if (sample.thermal.tempMaxC > summary.tempMaxC) {
            summary.tempMaxC = sample.thermal.tempMaxC;
            summary.tempMaxAt = sample.timestamp;
        }

        // Once set, the flag stays set: one sample with swap in use is enough for the whole
        // window.
        summary.swapSeen = summary.swapSeen || sample.memory.swapUsedBytes != 0;
        summary.memoryPressureSeen =
            summary.memoryPressureSeen || sample.memory.pressureLevel != MemoryMetrics::MemoryPressure::normal;

        if (sample.thermal.gpuPercent > summary.gpuPeakPercent) summary.gpuPeakPercent = sample.thermal.gpuPercent;
        highestRank = std::max(highestRank, rank(sample.thermal.pressure));
    }
    // Avoids dividing 0 by 0, which would make the average NaN; the summary keeps its defaults,
    // the window and the process names.
    if (summary.sampleCount == 0) return summary;
    summary.cpuAvgPercent = cpuSum / static_cast<double>(summary.sampleCount);
    summary.thermalPressurePeak = pressure(highestRank);
    return summary;
}

}  // namespace ForensicAggregator

namespace StrictJson {
template <Record<ForensicWindow> R, class V> void describe(R& r, V& v)
{
    v("start", r.start);
    v("end", r.end);
}

// Only stored fields are listed. hasData() and the window's duration are computed from them and
// have no key.
template <Record<ForensicSummary> R, class V> void describe(R& r, V& v)
{
    v("window", r.window);
    v("sampleCount", r.sampleCount);
    v("cpuAvgPercent", r.cpuAvgPercent);
    v("cpuPeakPercent", r.cpuPeakPercent);
    v("cpuPeakAt", r.cpuPeakAt);
    v("ramPeakPercent", r.ramPeakPercent);
    v("ramPeakAt", r.ramPeakAt);
    v("swapSeen", r.swapSeen);
    v("memoryPressureSeen", r.memoryPressureSeen);
    v("tempMaxC", r.tempMaxC);
    v("tempMaxAt", r.tempMaxAt);
    v("gpuPeakPercent", r.gpuPeakPercent);
    v("thermalPressurePeak", r.thermalPressurePeak);
    v("topProcesses", r.topProcesses);
}
}  // namespace StrictJson

ORVANEL_JSON_CODEC(ForensicWindow)
ORVANEL_JSON_CODEC(ForensicSummary)
