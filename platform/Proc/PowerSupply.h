#pragma once
// The system battery under /sys/class/power_supply (kernel Documentation/ABI/testing/sysfs-class-power).

#include "SystemRoots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the kernel says of the first system battery. Capacities are in the supply's own unit (µWh when read from
// energy_*, µAh from charge_*), never mixed.
struct BatterySupply {
    std::optional<std::int64_t> capacityPercent;     // "capacity"
    std::optional<std::string> status;               // "Charging", "Discharging", "Full", "Not charging", "Unknown"
    std::optional<bool> externalPowerOnline;         // some Mains or USB supply online; nullopt when none is listed
    std::optional<std::int64_t> timeToEmptySeconds;  // time_to_empty_now, else now/rate while discharging
    std::optional<std::int64_t> fullCapacity;
    std::optional<std::int64_t> designCapacity;
    std::optional<std::int64_t> cycleCount;
};

// The first supply by name whose type is Battery and whose scope is not Device (mice and headsets report their own
// batteries with scope Device). nullopt: no such supply, or the folder cannot be listed.
std::optional<BatterySupply> readSystemBattery(const SystemRoots& roots);

// Whether the machine has a system battery at all (same choice as above): false when the folder lists none, which
// tells a desktop from a battery that could not be read; nullopt when the folder cannot be listed.
std::optional<bool> hasSystemBattery(const SystemRoots& roots);

// A peripheral's battery as the kernel's HID driver reports it: the driver reads the device's battery-strength
// report itself into "capacity" (0-100), so nothing here scales a raw report.
struct DeviceBattery {
    std::string model;  // "model_name"
    std::int64_t capacityPercent = 0;
    friend bool operator==(const DeviceBattery&, const DeviceBattery&) = default;
};

// The supplies of scope Device whose HID parent sits on the Bluetooth bus ("HID_ID=0005:..." in the uevent of
// the supply's device), in name order. A supply without model_name or capacity, on another bus (a USB receiver)
// or unreadable is skipped; a folder that cannot be listed gives none.
std::vector<DeviceBattery> readBluetoothDeviceBatteries(const SystemRoots& roots);
