#pragma once
// The link probes over this machine: the local address of the primary physical interface; the link it is (Ethernet,
// Wi-Fi with its network's name, a USB or mobile link) from NetworkManager's primary connection when it answers,
// else from /sys/class/net, with a VPN in front when the default route goes through one; the Wi-Fi signal level
// from the kernel; and the first DNS server from the resolver's files.
// Nothing here goes to the network; the public address is never asked. Worker threads only.

#include "Network/LinkFacts.h"
#include "Network/NetworkLinkProbes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class SystemLinkProbes final : public NetworkLinkProbes {
public:
    struct Setup {
        SystemRoots roots;
        std::filesystem::path runRoot = "/run";
        // The system's interface address list; nothing when it cannot be obtained.
        std::function<std::optional<std::vector<LinkFacts::InterfaceAddress>>()> addresses =
            LinkFacts::readInterfaceAddresses;
        // The network name of a wireless interface (NetworkManager on the system bus); nothing when unknown.
        std::function<std::optional<QString>(const QString& interfaceName)> networkName;
        // The type of NetworkManager's primary connection ("802-3-ethernet", "vpn"...); nothing when unknown.
        std::function<std::optional<QString>()> primaryConnectionType;
    };

    SystemLinkProbes();  // this machine
    explicit SystemLinkProbes(Setup setup);

    NetworkLocalInfo resolveLocalNetworkInfo() const override;
    std::optional<QString> fetchDNSServer() const override;

private:
    Setup m_setup;
};
