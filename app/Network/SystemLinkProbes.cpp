/*
 * Describes the machine's link by combining what the kernel shows with what NetworkManager
 * answers, either of which may be missing. resolveLocalNetworkInfo() works in a fixed order: the
 * primary interface and its address, then the VPN flag and the kind of link, then the name and
 * signal, which depend on that kind. The DNS server is looked up separately.
 */
#include "Network/SystemLinkProbes.h"

#include "Network/NetworkPageRules.h"
#include "Network/WirelessNetworkName.h"

using namespace Qt::StringLiterals;

namespace {
using Link = NetworkLocalInfo::Link;

// A VPN interface maps to `other` because the VPN is reported apart, in throughVPN.
Link linkOf(LinkFacts::LinkKind kind)
{
    switch (kind) {
    case LinkFacts::LinkKind::ethernet: return Link::ethernet;
    case LinkFacts::LinkKind::wifi: return Link::wifi;
    case LinkFacts::LinkKind::usb: return Link::usb;
    case LinkFacts::LinkKind::mobile: return Link::mobile;
    case LinkFacts::LinkKind::vpn:
    case LinkFacts::LinkKind::other: break;
    }
    return Link::other;
}

// NetworkManager's connection types (nm-setting names) for the links the card names; nothing for the others.
std::optional<Link> linkOfConnectionType(const QString& type)
{
    // An empty result, as for "vpn", leaves the choice to the interface's own kind in the kernel.
    if (type == u"802-3-ethernet"_s) return Link::ethernet;
    if (type == u"802-11-wireless"_s) return Link::wifi;
    if (type == u"gsm"_s || type == u"cdma"_s) return Link::mobile;
    return std::nullopt;
}

bool isVPNConnectionType(const QString& type) { return type == u"vpn"_s || type == u"wireguard"_s; }
}  // namespace

// Fields not named here keep the defaults of Setup, including the reader of the interface
// addresses.
SystemLinkProbes::SystemLinkProbes()
    : SystemLinkProbes(Setup{.networkName = [](const QString& name) { return WirelessNetworkName().of(name); },
                             .primaryConnectionType = [] { return WirelessNetworkName().primaryConnectionType(); }})
{}

SystemLinkProbes::SystemLinkProbes(Setup setup) : m_setup(std::move(setup)) {}

NetworkLocalInfo SystemLinkProbes::resolveLocalNetworkInfo() const
{
    NetworkLocalInfo info;
    const std::optional<std::vector<LinkFacts::InterfaceAddress>> addresses =
        m_setup.addresses ? m_setup.addresses() : std::nullopt;
    // Without an address list the defaults are returned untouched. That differs from Link::none
    // below, which means the list was read and held no primary interface.
    if (!addresses) return info;
    const std::optional<LinkFacts::PrimaryInterface> primary = LinkFacts::primaryInterface(m_setup.roots, *addresses);
    if (primary && primary->ipv4) info.localIP = QString::fromStdString(*primary->ipv4);

    const std::optional<QString> managerType =
        m_setup.primaryConnectionType ? m_setup.primaryConnectionType() : std::nullopt;
    const std::optional<std::string> routed = LinkFacts::readDefaultRouteInterface(m_setup.roots);
    // Either source is enough: the default route also reveals a VPN that NetworkManager does not
    // report as its primary connection.
    info.throughVPN = (managerType && isVPNConnectionType(*managerType)) ||
                      (routed && LinkFacts::linkKind(m_setup.roots, *routed) == LinkFacts::LinkKind::vpn);

    // The physical link is the primary interface's; NetworkManager names it when its primary connection is one.
    if (primary)
        info.link = (managerType ? linkOfConnectionType(*managerType) : std::nullopt)
                        .value_or(linkOf(LinkFacts::linkKind(m_setup.roots, primary->name)));
    else
        info.link = Link::none;

    // The kind's name is the fallback. On Wi-Fi a known network name replaces it, and
    // shownLinkName() adds the VPN prefix last, so a network "Maison" behind a VPN reads "VPN ·
    // Maison".
    QString name = NetworkPageRules::linkName(info.link);
    if (info.link == Link::wifi && primary) {
        const QString interfaceName = QString::fromStdString(primary->name);
        if (m_setup.networkName)
            if (const std::optional<QString> network = m_setup.networkName(interfaceName);
                network && !network->isEmpty())
                name = *network;
        // Holds the 0-4 level, not the dBm reading: -60 is stored as 3.
        info.signalStrength = NetworkPageRules::signalLevel(LinkFacts::readWirelessLevel(m_setup.roots, primary->name));
    }
    info.ssid = NetworkPageRules::shownLinkName(name, info.link, info.throughVPN);
    return info;
}

std::optional<QString> SystemLinkProbes::fetchDNSServer() const
{
    const std::optional<std::string> server = LinkFacts::firstDnsServer(m_setup.roots, m_setup.runRoot);
    if (!server || server->empty()) return std::nullopt;
    return QString::fromStdString(*server);
}
