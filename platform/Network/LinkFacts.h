#pragma once
// Facts about this machine's network link, read from the kernel and the resolver's files:
// - the primary physical interface: the interface of the lowest-metric default route in /proc/net/route when it is
//   a physical device (/sys/class/net/NAME/device exists), else the first up, non-loopback physical interface of
//   the system's address list; virtual, tunnel and bridge interfaces are never chosen. Its first IPv4 address is
//   the machine's local address;
// - the Wi-Fi interface: the first interface, by name, with /sys/class/net/NAME/wireless, and its signal level in
//   dBm from /proc/net/wireless;
// - the first DNS server: the first "nameserver" of /etc/resolv.conf; when that is systemd-resolved's local stub
//   (127.0.0.53 or 127.0.0.54), the first of the upstream list it writes in /run/systemd/resolve/resolv.conf,
//   and the stub itself when that list names none.
// Readers take their roots, so tests run them on fixture trees and a scripted address list. Every read may block
// on the file system: not for the main thread.

#include "Proc/SystemRoots.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LinkFacts {

// One entry of the system's interface address list (getifaddrs), in the system's order.
struct InterfaceAddress {
    std::string name;
    bool isUp = false;
    bool isLoopback = false;
    bool isIPv4 = false;
    std::string numericHost;  // the address written numerically; empty when the conversion failed
    friend bool operator==(const InterfaceAddress&, const InterfaceAddress&) = default;
};

// The system's list; nothing when it cannot be obtained.
std::optional<std::vector<InterfaceAddress>> readInterfaceAddresses();

// The interface of the lowest-metric default route (destination 0) in /proc/net/route's text; nothing when the
// table names none. The first of equal metrics wins.
std::optional<std::string> defaultRouteInterface(std::string_view procNetRoute);

// Whether NAME is backed by a device (/sys/class/net/NAME/device exists).
bool isPhysical(const SystemRoots& roots, const std::string& name);

struct PrimaryInterface {
    std::string name;
    std::optional<std::string> ipv4;  // its first IPv4 address (empty text when its conversion failed)
    friend bool operator==(const PrimaryInterface&, const PrimaryInterface&) = default;
};

// The primary physical interface for an address list; nothing when the route table cannot be read or no
// physical interface is up.
std::optional<PrimaryInterface> primaryInterface(const SystemRoots& roots,
                                                 const std::vector<InterfaceAddress>& addresses);

// The first wireless interface by name; nothing without one.
std::optional<std::string> wirelessInterface(const SystemRoots& roots);

// What carries an interface's traffic, from /sys/class/net/NAME: Wi-Fi (a `wireless` folder or DEVTYPE=wlan), a
// mobile modem (DEVTYPE=wwan, or a PPP link, type 512), a VPN (DEVTYPE=wireguard, a tun device's `tun_flags`, or
// no link layer at all, type 65534), a USB link (its device sits on the USB bus: a phone's tethering, a dongle),
// Ethernet (type 1 with a device); `other` for the rest (bridges, loopback, an unknown name).
enum class LinkKind { ethernet, wifi, usb, mobile, vpn, other };
LinkKind linkKind(const SystemRoots& roots, const std::string& name);
// The interface of the lowest-metric default route in `roots.proc`/net/route; nothing without one or the file.
std::optional<std::string> readDefaultRouteInterface(const SystemRoots& roots);
// The signal level in dBm of `name` in /proc/net/wireless's text; 0 without its line or when the level does not
// read as a number.
int wirelessLevel(std::string_view procNetWireless, const std::string& name);
int readWirelessLevel(const SystemRoots& roots, const std::string& name);

// The first name server of a resolv.conf text, as written (an IPv6 zone suffix kept); comments and a "nameserver"
// without value are skipped.
std::optional<std::string> firstNameserver(std::string_view resolvConf);
// The first DNS server as above, reading `roots.etc`/resolv.conf and `runRoot`/systemd/resolve/resolv.conf.
std::optional<std::string> firstDnsServer(const SystemRoots& roots,
                                          const std::filesystem::path& runRoot = std::filesystem::path("/run"));

}  // namespace LinkFacts
