/*
 * Reads the battery supply afresh on each call and maps it to metrics, with a fallback for each
 * value the system does not give.
 */
#include "BatteryCollector.h"

#include "Proc/PowerSupply.h"

#include <algorithm>

BatteryCollector::BatteryCollector(SystemRoots roots) : m_roots(std::move(roots)) {}

BatteryMetrics BatteryCollector::noBattery() { return BatteryMetrics{.isPresent = false, .isPluggedIn = true}; }

BatteryMetrics BatteryCollector::collect() const
{
    const std::optional<BatterySupply> supply = readSystemBattery(m_roots);
    if (!supply) return noBattery();

    BatteryMetrics metrics;
    metrics.isPresent = true;
    // A missing charge level is reported as 0, with isPresent still true.
    metrics.chargePercent = static_cast<double>(supply->capacityPercent.value_or(0));
    metrics.isCharging = supply->status == "Charging";
    // Without a mains or USB supply to ask, a battery that is not discharging is taken as fed.
    metrics.isPluggedIn = supply->externalPowerOnline.value_or(supply->status != "Discharging");
    // Whole minutes, rounded down: 59 seconds or an absent estimate gives 0, and the field then
    // stays unset.
    const std::int64_t minutes = supply->timeToEmptySeconds.value_or(0) / 60;
    if (minutes > 0) metrics.timeRemainingMinutes = minutes;

    // Both capacities must be at least 1, which rules out a division by zero. A full capacity of
    // 52 against a design of 50 gives 104, capped to 100.
    if (supply->fullCapacity && supply->designCapacity && *supply->fullCapacity >= 1 && *supply->designCapacity >= 1)
        metrics.healthPercent = std::min(
            static_cast<double>(*supply->fullCapacity) / static_cast<double>(*supply->designCapacity) * 100.0, 100.0);
    metrics.cycleCount = supply->cycleCount.value_or(0);
    return metrics;
}
