#pragma once
// The system battery, from /sys/class/power_supply. Keeps nothing between calls. A machine without a battery
// (desktops, virtual machines) gives the no-battery record.

#include "Collectable.h"
#include "Proc/SystemRoots.h"
#include "SystemMetrics.h"

class BatteryCollector {
public:
    using Output = BatteryMetrics;

    explicit BatteryCollector(SystemRoots roots = {});

    BatteryMetrics collect() const;

    // isPresent false, plugged in, everything else 0 or absent.
    static BatteryMetrics noBattery();

private:
    SystemRoots m_roots;
};

static_assert(Collectable<BatteryCollector>);
