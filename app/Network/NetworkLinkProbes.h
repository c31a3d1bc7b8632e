#pragma once
// The link probes of the network page: the machine's local address, the link it uses (with the Wi-Fi network's
// name and signal), and the first DNS server. Each is a blocking read of the system, run once per appearance of the
// page away from the main thread; a probe that finds nothing leaves the page's initial value ("—", level 0).

#include <QString>

#include <optional>

struct NetworkLocalInfo {
    enum class Link { unknown, none, ethernet, wifi, usb, mobile, other };

    QString localIP = QStringLiteral("—");  // numeric IPv4; empty when its conversion failed; "—" when none
    // The link's shown name: the Wi-Fi network's, else the kind of link, after "VPN · " when a VPN carries the
    // default route; "—" until known.
    QString ssid = QStringLiteral("—");
    Link link = Link::unknown;  // the physical link the traffic leaves by
    bool throughVPN = false;
    int signalStrength = 0;  // 0 (no reading) to 4; Wi-Fi only
    friend bool operator==(const NetworkLocalInfo&, const NetworkLocalInfo&) = default;
};

class NetworkLinkProbes {
public:
    virtual ~NetworkLinkProbes() = default;
    // Worker threads only; never fail.
    virtual NetworkLocalInfo resolveLocalNetworkInfo() const = 0;
    // The first name server of the first resolver; nothing when none is known.
    virtual std::optional<QString> fetchDNSServer() const = 0;
};
