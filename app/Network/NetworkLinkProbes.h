#pragma once
// The link probes of the network page: the machine's local address with the Wi-Fi network's name and signal, and
// the first DNS server. Each is a blocking read of the system, run once per appearance of the page away from the
// main thread; a probe that finds nothing leaves the page's initial value ("—", "Wi-Fi", level 0).

#include <QString>

#include <optional>

struct NetworkLocalInfo {
    QString localIP = QStringLiteral("—");  // numeric IPv4; empty when its conversion failed; "—" when none
    QString ssid = QStringLiteral("Wi-Fi");
    int signalStrength = 0;  // 0 (no reading) to 4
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
