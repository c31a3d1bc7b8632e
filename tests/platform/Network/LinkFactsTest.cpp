// The link facts: the primary physical interface and its IPv4 address from the route table, sysfs and the address
// list; the Wi-Fi interface and its signal level; the first DNS server behind systemd-resolved's stub.

#include "Network/LinkFacts.h"

#include "FakeProcTree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using LinkFacts::InterfaceAddress;
using LinkFacts::PrimaryInterface;

namespace {

// The columns of /proc/net/route are separated by tabs. route() below fills them in this order,
// with the metric in the seventh and the mask in the eighth.
const char kRouteHeader[] = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// One route line: a default route when `destination` and `mask` are zero.
std::string route(const std::string& iface, const char* destination, const char* mask, int metric,
                  const char* flags = "0003")
{
    // Addresses are hexadecimal with their bytes reversed, so 0101A8C0 is 192.168.1.1. Bit 1 of
    // the flags means that the route is up and bit 2 that it has a gateway: "0003" is a usable
    // default route, "0002" one that is down.
    return iface + "\t" + destination + "\t0101A8C0\t" + flags + "\t0\t0\t" + std::to_string(metric) + "\t" + mask +
           "\t0\t0\t0\n";
}

InterfaceAddress v4(const std::string& name, const std::string& host, bool up = true)
{
    // The loopback flag is derived from the name, so a row gets a loopback interface by calling it
    // "lo".
    return {.name = name, .isUp = up, .isLoopback = name == "lo", .isIPv4 = true, .numericHost = host};
}
InterfaceAddress v6(const std::string& name)
{
    return {.name = name, .isUp = true, .isLoopback = name == "lo", .isIPv4 = false};
}

// An interface can be chosen in two ways: by the default route if its interface is physical, or
// else as the first physical one that is up. Tunnels and bridges can carry the default route but
// are not an answer.
TEST(LinkFactsPrimaryInterface, TheDefaultRoutesPhysicalInterfaceElseTheFirstPhysicalOneUp)
{
    struct Case {
        const char* name;
        std::optional<std::string> routes;  // nullopt: no route table
        std::vector<std::string> physical;  // interfaces with a device
        std::vector<InterfaceAddress> addresses;
        std::optional<PrimaryInterface> expected;
    };
    const std::string header = kRouteHeader;
    // docker0 and tun0 have addresses and are up, just like the real interfaces. What sets them
    // apart is that no row lists them as physical.
    const std::vector<InterfaceAddress> laptop = {v4("lo", "127.0.0.1"),        v4("enp3s0", "192.168.1.20"),
                                                  v4("wlp2s0", "192.168.1.31"), v6("enp3s0"),
                                                  v4("docker0", "172.17.0.1"),  v4("tun0", "10.8.0.2")};
    const Case cases[] = {
        {"ethernet_default_route",
         header + route("enp3s0", "00000000", "00000000", 100) + route("enp3s0", "0001A8C0", "00FFFFFF", 100),
         {"enp3s0", "wlp2s0"},
         laptop,
         PrimaryInterface{"enp3s0", "192.168.1.20"}},
        {"wifi_default_route",
         header + route("wlp2s0", "00000000", "00000000", 600),
         {"enp3s0", "wlp2s0"},
         laptop,
         PrimaryInterface{"wlp2s0", "192.168.1.31"}},
        {"lowest_metric_wins",
         header + route("wlp2s0", "00000000", "00000000", 600) + route("enp3s0", "00000000", "00000000", 100),
         {"enp3s0", "wlp2s0"},
         laptop,
         PrimaryInterface{"enp3s0", "192.168.1.20"}},
        {"a_route_that_is_down_is_not_the_default",
         header + route("enp3s0", "00000000", "00000000", 100, "0002") + route("wlp2s0", "00000000", "00000000", 600),
         {"enp3s0", "wlp2s0"},
         laptop,
         PrimaryInterface{"wlp2s0", "192.168.1.31"}},
        {"tunnel_as_default_route",
         header + route("tun0", "00000000", "00000000", 50),
         {"enp3s0", "wlp2s0"},
         laptop,
         PrimaryInterface{"enp3s0", "192.168.1.20"}},
        {"bridge_as_default_route",
         header + route("br0", "00000000", "00000000", 0),
         {"wlp2s0"},
         {v4("lo", "127.0.0.1"), v4("br0", "192.168.122.1"), v4("wlp2s0", "192.168.1.31")},
         PrimaryInterface{"wlp2s0", "192.168.1.31"}},
        {"no_default_route", header, {"enp3s0"}, laptop, PrimaryInterface{"enp3s0", "192.168.1.20"}},
        {"a_physical_interface_down_is_skipped",
         header,
         {"enp3s0", "wlp2s0"},
         {v4("enp3s0", "192.168.1.20", false), v4("wlp2s0", "192.168.1.31")},
         PrimaryInterface{"wlp2s0", "192.168.1.31"}},
        {"virtual_interfaces_only",
         header + route("docker0", "00000000", "00000000", 0),
         {},
         {v4("lo", "127.0.0.1"), v4("docker0", "172.17.0.1"), v4("veth12ab", "169.254.3.1")},
         std::nullopt},
        {"loopback_only", header, {"lo"}, {v4("lo", "127.0.0.1"), v6("lo")}, std::nullopt},
        {"ipv6_only",
         header + route("enp3s0", "00000000", "00000000", 100),
         {"enp3s0"},
         {v6("enp3s0")},
         PrimaryInterface{"enp3s0", std::nullopt}},
        {"failed_conversion",
         header + route("enp3s0", "00000000", "00000000", 100),
         {"enp3s0"},
         {v4("enp3s0", "")},
         PrimaryInterface{"enp3s0", ""}},
        {"unreadable_route_table", std::nullopt, {"enp3s0"}, laptop, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each row, so that device files from one row cannot make an interface
        // physical in the next.
        FakeProcTree tree;
        if (c.routes) tree.write("proc/net/route", *c.routes);
        // Creates the folder of interfaces even when a row has no physical one, and gives "lo" an
        // entry without a device.
        tree.write("sys/class/net/lo/address", "00:00:00:00:00:00\n");
        for (const std::string& name : c.physical) tree.write("sys/class/net/" + name + "/device", "");
        EXPECT_EQ(LinkFacts::primaryInterface(tree.roots(), c.addresses), c.expected);
    }
}

TEST(LinkFactsPrimaryInterface, NamesThatLeaveTheFolderAreNeverPhysical)
{
    FakeProcTree tree;
    tree.write("sys/class/net/enp3s0/device", "");
    // Looking up ".." would lead to sys/class/net/../device, which is this very file. The refusal
    // of that name therefore has to come from a check of the name, not from a missing file.
    tree.write("sys/class/device", "");
    // The ordinary name must pass first, or the refusals below would prove nothing.
    EXPECT_TRUE(LinkFacts::isPhysical(tree.roots(), "enp3s0"));
    for (const char* name : {"", ".", "..", "../class", "enp3s0/.."})
        EXPECT_FALSE(LinkFacts::isPhysical(tree.roots(), name)) << name;
}

TEST(LinkFactsKind, EachInterfaceSaysWhatCarriesItsTraffic)
{
    using K = LinkFacts::LinkKind;
    FakeProcTree tree;
    const auto at = [](const std::string& name, const char* file) { return "sys/class/net/" + name + "/" + file; };
    // enp3s0 is the plain case: a device and the type 1. The entries below drop or change one of
    // these marks at a time, or use another one.
    tree.write(at("enp3s0", "device"), "");
    tree.write(at("enp3s0", "type"), "1\n");
    tree.write(at("eth1", "device"), "");  // no type file: an Ethernet device still
    tree.write(at("wlp2s0", "device"), "");
    // The folder "wireless" is the mark; the file inside is there just to create it. wlan0 below
    // lacks the folder and is known by its uevent instead.
    tree.write(at("wlp2s0", "wireless/.keep"), "");
    tree.write(at("wlan0", "uevent"), "DEVTYPE=wlan\nINTERFACE=wlan0\n");
    tree.write(at("wwan0", "uevent"), "DEVTYPE=wwan\n");
    tree.write(at("ppp0", "type"), "512\n");
    tree.write(at("tun0", "tun_flags"), "0x1001\n");
    tree.write(at("wg0", "uevent"), "DEVTYPE=wireguard\n");
    tree.write(at("ipsec0", "type"), "65534\n");
    tree.write("sys/devices/pci0000:00/usb1/1-2/1-2:1.0/.keep", "");
    // The link is read from sys/class/net/usb0, so three steps up lead to sys. Apart from this
    // target, which runs through usb1, usb0 looks exactly like the Ethernet interface enp3s0.
    tree.symlink("../../../devices/pci0000:00/usb1/1-2/1-2:1.0", at("usb0", "device"));
    tree.write(at("usb0", "type"), "1\n");
    tree.write(at("br0", "uevent"), "DEVTYPE=bridge\n");
    // br0 has the same type as an Ethernet interface, so the type alone must not decide.
    tree.write(at("br0", "type"), "1\n");
    // ib0 is the reverse case: it has a device, but its type is not Ethernet, so it ends as
    // `other`.
    tree.write(at("ib0", "device"), "");
    tree.write(at("ib0", "type"), "32\n");  // InfiniBand
    tree.write(at("lo", "type"), "772\n");
    // A name without a folder and names that lead out of it give `other`, the same answer as an
    // interface of no known kind, and not an error.
    const std::pair<const char*, K> cases[] = {
        {"enp3s0", K::ethernet}, {"eth1", K::ethernet}, {"wlp2s0", K::wifi}, {"wlan0", K::wifi},
        {"wwan0", K::mobile},    {"ppp0", K::mobile},   {"tun0", K::vpn},    {"wg0", K::vpn},
        {"ipsec0", K::vpn},      {"usb0", K::usb},      {"br0", K::other},   {"ib0", K::other},
        {"lo", K::other},        {"absent", K::other},  {"..", K::other},    {"enp3s0/..", K::other},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(LinkFacts::linkKind(tree.roots(), name), kind) << name;

    EXPECT_EQ(LinkFacts::readDefaultRouteInterface(tree.roots()), std::nullopt);  // no route table
    tree.write("proc/net/route", "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n"
                                 "enp3s0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                                 "tun0\t00000000\t00000000\t0001\t0\t0\t50\t00000000\t0\t0\t0\n");
    // The metric 50 beats 100. Unlike primaryInterface(), this function names the interface of the
    // default route even when it is a tunnel.
    EXPECT_EQ(LinkFacts::readDefaultRouteInterface(tree.roots()), "tun0");
}

TEST(LinkFactsWireless, TheFirstWirelessInterfaceAndItsLevel)
{
    // Two header lines come before the interfaces. The level is the third field after the colon,
    // written with a trailing dot, so "-60." has to be read as -60.
    const std::string wireless = "Inter-| sta-|   Quality        |   Discarded packets               | Missed | WE\n"
                                 " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n"
                                 "wlp0s1: 0000   30.  -80.  -256        0      0      0      0      0        0\n"
                                 "wlp2s0: 0000   50.  -60.  -256        0      0      0      0     10        0\n"
                                 "wlx001: 0000   50.  abc.  -256        0      0      0      0     10        0\n";
    struct Case {
        const char* name;
        const char* interface;
        int level;
    };
    // 0 stands for "not known", whether the line is missing or its level is not a number. "wlp2"
    // must not match the line of wlp2s0, so the name has to be compared as a whole.
    const Case cases[] = {{"listed", "wlp2s0", -60},
                          {"first_line", "wlp0s1", -80},
                          {"unparsable_level", "wlx001", 0},
                          {"no_line", "wlan9", 0},
                          {"prefix_of_a_listed_name", "wlp2", 0}};
    for (const Case& c : cases) EXPECT_EQ(LinkFacts::wirelessLevel(wireless, c.interface), c.level) << c.name;

    FakeProcTree tree;
    EXPECT_EQ(LinkFacts::wirelessInterface(tree.roots()), std::nullopt);
    EXPECT_EQ(LinkFacts::readWirelessLevel(tree.roots(), "wlp2s0"), 0);  // no /proc/net/wireless
    // A device alone does not make an interface wireless: the answer stays empty until a
    // "wireless" folder exists.
    tree.write("sys/class/net/enp3s0/device", "");
    EXPECT_EQ(LinkFacts::wirelessInterface(tree.roots()), std::nullopt);
    tree.write("sys/class/net/wlp2s0/wireless/.keep", "");
    tree.write("sys/class/net/wlp3s0/wireless/.keep", "");
    tree.write("proc/net/wireless", wireless);
    // Of the two wireless interfaces, the answer is the first by name.
    EXPECT_EQ(LinkFacts::wirelessInterface(tree.roots()), "wlp2s0");
    EXPECT_EQ(LinkFacts::readWirelessLevel(tree.roots(), "wlp2s0"), -60);
}

TEST(LinkFactsDns, TheFirstServerOfTheFirstResolver)
{
    // An empty optional leaves the file out of the tree, which is not the same as a file that
    // names no server.
    struct Case {
        const char* name;
        std::optional<std::string> resolvConf;
        std::optional<std::string> upstream;  // systemd-resolved's list of the links' servers
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain", "nameserver 192.168.1.1\nnameserver 9.9.9.9\n", std::nullopt, "192.168.1.1"},
        {"comments_and_empty_entries_skipped",
         "# nameserver 8.8.8.8\n; nameserver 8.8.4.4\nnameserver\n\tnameserver\t1.1.1.1  \nsearch lan\n", std::nullopt,
         "1.1.1.1"},
        {"stub_with_its_upstream", "nameserver 127.0.0.53\noptions edns0 trust-ad\n",
         "# generated\nnameserver 192.168.1.254\nnameserver 2a01:cb00::1\n", "192.168.1.254"},
        {"second_stub_address", "nameserver 127.0.0.54\n", "nameserver 10.0.0.1\n", "10.0.0.1"},
        {"stub_without_its_upstream", "nameserver 127.0.0.53\n", std::nullopt, "127.0.0.53"},
        {"stub_with_an_empty_upstream", "nameserver 127.0.0.53\n", "# no servers\n", "127.0.0.53"},
        {"ipv6_with_zone_unchanged", "nameserver fe80::1%wlan0\n", std::nullopt, "fe80::1%wlan0"},
        {"no_server", "search lan\noptions rotate\n", "nameserver 10.0.0.1\n", std::nullopt},
        {"no_file", std::nullopt, "nameserver 10.0.0.1\n", std::nullopt},
        {"upstream_not_read_for_another_server", "nameserver 9.9.9.9\n", "nameserver 10.0.0.1\n", "9.9.9.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProcTree tree;
        if (c.resolvConf) tree.write("etc/resolv.conf", *c.resolvConf);
        if (c.upstream) tree.write("run/systemd/resolve/resolv.conf", *c.upstream);
        // The run folder is a separate argument, so it has to match the place where the upstream
        // file was written above.
        EXPECT_EQ(LinkFacts::firstDnsServer(tree.roots(), tree.root() / "run"), c.expected);
    }
}

TEST(LinkFactsAddresses, ThisMachinesListHasItsLoopback)
{
    const auto addresses = LinkFacts::readInterfaceAddresses();
    ASSERT_TRUE(addresses.has_value());
    bool loopbackV4 = false;
    for (const InterfaceAddress& a : *addresses)
        if (a.isLoopback && a.isIPv4 && a.numericHost == "127.0.0.1") loopbackV4 = true;
    EXPECT_TRUE(loopbackV4);
}

}  // namespace
