#pragma once
// The name of the Wi-Fi network an interface is associated with, as NetworkManager knows it on the system bus: the
// device of the interface (GetDeviceByIpIface), its ActiveAccessPoint, then that access point's Ssid (bytes).
// NetworkManager's Strength is a percentage, not the dBm the page's signal levels are given in, so the level is
// read elsewhere (LinkFacts::readWirelessLevel).

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <optional>

class WirelessNetworkName {
public:
    // `bus` plays the system bus; tests give a private bus with a fake NetworkManager on it.
    explicit WirelessNetworkName(QDBusConnection bus = QDBusConnection::systemBus(),
                                 std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // The network's name; nothing without a bus, without NetworkManager, without an active access point, or when
    // the name is empty or not UTF-8. Blocks up to the time-out for each of its three calls: not for the main
    // thread.
    std::optional<QString> of(const QString& interfaceName) const;

    // The type of the connection NetworkManager routes by default ("802-3-ethernet", "802-11-wireless", "vpn",
    // "wireguard", "gsm"...); nothing without NetworkManager or without a primary connection. Blocks up to the
    // time-out: not for the main thread.
    std::optional<QString> primaryConnectionType() const;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};
