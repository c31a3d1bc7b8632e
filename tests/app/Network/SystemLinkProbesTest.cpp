// The link probes over this system's sources: the local address from fixture /proc and /sys with a scripted
// address list, the Wi-Fi network's name from a fake NetworkManager on a private bus, its signal from the fixture
// /proc/net/wireless, and the first DNS server.

#include "Network/NetworkPageRules.h"
#include "Network/SystemLinkProbes.h"
#include "Network/WirelessNetworkName.h"

#include "Design/Lumeno.h"
#include "FakeNetworkManager.h"
#include "FakeProcTree.h"
#include "PrivateBus.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using LinkFacts::InterfaceAddress;

namespace {

// The fake served on its own thread for the life of the object.
class ServedNetworkManager : public ServedOnItsThread {
public:
    // Both arguments are captured by reference, so they must outlive this object: declare it after
    // them. The name lookup returns its answer directly to the test's thread, and with the fake on
    // another thread that answer does not depend on the test's event loop.
    ServedNetworkManager(PrivateBus& bus, FakeNetworkManager& manager)
        : ServedOnItsThread(manager, [&bus, &manager] {
              // The fake has a connection of its own, named apart from the "probe" one, so a
              // question really crosses the bus.
              QDBusConnection connection = bus.connect(QStringLiteral("network-manager"));
              return manager.registerOn(connection);
          })
    {}
};

// A laptop with Ethernet and Wi-Fi, the default route on `routed`; Wi-Fi's level -60 dBm.
void laptop(const FakeProcTree& tree, const char* routed, bool withWireless = true)
{
    // Fields are separated by tabs, as in the kernel's table. A destination and a mask that are
    // both zero make this row the default route, so the interface named in it is the one that
    // carries the traffic.
    tree.write("proc/net/route",
               std::string("Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n") +
                   routed + "\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    tree.write("sys/class/net/enp3s0/device", "");
    // Without Wi-Fi the fixture has no trace of wlp2s0 in /sys or /proc, although
    // laptopAddresses() still lists an address for it.
    if (withWireless) {
        tree.write("sys/class/net/wlp2s0/device", "");
        tree.write("sys/class/net/wlp2s0/wireless/.keep", "");
        tree.write("proc/net/wireless", "Inter-| sta-|   Quality        |   Discarded packets\n"
                                        " face | tus | link level noise |  nwid  crypt   frag\n"
                                        "wlp2s0: 0000   50.  -60.  -256        0      0      0\n");
    }
    tree.write("etc/resolv.conf", "nameserver 192.168.1.1\n");
}

// Loopback comes first and Ethernet before Wi-Fi, so a probe that took the first entry, or the
// first usable one, would give a wrong address whenever the route is on Wi-Fi.
std::vector<InterfaceAddress> laptopAddresses()
{
    return {{.name = "lo", .isUp = true, .isLoopback = true, .isIPv4 = true, .numericHost = "127.0.0.1"},
            {.name = "enp3s0", .isUp = true, .isIPv4 = true, .numericHost = "192.168.1.20"},
            {.name = "wlp2s0", .isUp = true, .isIPv4 = true, .numericHost = "192.168.1.31"}};
}

TEST(SystemLinkProbes, WifiNameFromNetworkManagerAndSignalFromTheKernel)
{
    struct Case {
        const char* name;
        bool managerOnBus;
        // A network name is raw bytes, not text, and need not be UTF-8. An empty array is a name
        // of no length, which is a different input from nullopt.
        std::optional<QByteArray> ssid;  // nullopt: no active access point
        QString expectedName;
    };
    // The first two rows show the name as given, accents included. The other four have no usable
    // name and fall back to "Wi-Fi". The last one has a valid name in the fake, but the fake is
    // never put on the bus.
    const Case cases[] = {
        {"associated", true, QByteArray("Maison"), u"Maison"_s},
        {"utf8_name", true, QByteArray("Café l’Étoile"), u"Café l’Étoile"_s},
        {"no_active_access_point", true, std::nullopt, u"Wi-Fi"_s},
        {"empty_name", true, QByteArray(), u"Wi-Fi"_s},
        {"not_utf8", true, QByteArray("\xff\xfe\x41", 3), u"Wi-Fi"_s},
        {"no_network_manager", false, QByteArray("Maison"), u"Wi-Fi"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bus for each case, so no service registered by the previous one can answer.
        PrivateBus bus;
        ASSERT_TRUE(bus.isRunning());
        FakeNetworkManager manager;
        manager.devices[u"wlp2s0"_s] = FakeNetworkManager::Device{c.ssid};
        // Stays empty when the case wants nobody on the bus. Being declared after the bus and the
        // manager, it is destroyed before both.
        std::optional<ServedNetworkManager> served;
        if (c.managerOnBus) {
            served.emplace(bus, manager);
            ASSERT_TRUE(served->registered());
        }
        FakeProcTree tree;
        laptop(tree, "wlp2s0");
        // The networkName function below holds this connection by reference, so it has to live as
        // long as the probes.
        const QDBusConnection probeBus = bus.connect(QStringLiteral("probe"));
        const SystemLinkProbes probes({
            .roots = tree.roots(),
            .runRoot = tree.root() / "run",
            .addresses = [] { return std::optional(laptopAddresses()); },
            .networkName = [&](const QString& name) { return WirelessNetworkName(probeBus, 500ms).of(name); },
        });

        const NetworkLocalInfo info = probes.resolveLocalNetworkInfo();
        // The address of wlp2s0, which has the default route, although enp3s0 is up and comes
        // earlier in the list.
        EXPECT_EQ(info.localIP, u"192.168.1.31"_s);
        EXPECT_EQ(info.ssid, c.expectedName);
        EXPECT_EQ(info.signalStrength, 3);  // the level is the kernel's, whatever the name
        EXPECT_EQ(NetworkPageRules::signalLabel(info.signalStrength), u"Bon"_s);
        EXPECT_EQ(probes.fetchDNSServer(), std::optional(u"192.168.1.1"_s));
    }
}

TEST(SystemLinkProbes, EthernetWithoutWirelessInterface)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeNetworkManager manager;
    // The manager knows a Wi-Fi network that the fixture's /sys does not have. If the probes asked
    // for a name anyway, "Maison" could appear in place of "Ethernet".
    manager.devices[u"wlp2s0"_s] = FakeNetworkManager::Device{QByteArray("Maison")};
    ServedNetworkManager served(bus, manager);
    ASSERT_TRUE(served.registered());
    FakeProcTree tree;
    laptop(tree, "enp3s0", false);
    const QDBusConnection probeBus = bus.connect(QStringLiteral("probe"));
    int asked = 0;
    const SystemLinkProbes probes({
        .roots = tree.roots(),
        .addresses = [] { return std::optional(laptopAddresses()); },
        .networkName =
            [&](const QString& name) {
                ++asked;
                return WirelessNetworkName(probeBus, 500ms).of(name);
            },
    });

    const NetworkLocalInfo info = probes.resolveLocalNetworkInfo();
    // Compares the entire value, so a field that wrongly kept something of the Wi-Fi would show
    // here.
    EXPECT_EQ(info, (NetworkLocalInfo{.localIP = u"192.168.1.20"_s,
                                      .ssid = u"Ethernet"_s,
                                      .link = NetworkLocalInfo::Link::ethernet,
                                      .throughVPN = false,
                                      .signalStrength = 0}));
    EXPECT_EQ(NetworkPageRules::linkSymbol(info), u"network"_s);
    // The name is looked up for a Wi-Fi link only. On Ethernet no call goes out on the bus, and so
    // no time-out can be spent on it.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(NetworkPageRules::signalLabel(info.signalStrength), u"—"_s);
    // Strength 0 lights no bar: each one returned keeps the border colour.
    for (const NetworkPageRules::SignalBar& bar : NetworkPageRules::signalBars(info.signalStrength))
        EXPECT_EQ(bar.color, OrvanelColors::vCBorder);
}

TEST(SystemLinkProbes, NothingKnownLeavesTheInitialValues)
{
    FakeProcTree tree;  // no route table, no interfaces, no resolver file
    // The address function returns nullopt, meaning that the list could not be had, as opposed to
    // a list with nothing in it. The name function is left out altogether.
    const SystemLinkProbes probes({
        .roots = tree.roots(),
        .runRoot = tree.root() / "run",
        .addresses = [] { return std::optional<std::vector<InterfaceAddress>>(); },
    });
    EXPECT_EQ(probes.resolveLocalNetworkInfo(), NetworkLocalInfo{});
    EXPECT_EQ(probes.fetchDNSServer(), std::nullopt);

    // An address list without a usable interface, and a route table: still "—".
    laptop(tree, "enp3s0");
    // The same tree, now filled in, with a second set of probes over it. The route names enp3s0,
    // but the only address offered is the loopback one, which must never be shown as the local
    // address.
    const SystemLinkProbes loopbackOnly({
        .roots = tree.roots(),
        .addresses =
            [] {
                return std::optional(std::vector<InterfaceAddress>{
                    {.name = "lo", .isUp = true, .isLoopback = true, .isIPv4 = true, .numericHost = "127.0.0.1"}});
            },
    });
    EXPECT_EQ(loopbackOnly.resolveLocalNetworkInfo().localIP, u"—"_s);
}

// A fixture /sys/class/net for each kind of link, the default route on `routed`: the card names the link the
// traffic really leaves by, and a VPN in front of it.
TEST(SystemLinkProbes, TheLinkIsNamedAfterTheInterfaceThatCarriesTheTraffic)
{
    const auto addresses = [](std::vector<std::string> names) {
        std::vector<InterfaceAddress> list{
            {.name = "lo", .isUp = true, .isLoopback = true, .isIPv4 = true, .numericHost = "127.0.0.1"}};
        int host = 20;
        for (const std::string& name : names)
            list.push_back(
                {.name = name, .isUp = true, .isIPv4 = true, .numericHost = "192.168.1." + std::to_string(host++)});
        return list;
    };
    const auto route = [](const FakeProcTree& tree, const std::string& routed) {
        tree.write("proc/net/route",
                   "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n" + routed +
                       "\t00000000\t0101A8C0\t0003\t0\t0\t50\t00000000\t0\t0\t0\n");
    };
    // The files of an ordinary wired card. The device entry is what the tun0 and wg0 fixtures
    // lack, and type 1 is the kernel's number for Ethernet framing, which the USB link below has
    // too.
    const auto ethernet = [](const FakeProcTree& tree, const std::string& name) {
        tree.write("sys/class/net/" + name + "/device", "");
        tree.write("sys/class/net/" + name + "/type", "1\n");
        tree.write("sys/class/net/" + name + "/operstate", "up\n");
    };
    struct Case {
        const char* name;
        std::function<void(const FakeProcTree&)> write;
        std::vector<std::string> up;
        // An answer that names a known kind wins over the files: "gsm" turns an interface that
        // looks wired into a mobile link, and "vpn" puts a VPN in front of the Ethernet one.
        // "bridge" changes nothing, and without an answer the files decide.
        std::optional<QString> managerType;  // NetworkManager's primary connection type; nullopt: no answer
        QString shown;
        NetworkLocalInfo::Link link;
        // Kept apart from the link, because a VPN does not replace the physical link under it:
        // "VPN · Ethernet" has the link ethernet and this flag set.
        bool throughVPN;
        QString symbol;
    };
    using L = NetworkLocalInfo::Link;
    const Case cases[] = {
        {"ethernet_only",
         [&](const FakeProcTree& t) { ethernet(t, "enp3s0"), route(t, "enp3s0"); },
         {"enp3s0"},
         std::nullopt,
         u"Ethernet"_s,
         L::ethernet,
         false,
         u"network"_s},
        {"ethernet_routed_with_wifi_beside",
         [&](const FakeProcTree& t) {
             // Wi-Fi is present and has an address, but the route is on Ethernet. The card follows
             // the route, not the mere presence of a wireless interface.
             ethernet(t, "enp3s0");
             t.write("sys/class/net/wlp2s0/device", "");
             t.write("sys/class/net/wlp2s0/wireless/.keep", "");
             route(t, "enp3s0");
         },
         {"enp3s0", "wlp2s0"},
         std::nullopt,
         u"Ethernet"_s,
         L::ethernet,
         false,
         u"network"_s},
        {"wifi_by_devtype",
         [&](const FakeProcTree& t) {
             t.write("sys/class/net/wlan0/device", "");
             // There is no wireless folder here. DEVTYPE=wlan alone must be enough to recognise
             // Wi-Fi.
             t.write("sys/class/net/wlan0/uevent", "DEVTYPE=wlan\nINTERFACE=wlan0\n");
             route(t, "wlan0");
         },
         {"wlan0"},
         std::nullopt,
         u"Wi-Fi"_s,
         L::wifi,
         false,
         u"wifi"_s},
        {"usb_tethering",
         [&](const FakeProcTree& t) {
             // The target folder has to exist for the link to resolve. From sys/class/net/usb0 the
             // three steps up lead to sys, and from there the path goes through usb1.
             t.write("sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/.keep", "");
             t.symlink("../../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0", "sys/class/net/usb0/device");
             // The same type as a wired card, so only the place of the device under a USB bus
             // tells this link from Ethernet.
             t.write("sys/class/net/usb0/type", "1\n");
             route(t, "usb0");
         },
         {"usb0"},
         std::nullopt,
         u"Lien USB"_s,
         L::usb,
         false,
         u"network"_s},
        {"mobile_modem",
         [&](const FakeProcTree& t) {
             t.write("sys/class/net/wwan0/device", "");
             t.write("sys/class/net/wwan0/uevent", "DEVTYPE=wwan\n");
             route(t, "wwan0");
         },
         {"wwan0"},
         std::nullopt,
         u"Réseau mobile"_s,
         L::mobile,
         false,
         u"network"_s},
        {"vpn_in_front_of_ethernet",
         [&](const FakeProcTree& t) {
             ethernet(t, "enp3s0");
             // The route is on tun0, so the traffic enters the tunnel first. The name after "VPN ·
             // " comes from enp3s0, the physical interface that is also up.
             t.write("sys/class/net/tun0/tun_flags", "0x1001\n");
             t.write("sys/class/net/tun0/type", "65534\n");
             route(t, "tun0");
         },
         {"enp3s0", "tun0"},
         std::nullopt,
         u"VPN · Ethernet"_s,
         L::ethernet,
         true,
         u"lock.shield"_s},
        {"wireguard_in_front",
         [&](const FakeProcTree& t) {
             ethernet(t, "enp3s0");
             // Neither tun_flags nor type is written for this interface, so its DEVTYPE is the
             // only mark of a VPN.
             t.write("sys/class/net/wg0/uevent", "DEVTYPE=wireguard\n");
             route(t, "wg0");
         },
         {"enp3s0", "wg0"},
         std::nullopt,
         u"VPN · Ethernet"_s,
         L::ethernet,
         true,
         u"lock.shield"_s},
        {"network_manager_names_the_link",
         [&](const FakeProcTree& t) { ethernet(t, "enx00e04c"), route(t, "enx00e04c"); },
         {"enx00e04c"},
         u"gsm"_s,
         u"Réseau mobile"_s,
         L::mobile,
         false,
         u"network"_s},
        {"network_manager_says_vpn",
         [&](const FakeProcTree& t) { ethernet(t, "enp3s0"), route(t, "enp3s0"); },
         {"enp3s0"},
         u"vpn"_s,
         u"VPN · Ethernet"_s,
         L::ethernet,
         true,
         u"lock.shield"_s},
        {"not_connected",
         [](const FakeProcTree&) {},
         {},
         std::nullopt,
         u"Non connecté"_s,
         L::none,
         false,
         u"network"_s},
        {"vpn_without_a_physical_link",
         [&](const FakeProcTree& t) {
             // A tunnel with no physical interface beside it: the label is "VPN" alone and the
             // link is none, yet the shield symbol still shows.
             t.write("sys/class/net/tun0/tun_flags", "0x1001\n");
             route(t, "tun0");
         },
         {"tun0"},
         std::nullopt,
         u"VPN"_s,
         L::none,
         true,
         u"lock.shield"_s},
        {"network_manager_type_of_no_interest",
         [&](const FakeProcTree& t) { ethernet(t, "enp3s0"), route(t, "enp3s0"); },
         {"enp3s0"},
         u"bridge"_s,
         u"Ethernet"_s,
         L::ethernet,
         false,
         u"network"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProcTree tree;
        c.write(tree);
        const std::vector<InterfaceAddress> list = addresses(c.up);
        // The functions refer to the list and to the case by reference; both outlive the probes,
        // which end with this turn of the loop. No name is ever returned, so a Wi-Fi link shows
        // the general "Wi-Fi".
        const SystemLinkProbes probes({
            .roots = tree.roots(),
            .runRoot = tree.root() / "run",
            .addresses = [&] { return std::optional(list); },
            .networkName = [](const QString&) { return std::optional<QString>(); },
            .primaryConnectionType = [&] { return c.managerType; },
        });
        const NetworkLocalInfo info = probes.resolveLocalNetworkInfo();
        EXPECT_EQ(info.ssid, c.shown);
        EXPECT_EQ(info.link, c.link);
        EXPECT_EQ(info.throughVPN, c.throughVPN);
        EXPECT_EQ(NetworkPageRules::linkSymbol(info), c.symbol);
    }
}

TEST(SystemLinkProbes, ThePrimaryConnectionTypeComesFromNetworkManager)
{
    {
        PrivateBus bus;
        ASSERT_TRUE(bus.isRunning());
        // With no service to answer, the call gives nullopt instead of an empty text, so the
        // caller falls back to the files in /sys.
        EXPECT_EQ(WirelessNetworkName(bus.connect(QStringLiteral("probe")), 500ms).primaryConnectionType(),
                  std::nullopt);  // nobody on the bus
    }
    // A manager with a type, one with an empty type and one with no type at all. Each is
    // registered on a bus of its own.
    for (const std::optional<QString>& type :
         {std::optional(u"802-3-ethernet"_s), std::optional(u""_s), std::optional<QString>()}) {
        PrivateBus bus;
        ASSERT_TRUE(bus.isRunning());
        const QDBusConnection probeBus = bus.connect(QStringLiteral("probe"));
        FakeNetworkManager manager;
        manager.primaryConnectionType = type;
        ServedNetworkManager served(bus, manager);
        ASSERT_TRUE(served.registered());
        // An empty type counts as no answer, so of the three values only "802-3-ethernet" comes
        // back unchanged.
        const std::optional<QString> expected = type && !type->isEmpty() ? type : std::nullopt;
        EXPECT_EQ(WirelessNetworkName(probeBus, 500ms).primaryConnectionType(), expected);
    }
}

}  // namespace
