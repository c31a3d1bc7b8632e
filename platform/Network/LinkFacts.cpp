#include "Network/LinkFacts.h"

#include "Proc/KernelFiles.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <limits>

namespace LinkFacts {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

std::optional<unsigned long> hexField(std::string_view text)
{
    unsigned long value = 0;
    if (text.empty() || text.size() > 16) return std::nullopt;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    return value;
}

bool isStub(std::string_view server) { return server == "127.0.0.53" || server == "127.0.0.54"; }

}  // namespace

std::optional<std::vector<InterfaceAddress>> readInterfaceAddresses()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::vector<InterfaceAddress> addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        InterfaceAddress address{
            .name = entry->ifa_name ? entry->ifa_name : "",
            .isUp = (entry->ifa_flags & IFF_UP) != 0,
            .isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0,
            .isIPv4 = entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET,
        };
        if (address.isIPv4) {
            char host[NI_MAXHOST] = {};
            if (::getnameinfo(entry->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
                address.numericHost = host;
        }
        addresses.push_back(std::move(address));
    }
    ::freeifaddrs(list);
    return addresses;
}

std::optional<std::string> defaultRouteInterface(std::string_view procNetRoute)
{
    std::optional<std::string> best;
    unsigned long bestMetric = std::numeric_limits<unsigned long>::max();
    bool header = true;
    KernelFiles::forEachLine(procNetRoute, [&](std::string_view line) {
        if (header) {  // "Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT"
            header = false;
            return;
        }
        const std::vector<std::string_view> f = KernelFiles::fields(line);
        if (f.size() < 8) return;
        const auto destination = hexField(f[1]);
        const auto flags = hexField(f[3]);
        const auto metric = KernelFiles::parseUnsigned(f[6]);
        const auto mask = hexField(f[7]);
        if (!destination || !flags || !metric || !mask) return;
        if (*destination != 0 || *mask != 0 || !(*flags & kRouteUp)) return;
        if (!best || *metric < bestMetric) {
            best = std::string(f[0]);
            bestMetric = *metric;
        }
    });
    return best;
}

bool isPhysical(const SystemRoots& roots, const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
    return KernelFiles::exists(roots.sys / "class/net" / name / "device");
}

std::optional<PrimaryInterface> primaryInterface(const SystemRoots& roots,
                                                 const std::vector<InterfaceAddress>& addresses)
{
    const Result<std::string> routes = KernelFiles::read(roots.proc / "net/route");
    if (!routes) return std::nullopt;

    const auto firstIPv4 = [&](const std::string& name) -> std::optional<std::string> {
        for (const InterfaceAddress& a : addresses)
            if (a.name == name && a.isIPv4) return a.numericHost;
        return std::nullopt;
    };
    if (const std::optional<std::string> routed = defaultRouteInterface(*routes); routed && isPhysical(roots, *routed))
        return PrimaryInterface{*routed, firstIPv4(*routed)};

    // The default route goes through a tunnel or a bridge, or there is none: the first physical interface that is
    // up, preferring one that holds an IPv4 address.
    std::optional<std::string> firstUp;
    for (const InterfaceAddress& a : addresses) {
        if (!a.isUp || a.isLoopback || !isPhysical(roots, a.name)) continue;
        if (a.isIPv4) return PrimaryInterface{a.name, a.numericHost};
        if (!firstUp) firstUp = a.name;
    }
    if (firstUp) return PrimaryInterface{*firstUp, std::nullopt};
    return std::nullopt;
}

std::optional<std::string> wirelessInterface(const SystemRoots& roots)
{
    const Result<std::vector<std::string>> names = KernelFiles::list(roots.sys / "class/net");
    if (!names) return std::nullopt;
    for (const std::string& name : *names)
        if (KernelFiles::exists(roots.sys / "class/net" / name / "wireless")) return name;
    return std::nullopt;
}

LinkKind linkKind(const SystemRoots& roots, const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return LinkKind::other;
    const std::filesystem::path folder = roots.sys / "class/net" / name;
    std::string devtype;
    if (const Result<std::string> uevent = KernelFiles::read(folder / "uevent"))
        KernelFiles::forEachLine(*uevent, [&](std::string_view line) {
            line = KernelFiles::trim(line);
            if (line.starts_with("DEVTYPE=")) devtype = std::string(line.substr(8));
        });
    const std::optional<std::int64_t> type = KernelFiles::readInteger(folder / "type");
    if (devtype == "wlan" || KernelFiles::exists(folder / "wireless")) return LinkKind::wifi;
    if (devtype == "wwan" || type == 512) return LinkKind::mobile;  // 512: ARPHRD_PPP
    if (devtype == "wireguard" || KernelFiles::exists(folder / "tun_flags") || type == 65534) return LinkKind::vpn;
    if (!KernelFiles::exists(folder / "device")) return LinkKind::other;
    // The device link leads into the device tree; a USB device's path runs through its bus ("/usb1/1-2/...").
    // Only the part below the sysfs root is read, so that where that root lies says nothing.
    std::error_code deviceError, sysError;
    const std::string device = std::filesystem::canonical(folder / "device", deviceError).string();
    const std::string sys = std::filesystem::canonical(roots.sys, sysError).string();
    if (!deviceError && !sysError && device.starts_with(sys) && device.find("/usb", sys.size()) != std::string::npos)
        return LinkKind::usb;
    if (!type || *type == 1) return LinkKind::ethernet;  // 1: ARPHRD_ETHER
    return LinkKind::other;
}

std::optional<std::string> readDefaultRouteInterface(const SystemRoots& roots)
{
    const Result<std::string> routes = KernelFiles::read(roots.proc / "net/route");
    if (!routes) return std::nullopt;
    return defaultRouteInterface(*routes);
}

int wirelessLevel(std::string_view procNetWireless, const std::string& name)
{
    int level = 0;
    bool found = false;
    KernelFiles::forEachLine(procNetWireless, [&](std::string_view line) {
        if (found) return;
        line = KernelFiles::trim(line);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || line.substr(0, colon) != name) return;
        found = true;
        // "wlp2s0: 0000   50.  -60.  -256 ...": status, link quality, level, noise.
        const std::vector<std::string_view> f = KernelFiles::fields(line.substr(colon + 1));
        if (f.size() < 3) return;
        std::string_view text = f[2];
        if (!text.empty() && text.back() == '.') text.remove_suffix(1);
        const std::optional<std::int64_t> value = KernelFiles::parseInteger(text);
        if (value && *value >= -1000 && *value <= 1000) level = static_cast<int>(*value);
    });
    return level;
}

int readWirelessLevel(const SystemRoots& roots, const std::string& name)
{
    const Result<std::string> text = KernelFiles::read(roots.proc / "net/wireless");
    return text ? wirelessLevel(*text, name) : 0;
}

std::optional<std::string> firstNameserver(std::string_view resolvConf)
{
    std::optional<std::string> found;
    KernelFiles::forEachLine(resolvConf, [&](std::string_view line) {
        if (found) return;
        const std::vector<std::string_view> f = KernelFiles::fields(line);
        if (f.size() < 2 || f[0] != "nameserver") return;  // comments start with '#' or ';'
        found = std::string(f[1]);
    });
    return found;
}

std::optional<std::string> firstDnsServer(const SystemRoots& roots, const std::filesystem::path& runRoot)
{
    const Result<std::string> main = KernelFiles::read(roots.etc / "resolv.conf");
    if (!main) return std::nullopt;
    std::optional<std::string> server = firstNameserver(*main);
    if (!server || !isStub(*server)) return server;
    // The stub forwards to the servers systemd-resolved lists for the links.
    if (const Result<std::string> upstream = KernelFiles::read(runRoot / "systemd/resolve/resolv.conf"); upstream)
        if (std::optional<std::string> first = firstNameserver(*upstream)) return first;
    return server;
}

}  // namespace LinkFacts
