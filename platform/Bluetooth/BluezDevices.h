#pragma once
// The Bluetooth devices BlueZ knows, from its object manager on the system bus (org.bluez, path "/",
// GetManagedObjects): each paired or connected org.bluez.Device1 with its Alias, Connected and, when the device
// reports one, org.bluez.Battery1's Percentage. BlueZ gives one level per device: no left, right or case levels.

#include <QDBusConnection>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BluetoothDevice {
    std::string alias;
    bool connected = false;
    std::optional<std::int64_t> batteryPercent;
    friend bool operator==(const BluetoothDevice&, const BluetoothDevice&) = default;
};

// Blocking, for a worker thread: waits at most `timeout` for BlueZ. No BlueZ, no answer in time or a malformed one
// gives none; a device without Alias is skipped. Devices come in object-path order.
std::vector<BluetoothDevice> readBluezDevices(const QDBusConnection& bus,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(5));
